import QtQuick
import Crovask.GameScreen

// A tab beside each draw pile that has discards.
DeckDiscardsUI {
    id: piles

    Pile { objectName: "eventDiscards"; row: 0; count: piles.eventDiscards; key: "card_discards_events"; onClicked: piles.ShowEventDiscardsButton() }
    Pile { objectName: "itemDiscards"; row: 1; count: piles.itemDiscards; key: "card_discards_items"; onClicked: piles.ShowItemDiscardsButton() }
    Pile { objectName: "encounterDiscards"; row: 3; count: piles.encounterDiscards; key: "card_discards_encounters"; onClicked: piles.ShowEncounterDiscardsButton() }

    component Pile: ZelvoButton {
        id: pile

        property int row
        property int count
        property alias key: caption.key
        readonly property bool lit: usable && (hovered || focusShown)

        x: piles.width - 105 - width
        y: 196 + row * 112
        width: 32
        height: 54
        interactable: piles.browsable && count > 0

        Panel {
            anchors.fill: parent
            radius: Theme.radiusSmall
            color: pile.lit ? Theme.raised : Theme.panel
            edge: pile.lit ? Theme.goldBright : pile.usable ? Theme.gold : Theme.goldDark
            shadowed: false
            blocksPointer: false

            Emblem { x: 5; y: 6; width: 22; height: width; name: "card-discard"; color: pile.usable ? Theme.gold : Theme.textDisabled }

            Label {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 3 }
                text: pile.count
                size: Theme.fontSmall
                color: pile.usable ? Theme.text : Theme.textMuted
            }
        }

        Tooltip { id: caption }
        FocusRing {}
    }
}
