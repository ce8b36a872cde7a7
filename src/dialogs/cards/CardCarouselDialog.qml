import QtQuick
import Crovask.GameScreen

CardCarouselDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator
    cardCarousel: carousel

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        // Wide enough for as many cards on either side as there can be, up to two and a glimpse of the next.
        contentWidth: [600, 600, 900, 1300][carousel.cardCount] ?? 1300
        contentHeight: carousel.y + carousel.height + Theme.gapSmall + closeButton.height
        defaultSelected: carousel.cardCount > 0 ? carousel : closeButton
        cancellable: root.canCancel
        onCancelled: root.Close()

        DraggableCardCarousel {
            id: carousel
            y: Theme.gapSmall
            width: parent.width
            height: cardCount > 0 ? implicitHeight : 90
            onSubmitted: root.canSubmit ? root.Submit() : root.Close()

            Label { anchors.centerIn: parent; visible: carousel.cardCount === 0; key: "dialog_no_cards"; color: Theme.textMuted }
        }

        DialogButtons {
            Button {
                id: submitButton
                key: "ui_common_select"
                primary: true
                visible: root.canSubmit
                interactable: carousel.focussedIndex >= 0
                onClicked: root.Submit()
            }

            Button {
                id: closeButton
                key: root.canSubmit ? "ui_common_cancel" : "dialog_close"
                visible: root.canCancel
                onClicked: root.Close()
            }
        }
    }
}
