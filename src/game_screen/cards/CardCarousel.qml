import QtQuick
import Crovask.GameScreen

CardCarouselBase {
    id: carousel

    // That of the card in the middle.
    property real cardWidth: 300

    implicitWidth: cardWidth * 3.9
    implicitHeight: cardWidth * 1.4
    displaySlots: [farLeft, nearLeft, middle, nearRight, farRight]

    Slot { id: farLeft; share: 0.5; offset: -1.42 }
    Slot { id: nearLeft; share: 0.62; offset: -0.84 }
    Slot { id: middle; share: 1; offset: 0 }
    Slot { id: nearRight; share: 0.62; offset: 0.84 }
    Slot { id: farRight; share: 0.5; offset: 1.42 }

    Arrow { objectName: "previousCard"; anchors.left: parent.left; sign: "left"; step: -1 }
    Arrow { objectName: "nextCard"; anchors.right: parent.right; sign: "right"; step: 1 }

    component Slot: Item {
        property real share
        property real offset

        anchors { centerIn: parent; horizontalCenterOffset: offset * carousel.cardWidth }
        width: share * carousel.cardWidth
        height: width * 1.4
    }

    component Arrow: EmblemButton {
        property int step
        readonly property int target: carousel.displayedCardDataIndex + step

        anchors.verticalCenter: parent.verticalCenter
        visible: carousel.count > 1
        interactable: !carousel.inputBlocked && target >= 0 && target < carousel.count
        onClicked: carousel.SelectCard(target)
    }
}
