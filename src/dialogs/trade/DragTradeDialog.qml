import QtQuick
import Crovask.GameScreen

DragTradeDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator
    screenFrontParent: table
    localHand: localArea
    otherHand: otherArea

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: 1300
        contentHeight: localArea.y + localArea.height

        Item {
            id: table
            anchors.fill: parent

            DraggableTradeArea { id: otherArea; width: 1010 }

            FittedLabel {
                id: advice
                y: otherArea.height
                width: otherArea.width
                height: 48
                visible: root.waitingForText === ""
                key: "trade_drag_advice"
                color: Theme.textMuted
                font.italic: true
            }

            FittedLabel { anchors.fill: advice; text: root.waitingForText; color: Theme.goldBright }
            DraggableTradeArea { id: localArea; y: advice.y + advice.height; width: otherArea.width }

            Column {
                id: sideButtons
                anchors { left: otherArea.right; leftMargin: Theme.gapLarge; right: parent.right; verticalCenter: parent.verticalCenter }
                spacing: Theme.gap
                enabled: root.buttonsEnabled

                Button {
                    id: proposeOrAcceptButton
                    width: parent.width
                    height: 68
                    key: root.proposeOrAcceptKey
                    primary: true
                    interactable: root.canProposeOrAccept
                    onClicked: root.ProposeOrAcceptTradeButton()
                }

                Button {
                    id: resetLastProposalButton
                    width: parent.width
                    key: "trade_reset_last_proposal"
                    visible: root.hasLastProposal
                    interactable: root.canResetToLastProposal
                    onClicked: root.ResetToLastProposalButton()
                }

                Button {
                    id: resetOriginalButton
                    width: parent.width
                    key: "trade_reset_original_hands"
                    interactable: root.canResetToOriginal
                    onClicked: root.ResetToOriginalHandsButton()
                }

                Flourish { width: parent.width }
                Button { id: endTradeButton; width: parent.width; key: "ui_end_trade"; onClicked: root.EndTradeButton() }
            }

            ModalScope {
                anchors.centerIn: parent
                z: 150
                width: root.width
                height: root.height + 200
                active: root.cardViewOpen
                defaultSelected: cardViewInputBlocker

                Scrim {}
                Selectable { id: cardViewInputBlocker; anchors.fill: parent; onClicked: root.CloseCardViewButton() }
                DialogShortcut { action: "UICancel"; onTriggered: root.CloseCardViewButton() }

                Button {
                    anchors { centerIn: parent; verticalCenterOffset: 304 }
                    key: "dialog_close"
                    navigation: Selectable.None
                    onClicked: root.CloseCardViewButton()
                }
            }
        }
    }
}
