import QtQuick
import Crovask.GameScreen

GameDialogsBase {
    anchors.fill: parent

    ok: okDialog
    yesNo: question
    netWait: netWaitDialog
    gameEnd: gameEndDialog
    carousel: carouselDialog
    cardReceive: cardReceiveDialog
    cardReveal: cardRevealDialog
    cardDiscard: cardDiscardDialog
    cardInvoke: cardInvokeDialog
    resolveEffectChoice: resolveEffectChoiceDialog
    multiselectChoice: multiselectChoiceDialog
    trailChoice: trailChoiceDialog
    lairs: lairDialog
    dragTrade: dragTradeDialog
    carouselTrade: tradeDialog

    InfoPromptDialog { id: infoPromptDialog }
    NetWaitDialog { id: netWaitDialog }

    OKDialog { id: okDialog }
    YesNoDialog { id: question }
    GameEndDialog { id: gameEndDialog }
    CardCarouselDialog { id: carouselDialog }
    CardAnimationDialog { id: cardReceiveDialog; titleTextKey: "card_notice_receive"; unownedTitleTextKey: "card_notice_receive_unowned"; sound: "card_draw" }
    CardAnimationDialog { id: cardRevealDialog; titleTextKey: "card_notice_reveal"; unownedTitleTextKey: "card_notice_reveal_unowned"; sound: "reveal" }
    CardAnimationDialog { id: cardDiscardDialog; titleTextKey: "card_notice_discard"; unownedTitleTextKey: "card_notice_discard_unowned"; sound: "card_place" }
    CardInvokeDialog { id: cardInvokeDialog }
    ResolveEffectChoiceDialog { id: resolveEffectChoiceDialog }
    MultiselectChoiceDialog { id: multiselectChoiceDialog }
    TrailChoiceDialog { id: trailChoiceDialog; cardCarouselDialog: carouselDialog }
    LairDialog { id: lairDialog; cardCarouselDialog: carouselDialog }
    DragTradeDialog { id: dragTradeDialog; yesNoDialog: question }
    TradeDialog { id: tradeDialog }
}
