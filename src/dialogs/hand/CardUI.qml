import QtQuick
import Crovask.GameScreen

CardUIBase {
    id: root

    // The room that the character panel and the action bar take on either side of the hand.
    property real leftInset: 362
    property real rightInset: 592
    readonly property int slotCount: cards.length + (encounterStackCount > 0 ? 1 : 0)

    anchors.fill: parent

    Item {
        id: hand

        readonly property real gap: 6
        // Cards shrink to hold a full hand, and overlap only beyond the hand limits.
        readonly property real cardWidth: Math.max(74, Math.min(128, (width + gap) / Math.max(1, root.slotCount) - gap))
        readonly property real pitch: Math.min(cardWidth + gap, (width - cardWidth) / Math.max(1, root.slotCount - 1))
        readonly property real start: (width - cardWidth - pitch * (root.slotCount - 1)) / 2

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors { leftMargin: root.leftInset; rightMargin: root.rightInset; bottomMargin: Theme.screenMargin }
        height: cardWidth * 1.4

        Repeater {
            model: root.cards.length

            HandCard {
                required property int index
                readonly property var row: root.cards[index]

                objectName: `handCard${index}`
                x: hand.start + index * hand.pitch
                width: index < root.slotCount - 1 ? hand.pitch : cardWidth
                cardWidth: hand.cardWidth
                card: row?.card
                visualState: row?.visualState ?? CardTemplate.Back
                revealed: row?.revealed ?? false
                onClicked: root.ViewHandButton(index)
            }
        }

        HandCard {
            id: encounterCardHandStack
            x: hand.start + root.cards.length * hand.pitch
            width: cardWidth
            cardWidth: hand.cardWidth
            visible: root.encounterStackCount > 0
            card: root.encounterStackCard
            visualState: CardTemplate.Back
            onClicked: root.EncounterCardStackButton()

            Medallion {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gapSmall }
                width: 44
                emblem: ""
                tint: Theme.panel

                Label { anchors.centerIn: parent; text: root.encounterStackCount; size: Theme.fontLarge }
            }
        }
    }

    Button {
        id: changeRevealedCardsButton
        anchors { left: parent.left; leftMargin: Theme.screenMargin; bottom: parent.bottom; bottomMargin: 170 }
        height: 42
        size: Theme.fontSmall
        key: "hand_change_revealed_cards"
        emblem: "semi-closed-eye"
        visible: root.canChangeRevealedCards
        onClicked: root.ChangeRevealedCardsButton()
    }

    Column {
        id: piles

        readonly property size pileSize: Qt.size(84, 100)

        anchors { right: parent.right; rightMargin: Theme.screenMargin + 2; top: parent.top; topMargin: 150 }
        spacing: 12

        EventDeckUI {
            id: eventDeck
            width: piles.pileSize.width
            height: piles.pileSize.height
            onSwapped: draw.restart()

            PileBacks {
                id: eventBacks
                key: "pile_events"
                emblem: CardStyles.of(eventDeck.morvaneOnDeck ? "morvaneEvent" : "hunterEvent").crest
                tint: eventDeck.morvaneOnDeck ? Theme.bloodDark : Qt.darker(Theme.seatColor(0), 2.2)
            }

            NumberAnimation { id: draw; target: eventBacks; property: "scale"; from: 1.1; to: 1; duration: Theme.brisk }
        }

        Repeater {
            model: [
                { pile: DeckUI.Items, key: "pile_items", style: "item" },
                { pile: DeckUI.Tickets, key: "pile_tickets", style: "ticket" },
                { pile: DeckUI.Encounters, key: "pile_encounters", style: "encounter" }
            ]

            DeckUI {
                id: deck

                required property var modelData

                width: piles.pileSize.width
                height: piles.pileSize.height
                pile: modelData.pile

                PileBacks { key: deck.modelData.key; emblem: CardStyles.of(deck.modelData.style).crest }
            }
        }
    }
}
