import QtQuick
import Crovask.GameScreen

LairDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    HideoutDialogFrame { id: frame; owner: root; spaceCount: 3; selectKey: "ui_common_clear" }
}
