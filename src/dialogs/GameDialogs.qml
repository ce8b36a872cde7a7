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
    DeferredDialog { id: gameEndDialog; GameEndDialog {} }
    CardCarouselDialog { id: carouselDialog }
    DeferredDialog { id: cardReceiveDialog; CardAnimationDialog { titleTextKey: "card_notice_receive"; unownedTitleTextKey: "card_notice_receive_unowned"; sound: "card_draw" } }
    DeferredDialog { id: cardRevealDialog; CardAnimationDialog { titleTextKey: "card_notice_reveal"; unownedTitleTextKey: "card_notice_reveal_unowned"; sound: "reveal" } }
    DeferredDialog { id: cardDiscardDialog; CardAnimationDialog { titleTextKey: "card_notice_discard"; unownedTitleTextKey: "card_notice_discard_unowned"; sound: "card_place" } }
    DeferredDialog { id: cardInvokeDialog; CardInvokeDialog {} }
    DeferredDialog { id: resolveEffectChoiceDialog; ResolveEffectChoiceDialog {} }
    DeferredDialog { id: multiselectChoiceDialog; MultiselectChoiceDialog {} }
    DeferredDialog { id: trailChoiceDialog; TrailChoiceDialog { cardCarouselDialog: carouselDialog } }
    DeferredDialog { id: lairDialog; LairDialog { cardCarouselDialog: carouselDialog } }
    DeferredDialog { id: dragTradeDialog; DragTradeDialog { yesNoDialog: question } }
    DeferredDialog { id: tradeDialog; TradeDialog {} }
}
