import QtQuick
import Crovask.GameScreen

DebugDeckEditorBase {
    id: editor

    Row {
        id: deckPicker
        spacing: Theme.gap
        enabled: !editor.hasChanges

        Repeater {
            model: ["pile_events", "pile_items", "pile_tickets", "pile_encounters"]

            Button {
                required property int index
                required property string modelData

                width: (editor.width - 3 * deckPicker.spacing) / 4
                key: modelData
                primary: index === editor.deck
                onClicked: editor.OnDeckSelected(index)
            }
        }
    }

    DebugCardList {
        id: inDeck
        anchors { top: deckPicker.bottom; bottom: applyButton.top; margins: Theme.gap }
        width: (parent.width - Theme.gap) / 2
        key: "debug_in_deck"
        rows: editor.inDeckCards
        signs: ["minus"]
        onPressed: row => editor.OnRemovePressed(row)
    }

    DebugCardList {
        anchors { top: inDeck.top; bottom: inDeck.bottom; right: parent.right }
        width: inDeck.width
        key: "debug_out_of_play"
        rows: editor.removedCards
        signs: ["up", "down"]
        onPressed: (row, sign) => editor.OnAddPressed(row, sign === "up")
    }

    Label { id: lockedLabel; anchors.verticalCenter: applyButton.verticalCenter; visible: editor.hasChanges; key: "debug_deck_locked"; color: Theme.highlight }

    Button {
        id: applyButton
        anchors { right: parent.right; bottom: parent.bottom }
        key: "debug_apply"
        primary: true
        interactable: editor.hasChanges
        onClicked: editor.OnApplyChangesPressed()
    }
}
