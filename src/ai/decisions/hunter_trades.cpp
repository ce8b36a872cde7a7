/*
 * Answers trade questions for a hunter. Confirmations are always granted, and a trade already on
 * the table is accepted as it stands. In the older flow both halves are built here, by the same
 * function with the two hunters changing places, and then written into one `Trade`. Events go to
 * whoever can make better use of them, while of the items only the first is offered.
 */
#include "actions/trade/trade_negotiation_actions.h"
#include "ai/ai_delegate.h"
#include "ai/decisions/answer.h"
#include "cards/conditions/usable_conditions.h"
#include "controller/trade/trade.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
/// One hunter's half of a proposal in the older flow.
struct Offer
{
    // What stays with the giver. It shares no card with the two offers below.
    CardRefs Kept;
    CardRefs Cards;
    std::vector<RailTicketRef> RailTickets;
};

/// Null for a card that anybody may play.
const IsPlayerUsableCondition* PlayerRestrictionOf(const EventCardData& card)
{
    // Only the first resolve effect is read, and the first restriction found in it counts. The
    // pointer belongs to the card's data.
    if (!card.ResolveEffects.empty())
        for (const auto& condition : card.ResolveEffects.front().PlayConditionsAll)
            if (const auto* restriction = dynamic_cast<const IsPlayerUsableCondition*>(condition.get()))
                return restriction;
    return nullptr;
}

/// The receiver can play it, or can at least pass it on to whoever can.
bool IsBetterOffWith(const Player& receiver, const EventCardData& card, const Player& giver)
{
    const IsPlayerUsableCondition* restriction = PlayerRestrictionOf(card);
    // This reads `restriction`, which may be null, so it may be called only after the null test
    // below.
    const auto mayPlay = [&](const Player& hunter) {
        return Contains(restriction->AllowedPlayers, &hunter.CharacterSheetData());
    };
    // A card without a restriction gives no reason to trade, as the giver can play it just as
    // well. Passing it on counts only if the giver can't play it himself.
    return restriction &&
           (mayPlay(receiver) || (!mayPlay(giver) && receiver.HunterCharacterSheetData().CanTradeGlobally));
}

Offer EventOffer(const Player& giver, const Player& receiver, const GameState& state)
{
    const auto& hand = giver.Hand().EventCards;
    auto given = Where(hand, [&](EventCardRef card) { return IsBetterOffWith(receiver, card.Data(state), giver); });
    // If no card suits the receiver better, the first one is offered. An empty hand offers
    // nothing.
    if (given.empty())
        given = FirstFew(hand, 1);

    const auto kept = Where(hand, [&](EventCardRef card) { return !Contains(given, card); });
    return {.Kept = ToCardRefs(kept), .Cards = ToCardRefs(given), .RailTickets = {}};
}

/// His first item; or his poorest ticket, when neither of them has an item.
Offer ItemOffer(const Player& giver, const Player& receiver, const GameState& state)
{
    const HunterHand& hand = giver.HunterHand();
    // `Kept` starts with all the items, including the one offered, and is thinned out at the end.
    Offer offer{
        .Kept = ToCardRefs(hand.ItemCards), .Cards = ToCardRefs(FirstFew(hand.ItemCards, 1)), .RailTickets = {}};
    // The ticket list must be tested too, since `MinT` needs an element to choose from.
    if (hand.ItemCards.empty() && receiver.Hand().ItemCards.empty() && !hand.RailTickets.empty())
        offer.RailTickets = {MinT(hand.RailTickets, [&](RailTicketRef ticket) { return ticket.Data(state).Sum(); })};

    std::ranges::copy(hand.RailTickets, std::back_inserter(offer.Kept));
    // With items A, B and ticket T, `Kept` grows to A, B, T and then loses the offered A, which
    // leaves B, T.
    std::erase_if(offer.Kept,
                  [&](CardRef card) { return Contains(offer.Cards, card) || Contains(offer.RailTickets, card); });
    return offer;
}
}

Task<> AIDelegate::HunterChooseConfirmTrade(int traderIdx, int tradeeIdx, bool tradeEventCards,
                                            GameController& controller)
{
    // The action takes the tradee before the trader, the reverse of this method's own order.
    return Answer(controller, ConfirmTradeAction(tradeeIdx, traderIdx, true, tradeEventCards));
}

Task<> AIDelegate::HunterProposeTrade(int seat, const Trade* currentTrade, GameController& controller)
{
    if (!currentTrade)
        return Answer(controller, TradeProposalAction(seat, nullptr));

    // The trade on the table is read-only, so the acceptance is marked on a copy. Its terms stay
    // as they were.
    Trade accepted = *currentTrade;
    accepted.TradeAccepted = true;
    return Answer(controller, TradeProposalAction(seat, &accepted));
}

Task<> AIDelegate::HunterProposeOldTrade(int seat, int traderIdx, int tradeeIdx, bool tradeEventCards,
                                         const Trade* currentTrade, GameState& state, GameController& controller)
{
    const auto offerOf = tradeEventCards ? EventOffer : ItemOffer;
    const Offer trader = offerOf(state.HunterAt(traderIdx), state.HunterAt(tradeeIdx), state);
    // The roles are swapped here, so the tradee is the giver and the trader the receiver.
    const Offer tradee = offerOf(state.HunterAt(tradeeIdx), state.HunterAt(traderIdx), state);

    // A trade already under way keeps the fields that aren't set below. Both halves are replaced
    // in full, so nothing of an earlier offer is left in them.
    Trade trade = currentTrade ? *currentTrade : Trade();
    trade.TradedEventCards = tradeEventCards;
    trade.TraderOwnedCards = trader.Kept;
    trade.TraderOfferedCards = trader.Cards;
    trade.TraderOfferedRailTickets = trader.RailTickets;
    trade.TradeeOwnedCards = tradee.Kept;
    trade.TradeeOfferedCards = tradee.Cards;
    trade.TradeeOfferedRailTickets = tradee.RailTickets;
    return Answer(controller, TradeProposalAction(seat, &trade));
}
}
