import QtQuick
import Crovask.GameScreen

CombatHandUI {
    id: hand

    // From 0 to 1, when the hand is up.
    property real raised

    active: false
    height: 400
    director: timelines
    handCardCarousel: cards
    centreCardHolder: holder
    chosenCard: flying

    Director {
        id: timelines

        Timeline {
            name: "SelectCard"
            duration: 0.3
            Cue { at: 0; onReached: Sounds.PlayAudio("card_draw") }
            Track { target: hand; property: "raised"; from: 0; to: 1; easing: Easing.OutCubic }
        }

        Timeline { name: "PlaceCard"; duration: 0.3; Track { target: hand; property: "raised"; to: 0; easing: Easing.InOutQuad } }
    }

    Item {
        y: (1 - hand.raised) * 120
        width: parent.width
        height: parent.height
        opacity: hand.raised

        DraggableCardCarousel {
            id: cards
            objectName: "combatHand"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 1560
            height: cardHeight
            cardWidth: 230
            sideScale: 0.66
            showsCount: false
            onSubmitted: hand.PlayCombatCardButton()
        }

        Button {
            id: play
            objectName: "playCombatCard"
            anchors { horizontalCenter: parent.horizontalCenter; top: cards.bottom; topMargin: 14 }
            width: 230
            primary: true
            key: "combat_play_card"
            interactable: hand.choosing && cards.focussedIndex >= 0
            onClicked: hand.PlayCombatCardButton()
        }
    }

    Item {
        id: holder
        anchors.horizontalCenter: parent.horizontalCenter
        width: cards.cardWidth
        height: cards.cardHeight

        CardView { id: flying; active: false }
    }
}
