/*
 * Carries out the end of a trade. The constructor copies the outcome into lists of card IDs, and
 * Execute moves the cards between the two hands, hides and redraws them, brings both hands down to
 * their limits and then finishes the trader's turn. The save version decides whether the lists of
 * final holdings or the lists of offered cards drive the exchange. A declined trade goes straight
 * to the end of the turn.
 */
#include "actions/trade/trade_action.h"

#include "actions/cards/hand_limits.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/turn_end.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/trade/trade.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
TradeAction::TradeAction(int playerIdx, int tradeeIdx, const Trade* trade)
    : IGameAction(playerIdx), DeclinedTrade(!trade)
{
    if (!trade)
        return;
    TradeeIdx = tradeeIdx;
    TradedEventCards = trade->TradedEventCards;
    CardsExchanged = trade->TradeAccepted;
    // One kind of card is noted per trade, so the holdings of the other kind stay absent.
    if (TradedEventCards)
        NoteEventHoldings(*trade);
    else
        NoteItemAndTicketHoldings(*trade);

    // Incoming and outgoing are seen from the trader's side: what the tradee offers comes in, what
    // the trader offers goes out. These are filled next to the holdings, and Execute reads one set
    // or the other.
    TraderIncomingCards = CardIdsOf(trade->TradeeOfferedCards);
    TraderIncomingRailTickets = CardIdsOf(trade->TradeeOfferedRailTickets);
    TraderOutgoingCards = CardIdsOf(trade->TraderOfferedCards);
    TraderOutgoingRailTickets = CardIdsOf(trade->TraderOfferedRailTickets);
}

Task<> TradeAction::Execute(GameState& state, GameController& controller)
{
    if (!DeclinedTrade)
    {
        Player& trader = state.HunterAt(PlayerIdx);
        Player& tradee = state.HunterAt(TradeeIdx);
        // Version 25 itself still belongs to the older flow, as it does in
        // TradeProposalAction::GetTrade. The two limits must agree, or a trade would be rebuilt by
        // one rule and carried out by the other.
        if (controller.SaveVersion() > 25)
            ExchangeHoldings(trader.HunterHand(), tradee.HunterHand());
        else
            ExchangeOffers(trader.HunterHand(), tradee.HunterHand());
        // What a bitten hunter showed is hidden as soon as it is in the hand of one who is not: drawn face up first,
        // it would turn over in front of everybody, who must not learn what the two traded.
        HideShownCardsUnlessBitten(trader, state, controller);
        HideShownCardsUnlessBitten(tradee, state, controller);
        // The hands on screen are the new ones before anybody is asked to bring his down to its limit: the one on
        // the table would otherwise still show what its hunter has given away, and is now the other's.
        co_await controller.UIDelegate().PostHandChange(trader);
        co_await controller.UIDelegate().PostHandChange(tradee);

        // The limits wait until both exchanges are complete, since a hand can be over its limit
        // for a moment before its own cards have left. The revealed cards are updated last because
        // enforcing a limit can change a hand once more.
        co_await HandleExceedHandLimitIfRequired(trader, state, controller);
        co_await HandleExceedHandLimitIfRequired(tradee, state, controller);
        co_await UpdateHunterRevealedCards(trader, state, controller);
        co_await UpdateHunterRevealedCards(tradee, state, controller);
    }
    // This prompt needs two seats, so it takes the overload with a function object. The lambda's
    // references stay valid because the task is awaited on the spot.
    co_await FinishTurnAction(*this, state, controller,
                              [&](IUIDelegate& view) { return view.TradeActionComplete(PlayerIdx, TradeeIdx); });
}

// The order of the moves in these two decides the order of the hands, which is hashed.

