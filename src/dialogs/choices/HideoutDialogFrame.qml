import QtQuick
import Crovask.GameScreen

// The body of the trail and lair dialogs.
DialogFrame {
    id: frame

    required property int spaceCount
    required property string selectKey
    readonly property HideoutChoiceDialog choice: owner as HideoutChoiceDialog

    title: choice.title
    contentWidth: Math.max(spaces.width, 680)
    contentHeight: spaces.height + Theme.gapLarge + Theme.controlHeight
    cancellable: choice.canClose
    onCancelled: choice.Close()

    Row {
        id: spaces
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gapLarge

        Repeater {
            model: frame.spaceCount
            HideoutDialogUI { owner: frame.choice; selectKey: frame.selectKey }
        }
    }

    DialogButtons {
        Button {
            id: confirmButton
            key: "dialog_confirm"
            primary: true
            visible: frame.choice.anyOffered || frame.choice.canConfirm
            interactable: frame.choice.canConfirm
            onClicked: frame.choice.Confirm()
        }

        Button { id: closeButton; key: "dialog_close"; visible: frame.choice.canClose; onClicked: frame.choice.Close() }
    }
}
