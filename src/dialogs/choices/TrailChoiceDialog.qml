import QtQuick
import Crovask.GameScreen

TrailChoiceDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    HideoutDialogFrame { id: frame; owner: root; spaceCount: 6; selectKey: "ui_common_select" }
}