void TradeAction::ExchangeHoldings(HunterHand& trader, HunterHand& tradee) const
{
    // Whatever a hand holds beyond its final list goes to the other side. Say the trader holds 4
    // and 7 and shall end with 4 and 9, while the tradee holds 9 and shall end with 7: first 7
    // goes over, then the tradee, now holding 9 and 7, gives up 9. The second move sees the hand
    // already enlarged, so the tradee's list must name the cards just received, or they would go
    // straight back.
    if (TradedEventCards)
    {
        trader.ExchangeEventCards(CardsNotNamed(trader.EventCards, IdsIn(TraderOwnedEventCardIDs)), tradee);
        tradee.ExchangeEventCards(CardsNotNamed(tradee.EventCards, IdsIn(TradeeOwnedEventCardIDs)), trader);
        return;
    }
    trader.ExchangeItemCards(CardsNotNamed(trader.ItemCards, IdsIn(TraderOwnedItemCardIDs)), tradee);
    tradee.ExchangeItemCards(CardsNotNamed(tradee.ItemCards, IdsIn(TradeeOwnedItemCardIDs)), trader);
    trader.ExchangeRailTickets(CardsNotNamed(trader.RailTickets, IdsIn(TraderOwnedRailTicketIDs)), tradee);
    tradee.ExchangeRailTickets(CardsNotNamed(tradee.RailTickets, IdsIn(TradeeOwnedRailTicketIDs)), trader);
}

void TradeAction::ExchangeOffers(HunterHand& trader, HunterHand& tradee) const
{
    if (TradedEventCards)
    {
        // Here the lists name the cards that move. The incoming ones are looked for in the
        // tradee's hand, and an ID that is not in the hand searched picks nothing.
        trader.ExchangeEventCards(CardsNamed(trader.EventCards, IdsIn(TraderOutgoingCards)), tradee);
        tradee.ExchangeEventCards(CardsNamed(tradee.EventCards, IdsIn(TraderIncomingCards)), trader);
        return;
    }
    // Tickets move before items, the reverse of ExchangeHoldings; each flow has to keep its own
    // order.
    trader.ExchangeRailTickets(CardsNamed(trader.RailTickets, IdsIn(TraderOutgoingRailTickets)), tradee);
    tradee.ExchangeRailTickets(CardsNamed(tradee.RailTickets, IdsIn(TraderIncomingRailTickets)), trader);
    trader.ExchangeItemCards(CardsNamed(trader.ItemCards, IdsIn(TraderOutgoingCards)), tradee);
    tradee.ExchangeItemCards(CardsNamed(tradee.ItemCards, IdsIn(TraderIncomingCards)), trader);
}

Task<> TradeAction::HandleExceedHandLimitIfRequired(Player& player, GameState& state, GameController& controller) const
{
    // The larger excess decides, so one kind over its limit is enough: 1 ticket and 0 items too
    // many give 1. With nothing in excess, the method returns before the view is switched to the
    // player.
    const int excess = TradedEventCards ? ExcessEventCards(player, state)
                                        : std::max(ExcessRailTickets(player), ExcessItemCards(player));
    if (excess <= 0)
        co_return;

    co_await controller.UIDelegate().SwitchToPlayer(player.Seat, true, true, true);
    if (TradedEventCards)
    {
        co_await EnforceEventHandLimit(player, state, controller);
    }
    else
    {
        co_await EnforceRailTicketLimit(player, state, controller);
        co_await EnforceItemHandLimit(player, state, controller);
    }
}

void TradeAction::Validate(const GameState& state) const
{
    // The two seats need not differ here: a declined trade holds 0 as its tradee, which can be the
    // trader's own seat.
    RequireHunters({PlayerIdx, TradeeIdx}, state);
    ValidateHoldings(state);
    // For the cards that move, the length of the lists is all that is checked, since
    // ExchangeOffers uses them merely to pick from a hand.
    for (const TradedIds* ids :
         {&TraderIncomingCards, &TraderIncomingRailTickets, &TraderOutgoingCards, &TraderOutgoingRailTickets})
        RequireShortList(IdsIn(*ids).size());
}

void TradeAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    DescribeHoldings(archive);
    archive.Member("TradeeIdx", TradeeIdx);
    archive.Member("TradedEventCards", TradedEventCards);
    archive.Member("DeclinedTrade", DeclinedTrade);
    archive.Member("CardsExchanged", CardsExchanged);
    archive.Member("TraderIncomingCards", TraderIncomingCards);
    archive.Member("TraderIncomingRailTickets", TraderIncomingRailTickets);
    archive.Member("TraderOutgoingCards", TraderOutgoingCards);
    archive.Member("TraderOutgoingRailTickets", TraderOutgoingRailTickets);
}
}
