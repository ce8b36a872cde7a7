/*
 * Moves cards from a hand to the front of the discard pile of their collection. The actions on a
 * player's own hand share ExecuteDiscard and differ in the hand and collection they pass, while
 * MorvaneDiscardHunterCardAction takes a single card through DiscardFaceUp. Both routes meet in
 * Discard, which adjusts the card, moves it and starts the animation. Afterwards the hunter's
 * revealed cards are brought up to date, except when rail tickets were discarded.
 */
#include "actions/cards/discard_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// What leaving a hand does to a card of each kind.

void OnDiscard(EventCard& card)
{
    // The hand limit does not count a card with this mark. If the mark went along to the pile, the
    // card could be left out of the count when it is next drawn.
    card.PendingRemoval = false;
}

void OnDiscard(ItemCard& card)
{
    // An item is revealed by every discard here, an event card only by DiscardFaceUp.
    card.Reveal();
}

// A ticket needs no adjustment, but Discard calls OnDiscard for each kind, so the overload has to
// exist.
void OnDiscard(RailTicket&) {}

// Card, hand and pile are all changed before the animation's task is returned, so whoever awaits
// it already sees the finished move.
template <class TRef>
Task<> Discard(TRef card, int seat, std::vector<TRef>& hand, CardCollection<TRef>& collection, GameState& state,
               GameController& controller)
{
    OnDiscard(card.GetCard(state));
    RemoveFirst(hand, card);
    collection.DiscardToFront(card);
    return controller.UIDelegate().ShowDiscardAnim(seat, card);
}

// Discards the listed cards in order and reports the changed hand once, at the end. When the
// player declines, nothing happens at all, not even that report. The action and the hand are used
// by reference across the awaits, so both must outlive the task.
template <class TRef>
Task<> ExecuteDiscard(const DiscardTCardAction& action, std::vector<TRef>& hand, CardCollection<TRef>& collection,
                      GameState& state, GameController& controller)
{
    if (AllNull(action.CardIds))
        co_return;

    Player& player = state.PlayerAt(action.PlayerIdx);
    for (const int id : action.CardIds)
    {
        // The hand is searched anew for each ID, because the discards before it have changed the
        // hand. An ID listed twice therefore counts as missing the second time.
        if (const TRef card(id); Contains(hand, card))
        {
            co_await Discard(card, player.Seat, hand, collection, state, controller);
        }
        else if (controller.SaveVersion() >= 8) // Older saves do list cards that are not in the hand.
        {
            Log::Warning("Failed to find the {} with id {} for {}", card.TypeName(), id,
                         CharacterName(player.Seat, state));
            Fail("Failed to find the {} with id {} to discard", card.TypeName(), id);
        }
    }

    // Decided at compile time by the kind of card: tickets take no part in the revealed cards.
    if constexpr (!std::same_as<TRef, RailTicketRef>)
        co_await UpdateHunterRevealedCards(player, state, controller);
    co_await controller.UIDelegate().PostHandChange(player);
}

template <class TRef>
Task<> DiscardFaceUp(int id, int seat, std::vector<TRef>& hand, CardCollection<TRef>& collection, GameState& state,
                     GameController& controller)
{
    // Validate does not look into the target's hand, so this is where a card that is not in it is
    // caught.
    const TRef card = RequireHeld(hand, id, "in the hunter's hand");
    // This matters for event cards; OnDiscard would reveal an item anyway.
    card.GetCard(state).Reveal();
    return Discard(card, seat, hand, collection, state, controller);
}
}

DiscardTCardAction::DiscardTCardAction(int playerIdx, std::vector<int> cardIds)
    : IGameAction(playerIdx), CardIds(std::move(cardIds))
{}

void DiscardTCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    // The string is the member's name in the archive and is separate from the C++ name. Changing
    // it would break the match with archives already written.
    archive.Member("CardIds", CardIds);
}

std::string DiscardTCardAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Join(CardIds));
}

Task<> DiscardEventCardAction::Execute(GameState& state, GameController& controller)
{
    return ExecuteDiscard(*this, state.PlayerAt(PlayerIdx).Hand().EventCards, state.EventCards, state, controller);
}

void DiscardEventCardAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCardsOrNull<EventCardRef>(CardIds, state);
}

Task<> DiscardItemCardAction::Execute(GameState& state, GameController& controller)
{
    return ExecuteDiscard(*this, state.PlayerAt(PlayerIdx).Hand().ItemCards, state.ItemCards, state, controller);
}

void DiscardItemCardAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCardsOrNull<ItemCardRef>(CardIds, state);
}

Task<> DiscardRailTicketAction::Execute(GameState& state, GameController& controller)
{
    // Tickets lie in HunterHand and not in the Hand that Morvane has as well, so the index must be
    // a hunter's, and Validate looks it up with HunterAt too.
    return ExecuteDiscard(*this, state.HunterAt(PlayerIdx).HunterHand().RailTickets, state.RailTickets, state,
                          controller);
}

void DiscardRailTicketAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
    RequireCardsOrNull<RailTicketRef>(CardIds, state);
}

std::string DiscardRailTicketAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardTexts<RailTicketRef>(CardIds, state, "/"));
}

MorvaneDiscardHunterCardAction::MorvaneDiscardHunterCardAction(int playerIdx, int targetIdx, int cardID,
                                                               bool isEventCard)
    : IGameAction(playerIdx), TargetIdx(targetIdx), CardID(cardID), IsEventCard(isEventCard)
{}

Task<> MorvaneDiscardHunterCardAction::Execute(GameState& state, GameController& controller)
{
    // PlayerIdx is Morvane here. The hand, the seat for the animation and the revealed cards are
    // all those of the target.
    Player& target = state.HunterAt(TargetIdx);
    if (IsEventCard)
        co_await DiscardFaceUp(CardID, TargetIdx, target.Hand().EventCards, state.EventCards, state, controller);
    else
        co_await DiscardFaceUp(CardID, TargetIdx, target.Hand().ItemCards, state.ItemCards, state, controller);
    co_await UpdateHunterRevealedCards(target, state, controller);
}

void MorvaneDiscardHunterCardAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    state.HunterAt(TargetIdx);
    if (IsEventCard)
        RequireCard(EventCardRef(CardID), state);
    else
        RequireCard(ItemCardRef(CardID), state);
}

void MorvaneDiscardHunterCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TargetIdx", TargetIdx);
    archive.Member("CardID", CardID);
    archive.Member("IsEventCard", IsEventCard);
}
}
