import QtQuick
import Crovask.GameScreen

// The body of the trail and lair dialogs.
DialogFrame {
    id: frame

    required property int spaceCount
    required property string selectKey
    readonly property HideoutChoiceDialog choice: owner as HideoutChoiceDialog
    // When any space holds encounters, every space keeps room for them below its card, so that the cards stand in one
    // line.
    readonly property bool anyEncounters: {
        for (let index = 0; index < rows.count; ++index)
            if ((rows.itemAt(index)?.encounterCount ?? 0) > 0)
                return true
        return false
    }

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
            id: rows
            model: frame.spaceCount
            HideoutDialogUI { owner: frame.choice; selectKey: frame.selectKey; roomForEncounters: frame.anyEncounters }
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
