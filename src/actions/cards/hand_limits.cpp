/*
 * Works out how far a hand is over its limit and has a person or the computer choose what to
 * discard. The Excess functions only count; the Enforce functions pass that count on to
 * HandleExceedHandLimit, which puts a single question through controller.Decide. Event cards are
 * subject to two separate tests: PendingRemoval takes a card out of the count, while a resolving
 * card may still count but cannot be chosen. PlayOrDiscardDownToEventLimit lets the player use
 * free cards first and then counts again.
 */
#include "actions/cards/hand_limits.h"

#include "actions/cards/discard_actions.h"
#include "ai/ai_delegate.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
namespace
{
using DiscardPrompt = Task<> (IUIDelegate::*)(int, const PlayerHand&);

// A card marked PendingRemoval is still in the hand's list, but is treated as if it had already
// left.
bool IsHeld(EventCardRef card, const GameState& state)
{
    return !card.GetCard(state).PendingRemoval;
}

std::vector<EventCardRef> HeldEventCards(const Player& player, const GameState& state)
{
    return Where(player.Hand().EventCards, [&](EventCardRef card) { return IsHeld(card, state); });
}

/// Has `excess` of the cards discarded, if that is any.
template <class Discard, class TRef>
Task<> HandleExceedHandLimit(Player& player, std::vector<TRef> cards, CardChoiceType kind, int excess,
                             DiscardPrompt prompt, GameState& state, GameController& controller)
{
    // The list can be empty despite an excess, when the event cards that count are all being
    // played. Then there is nothing to ask.
    if (excess <= 0 || cards.empty())
        co_return;

    // The computer chooses from the filtered `cards`, but a person's window is given the whole
    // hand, which is why the answer is tested again below.
    const auto askComputer = [&] {
        if constexpr (std::same_as<TRef, EventCardRef>)
        {
            // The compile-time test keeps this call out of the item and ticket versions. Hunters'
            // event cards fall through to the common choice below.
            if (player.IsMorvane())
                return AI::AIDelegate::MorvaneDiscardEventCards(cards, excess, false, controller);
        }
        return AI::AIDelegate::HunterChoiceDiscard({player.Seat, ToCardRefs(cards), kind, excess, false, true}, state,
                                                   controller);
    };
    // An item is offered even while it is being played: its effects allow for its having gone.
    const auto sparesEventsInUse = [&](const Discard& answer) {
        // A single resolving event card is enough to have the whole answer refused.
        return kind != CardChoiceType::Event ||
               std::ranges::none_of(answer.CardIds, [&](int id) { return state.IsResolving(TRef(id)); });
    };
    co_await controller.Decide<Discard>(
        player.Seat, {.human = [&](IUIDelegate& view) { return (view.*prompt)(player.Seat, player.Hand()); },
                      .computer = askComputer,
                      .isOffered = sparesEventsInUse});
}

// Both ticket rules come through here and differ only in the count and in the window that `prompt`
// points to.
Task<> DiscardRailTickets(Player& hunter, int count, DiscardPrompt prompt, GameState& state, GameController& controller)
{
    if (count <= 0)
        return Task<>::Completed();
    return HandleExceedHandLimit<DiscardRailTicketAction>(hunter, hunter.HunterHand().RailTickets, CardChoiceType::Rail,
                                                          count, prompt, state, controller);
}

// Only the flag for the present phase is looked at. Whether the card's own conditions are met is
// not tested here.
bool HoldsFreePlay(const Player& player, const GameState& state)
{
    return std::ranges::any_of(player.Hand().EventCards, [&](EventCardRef card) {
        const EventCardData& data = card.Data(state);
        return state.Turn.IsNightPhase() ? data.FreePlayAtNight() : data.FreePlayAtDay();
    });
}
}

int ExcessEventCards(const Player& player, const GameState& state)
{
    const auto held =
        std::ranges::count_if(player.Hand().EventCards, [&](EventCardRef card) { return IsHeld(card, state); });
    // Seven cards with one pending, against a limit of 5, give 6 - 5 = 1; three cards give -2,
    // which is room for two more.
    return static_cast<int>(held) - player.CharacterSheetData().MaxEventCardHand;
}

int ExcessItemCards(const Player& hunter)
{
    // size() is unsigned, so it is cast before the subtraction; otherwise a hand below its limit
    // would not come out as a negative number.
    return static_cast<int>(hunter.Hand().ItemCards.size()) - hunter.HunterCharacterSheetData().MaxItemCardHand;
}

int ExcessRailTickets(const Player& hunter)
{
    // Tickets have one limit for all hunters, while the card limits come from the character sheet.
    return static_cast<int>(hunter.HunterHand().RailTickets.size()) - GameConfig::MAX_RAILTICKET_COUNT;
}

std::vector<EventCardRef> DiscardableEventCards(const Player& player, const GameState& state)
{
    return Where(HeldEventCards(player, state), [&](EventCardRef card) { return !state.IsResolving(card); });
}

Task<> EnforceEventHandLimit(Player& player, GameState& state, GameController& controller)
{
    return DiscardExcessEventCards(player, ExcessEventCards(player, state), state, controller);
}

Task<> EnforceItemHandLimit(Player& hunter, GameState& state, GameController& controller)
{
    // The hand is passed on by value, so this early test spares a copy when there is nothing to
    // discard.
    if (ExcessItemCards(hunter) <= 0)
        return Task<>::Completed();
    return HandleExceedHandLimit<DiscardItemCardAction>(hunter, hunter.Hand().ItemCards, CardChoiceType::Item,
                                                        ExcessItemCards(hunter), &IUIDelegate::DiscardItemCard, state,
                                                        controller);
}

Task<> EnforceRailTicketLimit(Player& hunter, GameState& state, GameController& controller)
{
    return DiscardRailTickets(hunter, ExcessRailTickets(hunter), &IUIDelegate::TradeDiscardRailTicket, state,
                              controller);
}

Task<> MakeRoomForRailTicket(Player& hunter, GameState& state, GameController& controller)
{
    // The new ticket is not in the hand yet, so an excess of 0 already means full. With a limit of
    // 2, holding 2 asks for one ticket and holding 1 asks for none. More than one is never asked
    // for.
    const int count = ExcessRailTickets(hunter) >= 0 ? 1 : 0;
    return DiscardRailTickets(hunter, count, &IUIDelegate::ReserveDiscardRailTicket, state, controller);
}

Task<> DiscardExcessEventCards(Player& player, int excess, GameState& state, GameController& controller)
{
    // Checked after every turn, and nearly always within the limit: then no list is drawn up.
    if (excess <= 0)
        return Task<>::Completed();
    return HandleExceedHandLimit<DiscardEventCardAction>(player, DiscardableEventCards(player, state),
                                                         CardChoiceType::Event, excess, &IUIDelegate::DiscardEventCard,
                                                         state, controller);
}

Task<> PlayOrDiscardDownToEventLimit(Player& player, GameState& state, GameController& controller)
{
    if (ExcessEventCards(player, state) > 0 && HoldsFreePlay(player, state))
    {
        // Uses the same phase test as HoldsFreePlay, so the question is about the kind of free
        // play that was found.
        const auto trigger = state.Turn.IsNightPhase() ? EventPlayTriggers::Night : EventPlayTriggers::Day;
        co_await controller.Decide(player.Seat, OptionalCardQuestion(player.Seat, trigger, true, state, controller));
    }
    // Counted afresh: if the cards just played have brought the hand within the limit, nobody is
    // asked, and if the player declined, the whole excess is still due.
    co_await EnforceEventHandLimit(player, state, controller);
}
}
