import QtQuick
import Crovask.GameScreen

DraggableCardCarouselBase {
    id: carousel

    // The card in the centre, and the others as a share of it.
    property real cardWidth: 320
    property real sideScale: 0.58
    property bool showsCount: true
    readonly property int cardCount: cardHandles.length
    readonly property real cardHeight: cardWidth * 1.4
    readonly property int viewCount: 10
    // How far to either side a card may reach before it has faded away.
    readonly property real reach: width / 2 - previousCard.width - Theme.gapSmall

    implicitWidth: 1280
    implicitHeight: cardHeight + 52
    cardPitch: cardWidth * sideScale + 14

    onTapped: position => {
        const view = row.childAt(position.x, cardHeight / 2)
        if (view)
            ScrollToCard(view.cardIndex)
    }

    Item {
        id: row
        width: parent.width
        height: carousel.cardHeight

        Repeater {
            model: carousel.viewCount

            // Each view serves every tenth card, so a card keeps its view for as long as it is in sight.
            Item {
                id: slot

                required property int index
                readonly property int firstInSight: Math.max(0, Math.round(carousel.scrollPosition) - carousel.viewCount / 2)
                readonly property int cardIndex: firstInSight + (index - firstInSight % carousel.viewCount + carousel.viewCount) % carousel.viewCount
                readonly property real offset: cardIndex - carousel.scrollPosition
                readonly property real centred: Math.max(0, 1 - Math.abs(offset))
                readonly property real shift: offset * carousel.cardPitch
                    + Math.sign(offset) * (1 - centred) * (carousel.cardWidth * (1 - carousel.sideScale) / 2 + Theme.gap)

                x: (row.width - width) / 2 + shift
                z: centred
                width: carousel.cardWidth * face.scale
                height: row.height
                opacity: Math.min(1, 1 + (carousel.reach - Math.abs(shift) - width / 2) / 48)
                visible: cardIndex < carousel.cardCount && opacity > 0

                CardView {
                    id: face
                    anchors.centerIn: parent
                    width: carousel.cardWidth
                    scale: carousel.sideScale + (1 - carousel.sideScale) * slot.centred
                    card: carousel.cardHandles[slot.cardIndex]
                    respectRevealedState: carousel.respectRevealedState
                    visualState: slot.cardIndex === carousel.openedIndex ? CardTemplate.Open : CardTemplate.Front

                    Halo { radius: parent.width * 0.05; spread: 16; color: Qt.alpha(Theme.gold, 0.14); visible: slot.cardIndex === carousel.focussedIndex }
                    FocusRing { control: carousel; radius: parent.width * 0.05; visible: carousel.focusShown && slot.cardIndex === carousel.focussedIndex }
                }
            }
        }
    }

    EmblemButton {
        id: previousCard
        anchors { left: parent.left; verticalCenter: row.verticalCenter }
        diameter: 52
        sign: "left"
        navigation: Selectable.None
        selectOnHover: false
        visible: carousel.cardCount > 1
        interactable: !carousel.inputBlocked && carousel.scrollPosition > 0
        onClicked: carousel.Step(-1)
    }

    EmblemButton {
        id: nextCard
        anchors { right: parent.right; verticalCenter: row.verticalCenter }
        diameter: 52
        sign: "right"
        navigation: Selectable.None
        selectOnHover: false
        visible: carousel.cardCount > 1
        interactable: !carousel.inputBlocked && carousel.scrollPosition < carousel.cardCount - 1
        onClicked: carousel.Step(1)
    }

    FittedLabel {
        anchors { top: row.bottom; topMargin: Theme.gap }
        width: parent.width
        text: carousel.cardText || (carousel.showsCount && carousel.cardCount > 1
            ? `${Math.round(carousel.scrollPosition) + 1} / ${carousel.cardCount}` : "")
        color: carousel.cardText ? Theme.text : Theme.textMuted
    }
}
