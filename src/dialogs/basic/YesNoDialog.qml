import QtQuick
import Crovask.GameScreen

YesNoDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator

    DialogFrame {
        id: frame
        owner: root
        contentWidth: 560
        contentHeight: question.y + question.height + Theme.gapLarge + Theme.gapSmall + yesButton.height
        // The map stays in sight: most questions are about a move on it.
        dimming: 0.45
        drop: 150
        defaultSelected: yesButton

        Label {
            id: question
            y: Theme.gapSmall
            width: parent.width
            text: root.title
            size: Theme.fontLarge + 2
            horizontalAlignment: Text.AlignHCenter
        }

        DialogButtons {
            Button { id: yesButton; key: "dialog_yes"; primary: true; onClicked: root.Confirm() }
            Button { id: noButton; key: "dialog_no"; onClicked: root.Deny() }
        }
    }
}
