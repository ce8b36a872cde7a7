import QtQuick
import Crovask.GameScreen

NetWaitDialogBase {
    id: root
    anchors.fill: parent
    dialog: banner
    dialogAnimator: banner.animator
    doesNotBlockInput: true

    PromptBanner { id: banner; y: 156; text: root.description; emblem: "hourglass" }
}
