/*
 * Holds the log entries of a trade negotiation, from the request to the marker of its end. A
 * request asks the other hunter for a confirmation, and an accepted confirmation starts the trade
 * flow. Proposals, responses and the marker do nothing when executed; they carry data. A proposal
 * flattens a Trade into card IDs, and GetTrade turns it back into a Trade with the help of both
 * hands, by one of two schemes depending on the save version.
 */
#include "actions/trade/trade_negotiation_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/trade/trade_flow.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/game_state.h"

#include <algorithm>
#include <fmt/format.h>

namespace Crovask::Core::GameActions
{
namespace
{
// Two valid hunter seats can still be the same seat, so the second check is needed as well.
void RequireTwoHunters(int one, int other, const GameState& state)
{
    RequireHunters({one, other}, state);
    Require(one != other, "Hunter {} cannot trade with himself", one);
}

// Matches from the first list come before those from the second. The caller spells out TResult
// because the two lists may hold different kinds: RebuildOffers gathers items and tickets as
// CardRef.
template <class TResult, class TOne, class TOther>
std::vector<TResult> CardsNamedInEither(const std::vector<TOne>& one, const std::vector<TOther>& other,
                                        const TradedIds& ids)
{
    std::vector<TResult> cards;
    std::ranges::copy(CardsNamed(one, IdsIn(ids)), std::back_inserter(cards));
    std::ranges::copy(CardsNamed(other, IdsIn(ids)), std::back_inserter(cards));
    return cards;
}

// Rebuilds what each side would hold after the trade. The cards have not moved yet, so every final
// list is looked up in both hands: if the trader has 4 and 7, the tradee 9, and the trader's final
// list is 4 and 9, then 4 is found in the trader's hand and 9 in the tradee's.
void RebuildHoldings(Trade& trade, const TradeProposalAction& proposal, const HunterHand& trader,
                     const HunterHand& tradee)
{
    // The member pointer picks the list to search. Its class is deduced too, because such a
    // pointer has the type of the class that declares the member, which may be a base of
    // HunterHand.
    const auto held = [&]<class TRef, class Hand>(std::vector<TRef> Hand::* kind, const TradedIds& ids) {
        return CardsNamedInEither<TRef>(trader.*kind, tradee.*kind, ids);
    };
    // An event card trade leaves the item and ticket lists of the rebuilt trade empty.
    if (proposal.TradedEventCards)
    {
        trade.TraderOwnedEventCards = held(&HunterHand::EventCards, proposal.TraderOwnedEventCardIDs);
        trade.TradeeOwnedEventCards = held(&HunterHand::EventCards, proposal.TradeeOwnedEventCardIDs);
        return;
    }
    trade.TraderOwnedItemCards = held(&HunterHand::ItemCards, proposal.TraderOwnedItemCardIDs);
    trade.TradeeOwnedItemCards = held(&HunterHand::ItemCards, proposal.TradeeOwnedItemCardIDs);
    trade.TraderOwnedRailTickets = held(&HunterHand::RailTickets, proposal.TraderOwnedRailTicketIDs);
    trade.TradeeOwnedRailTickets = held(&HunterHand::RailTickets, proposal.TradeeOwnedRailTicketIDs);
}

// The scheme of the older flow: its lists name cards where they lie before the trade, so each
// side's cards are looked up in that side's own hand alone.
void RebuildOffers(Trade& trade, const TradeProposalAction& proposal, const HunterHand& trader,
                   const HunterHand& tradee)
{
    // Event and item cards have different reference types; ToCardRefs brings both branches to one
    // type, which the conditional needs.
    const auto offered = [&](const HunterHand& hand, const TradedIds& ids) {
        return proposal.TradedEventCards ? ToCardRefs(CardsNamed(hand.EventCards, IdsIn(ids)))
                                         : ToCardRefs(CardsNamed(hand.ItemCards, IdsIn(ids)));
    };
    // In an item trade a single list of owned cards covers items and tickets together, so both
    // parts of the hand are searched. In an event card trade the lookup is the same as for offers.
    const auto owned = [&](const HunterHand& hand, const TradedIds& ids) {
        return proposal.TradedEventCards ? offered(hand, ids)
                                         : CardsNamedInEither<CardRef>(hand.ItemCards, hand.RailTickets, ids);
    };
    trade.TraderOwnedCards = owned(trader, proposal.TraderOwnedCards);
    trade.TradeeOwnedCards = owned(tradee, proposal.TradeeOwnedCards);
    trade.TraderOfferedCards = offered(trader, proposal.TraderOfferedCards);
    trade.TradeeOfferedCards = offered(tradee, proposal.TradeeOfferedCards);
    if (proposal.TradedEventCards)
        return;
    // Offered tickets have lists of their own, apart from the offered items, and have no part in
    // an event card trade.
    trade.TraderOfferedRailTickets = CardsNamed(trader.RailTickets, IdsIn(proposal.TraderOfferedRailTickets));
    trade.TradeeOfferedRailTickets = CardsNamed(tradee.RailTickets, IdsIn(proposal.TradeeOfferedRailTickets));
}
}

TradeRequestAction::TradeRequestAction(int playerIdx, int tradedPlayerIdx, bool eventCardTrade)
    : IGameAction(playerIdx), TradedPlayerIdx(tradedPlayerIdx), EventCardTrade(eventCardTrade)
{}

Task<> TradeRequestAction::Execute(GameState&, GameController& controller)
{
    // An acceptance must be for the kind of cards requested, while a refusal fits either kind. For
    // a request with EventCardTrade true, an answer with Choice true and TradeEventCards false
    // does not match, but with Choice false it does. In both cases the answer must name this
    // trader.
    const auto answersThis = [&](const ConfirmTradeAction& answer) {
        return answer.TraderPlayerIdx == PlayerIdx && (!answer.Choice || answer.TradeEventCards == EventCardTrade);
    };
    // The question goes to the other hunter, not to the one who acts. The callbacks hold
    // references to this action and to answersThis, which is sound because Ask is awaited within
    // the same statement.
    co_await controller.Ask<ConfirmTradeAction>(
        TradedPlayerIdx,
        {.human =
             [&](IUIDelegate& view) { return view.RunConfirmTradeDialog(PlayerIdx, TradedPlayerIdx, EventCardTrade); },
         .computer =
             [&] {
                 return AI::AIDelegate::HunterChooseConfirmTrade(PlayerIdx, TradedPlayerIdx, EventCardTrade,
                                                                 controller);
             },
         .isOffered = answersThis});
}

void TradeRequestAction::Validate(const GameState& state) const
{
    RequireTwoHunters(PlayerIdx, TradedPlayerIdx, state);
}

void TradeRequestAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TradedPlayerIdx", TradedPlayerIdx);
    archive.Member("EventCardTrade", EventCardTrade);
}

