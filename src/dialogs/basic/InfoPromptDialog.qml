import QtQuick
import Crovask.GameScreen

InfoPromptDialogBase {
    id: root

    // From the foot of the screen: just above the hand.
    property real bottomMargin: 204

    anchors.fill: parent
    dialog: banner
    dialogAnimator: banner.animator
    doesNotBlockInput: true

    PromptBanner { id: banner; y: root.height - root.bottomMargin - height; text: root.contentText }
}
