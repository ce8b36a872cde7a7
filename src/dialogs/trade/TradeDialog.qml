import QtQuick
import Crovask.GameScreen

TradeDialogBase {
    id: root
    anchors.fill: parent
    dialog: frame
    dialogAnimator: frame.animator
    leftArea: traderSide
    rightArea: tradeeSide

    DialogFrame {
        id: frame
        owner: root
        title: root.title
        contentWidth: 1300
        contentHeight: traderSide.height + Theme.gapLarge + Theme.controlHeight

        TradeDialogArea { id: traderSide; editable: !root.reviewMode }
        TradeDialogArea { id: tradeeSide; anchors.right: parent.right; editable: !root.reviewMode }

        DialogButtons {
            Button {
                id: tradeButton
                visible: !root.reviewMode
                key: traderSide.offers || tradeeSide.offers ? "ui_propose_trade" : "ui_end_trade"
                primary: true
                onClicked: root.ConfirmTrade()
            }

            Button { id: acceptButton; visible: root.reviewMode; key: "ui_button_accept_trade"; primary: true; onClicked: root.AcceptTrade() }
            Button { id: modifyButton; visible: root.reviewMode; key: "trade_modify"; onClicked: root.ModifyTrade() }
            Button { id: declineButton; visible: root.reviewMode; key: "trade_decline"; onClicked: root.DeclineTrade() }
        }
    }
}