ConfirmTradeAction::ConfirmTradeAction(int playerIdx, int traderIdx, bool choice, bool tradeEventCards)
    : YesNoChoiceAction(playerIdx, choice), TraderPlayerIdx(traderIdx), TradeEventCards(tradeEventCards)
{}

Task<> ConfirmTradeAction::Execute(GameState& state, GameController& controller)
{
    // PlayerIdx is the hunter who answered, so he is passed second, as the tradee. After a
    // refusal, the dialog is cancelled for a trader who is a local human; for others the test
    // stops there and the wait for IsGameLoaded is skipped.
    if (Choice)
        co_await StartTrade(TraderPlayerIdx, PlayerIdx, TradeEventCards, state, controller);
    else if (controller.IsLocalHuman(TraderPlayerIdx) && co_await controller.IsGameLoaded())
        co_await controller.UIDelegate().CancelTradeDialog(TraderPlayerIdx, PlayerIdx);
}

void ConfirmTradeAction::Validate(const GameState& state) const
{
    RequireTwoHunters(PlayerIdx, TraderPlayerIdx, state);
}

void ConfirmTradeAction::Describe(Archive& archive)
{
    YesNoChoiceAction::Describe(archive);
    archive.Member("TraderPlayerIdx", TraderPlayerIdx);
    archive.Member("TradeEventCards", TradeEventCards);
}

std::string ConfirmTradeAction::ToString() const
{
    return fmt::format("ConfirmTradeAction: {} {} a trade request from {}", PlayerIdx, Choice ? "accepted" : "declined",
                       TraderPlayerIdx);
}

// A null trade makes this a cancellation, and apart from the seat the remaining fields keep their
// defaults.
TradeProposalAction::TradeProposalAction(int playerIdx, const Trade* trade) : IGameAction(playerIdx), IsCancel(!trade)
{
    if (!trade)
        return;
    // Both kinds are noted whatever is being traded, unlike in TradeAction, which picks one.
    NoteEventHoldings(*trade);
    NoteItemAndTicketHoldings(*trade);
    TraderIdx = trade->TraderIdx;
    TradeeIdx = trade->TradeeIdx;
    CurrentProposerIdx = trade->CurrentProposerIdx;
    // Trade calls this seat OtherPlayerIdx; GetTrade maps it back the same way.
    OtherProposerIdx = trade->OtherPlayerIdx;
    TradedEventCards = trade->TradedEventCards;
    FirstProposalMade = trade->FirstProposalMade;
    TradeAccepted = trade->TradeAccepted;

    TraderOwnedCards = CardIdsOf(trade->TraderOwnedCards);
    TraderOfferedCards = CardIdsOf(trade->TraderOfferedCards);
    TraderOfferedRailTickets = CardIdsOf(trade->TraderOfferedRailTickets);
    TradeeOwnedCards = CardIdsOf(trade->TradeeOwnedCards);
    TradeeOfferedCards = CardIdsOf(trade->TradeeOfferedCards);
    TradeeOfferedRailTickets = CardIdsOf(trade->TradeeOfferedRailTickets);
    LastProposerIdx = trade->LastProposerIdx;
}

