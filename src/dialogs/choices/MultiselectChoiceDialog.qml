import QtQuick
import Crovask.GameScreen

MultiselectChoiceDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator
    cardCarousel: carousel

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: 1300
        contentHeight: carousel.y + carousel.height + Theme.gapSmall + addButton.height
        defaultSelected: carousel

        DraggableCardCarousel {
            id: carousel
            y: Theme.gapSmall
            width: 920
            onSubmitted: root.AddFocussedCard()
        }

        Button {
            id: addButton
            anchors { horizontalCenter: carousel.horizontalCenter; bottom: parent.bottom }
            key: "dialog_add"
            primary: !root.canSubmit
            visible: carousel.cardCount > 0
            interactable: carousel.focussedIndex >= 0
            onClicked: root.AddFocussedCard()
        }

        Well {
            id: chosen
            anchors { left: carousel.right; leftMargin: Theme.gapLarge; right: parent.right; top: carousel.top }
            anchors { bottom: submitButton.top; bottomMargin: Theme.gap }

            Heading { id: hint; y: Theme.gap; width: parent.width; text: root.hint; size: Theme.fontLarge }

            Label {
                anchors.centerIn: parent
                visible: root.selectedNames.length === 0
                key: "dialog_none_chosen"
                color: Theme.textDisabled
                font.italic: true
            }

            ScrollView {
                id: scroll
                anchors { fill: parent; margins: Theme.gapSmall; leftMargin: Theme.gap; topMargin: hint.y + hint.height + Theme.gapSmall }

                Column {
                    spacing: Theme.gapSmall

                    Repeater {
                        model: root.selectedNames.length

                        Button {
                            required property int index

                            width: scroll.availableWidth
                            text: root.selectedNames[index] ?? ""
                            emblem: "cancel"
                            onClicked: root.RemoveSelected(index)
                        }
                    }
                }
            }
        }

        Button {
            id: submitButton
            anchors { horizontalCenter: chosen.horizontalCenter; bottom: parent.bottom }
            key: "dialog_confirm"
            primary: true
            interactable: root.canSubmit
            onClicked: root.Submit()
        }
    }
}