// Rebuilds the trade from the logged IDs. The hands must be passed as trader and tradee in that
// order and must still be as they were before the exchange. IDs found in neither hand drop out
// without an error.
std::optional<Trade> TradeProposalAction::GetTrade(const HunterHand& traderHand, const HunterHand& tradeeHand,
                                                   const GameState&, int currentSaveVersion) const
{
    // A cancellation gives no trade from version 26 on. At 25 or below it still gives a Trade, so
    // a caller there must look at IsCancel itself to tell the two apart.
    const bool isOlderFlow = currentSaveVersion <= 25;
    if (IsCancel && !isOlderFlow)
        return std::nullopt;

    Trade trade;
    if (isOlderFlow)
        RebuildOffers(trade, *this, traderHand, tradeeHand);
    else
        RebuildHoldings(trade, *this, traderHand, tradeeHand);
    trade.TraderIdx = TraderIdx;
    trade.TradeeIdx = TradeeIdx;
    trade.CurrentProposerIdx = CurrentProposerIdx;
    trade.OtherPlayerIdx = OtherProposerIdx;
    trade.TradedEventCards = TradedEventCards;
    trade.FirstProposalMade = FirstProposalMade;
    trade.TradeAccepted = TradeAccepted;
    return trade;
}

// A proposal changes nothing in the state; its content is read back through GetTrade.
Task<> TradeProposalAction::Execute(GameState&, GameController&)
{
    return Task<>::Completed();
}

void TradeProposalAction::Validate(const GameState& state) const
{
    RequireHunters({PlayerIdx, TraderIdx, TradeeIdx, CurrentProposerIdx, OtherProposerIdx}, state);
    // The range begins at NoSeat, so the last proposer may be unset, whereas the five seats above
    // must be hunters.
    RequireInRange("last proposer", LastProposerIdx, NoSeat, HunterCount - 1);
    ValidateHoldings(state);

    // These only ever pick among the cards of a hand, so no ID in them can do harm.
    for (const TradedIds* ids : {&TraderOwnedCards, &TraderOfferedCards, &TraderOfferedRailTickets, &TradeeOwnedCards,
                                 &TradeeOfferedCards, &TradeeOfferedRailTickets})
        RequireShortList(IdsIn(*ids).size());
}

void TradeProposalAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    DescribeHoldings(archive);
    archive.Member("TraderIdx", TraderIdx);
    archive.Member("TradeeIdx", TradeeIdx);
    archive.Member("CurrentProposerIdx", CurrentProposerIdx);
    archive.Member("OtherProposerIdx", OtherProposerIdx);
    archive.Member("TradedEventCards", TradedEventCards);
    archive.Member("FirstProposalMade", FirstProposalMade);
    archive.Member("TradeAccepted", TradeAccepted);
    archive.Member("IsCancel", IsCancel);
    archive.Member("TraderOwnedCards", TraderOwnedCards);
    archive.Member("TraderOfferedCards", TraderOfferedCards);
    archive.Member("TraderOfferedRailTickets", TraderOfferedRailTickets);
    archive.Member("TradeeOwnedCards", TradeeOwnedCards);
    archive.Member("TradeeOfferedCards", TradeeOfferedCards);
    archive.Member("TradeeOfferedRailTickets", TradeeOfferedRailTickets);
    archive.Member("LastProposerIdx", LastProposerIdx);
}

TradeProposalResponseAction::TradeProposalResponseAction(int playerIdx, TradeResponse tradeResponse)
    : IGameAction(playerIdx), TradeProposalResponse(tradeResponse)
{}

// The answer is only data in the log, so there is nothing to carry out.
Task<> TradeProposalResponseAction::Execute(GameState&, GameController&)
{
    return Task<>::Completed();
}

void TradeProposalResponseAction::Validate(const GameState& state) const
{
    // Looked up for the check alone; the result is not used.
    state.HunterAt(PlayerIdx);
}

void TradeProposalResponseAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TradeProposalResponse", TradeProposalResponse);
}

// Has no effect on the state: the entry itself is the information.
Task<> TradeConcludedMarker::Execute(GameState&, GameController&)
{
    return Task<>::Completed();
}

void TradeConcludedMarker::Validate(const GameState&) const
{
    // The marker belongs to no hunter, so one that carries a seat is refused.
    RequireNobody(PlayerIdx);
}
}
