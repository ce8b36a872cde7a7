/*
 * Plays event cards from the hand, singly or as a chosen list, and gives Morvane one of his back
 * from the discard pile. Both play actions go through InvokeEventCard, which reveals the card,
 * marks it as resolving, runs its effects, records its cost, puts it away and then announces it.
 * The resolving mark and PendingRemoval are shared with the hand limits, which may read them while
 * the effects are still running. EventState.KeepCardInHand tells this code to leave the card in
 * the hand and is cleared at the end of each play.
 */
#include "actions/cards/event_card_actions.h"

#include "actions/cards/card_draws.h"
#include "actions/cards/hand_limits.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/texts.h"
#include "controller/flow/revealed_cards.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
/// An ally stays in play. A card that one of its own effects has taken from the hand is already where it belongs.
void PutAway(EventCardRef card, Player& player, GameState& state)
{
    // The removal runs before the ally tests, so an ally leaves the hand too and only its discard
    // is skipped. If the card was not in the hand, nothing goes to the pile, so it cannot end up
    // there twice.
    if (RemoveFirst(player.Hand().EventCards, card) && state.HunterAlly != card && state.MorvaneAlly != card)
        state.EventCards.DiscardToFront(card);
}

// The last argument says whether the card is now its side's ally, so this has to run after the
// effects.
void AnnouncePlay(EventCardRef card, Player& player, const GameState& state)
{
    if (player.IsMorvane())
        MorvaneEvents::OnMorvaneEventCardPlayed(card.Data(state), player, state.MorvaneAlly == card);
    else
        HunterEvents::OnHunterEventCardPlayed(player, card.Data(state), state.HunterAlly == card);
}
}

InvokeEventCardAction::InvokeEventCardAction(int playerIdx, int eventID, EventPlayTriggers playTriggers)
    : InvokeAction(playerIdx), EventCardID(eventID), PlayTriggers(playTriggers)
{}

// When a whole InvokeEventCardsAction is passed as `action`, that list is what gets recorded, once
// for each of its cards that costs an action. All the references are used across awaits, so what
// they refer to must outlive the task.
Task<> InvokeEventCardAction::InvokeEventCard(GameState& state, GameController& controller, int cardId,
                                              EventPlayTriggers trigger, Player& player, const IGameAction& action)
{
    // Looked up before anything is changed, so a card that is not in the hand leaves no
    // half-finished play behind.
    const EventCardRef ref = RequireHeld(player.Hand().EventCards, cardId, "in the player's hand");
    EventCard& card = ref.GetCard(state);
    const EventCardData& data = card.Data();

    card.Reveal();
    // Until RemoveResolvingCard below, the hand limit cannot take this card: it is left out of the
    // discardable cards, and an answer that names it is refused.
    state.AddResolvingCard(ref);
    // A card played on arrival is still in the hand while its effects may bring in more. The mark
    // keeps it out of the count: 6 cards with one marked, against a limit of 5, give an excess of
    // 0.
    if (HasFlags(trigger, EventPlayTriggers::Immediately) || HasFlags(trigger, EventPlayTriggers::ImmediatelyOptional))
        card.PendingRemoval = true;
    co_await controller.UIDelegate().RunInvokeCardDialog(action.PlayerIdx, ref, "ui_card_invoked", true);
    co_await data.Resolve(trigger, {action.PlayerIdx}, ref, state, controller);
    state.RemoveResolvingCard(ref);

    if (data.CostsAction())
    {
        // Recorded before the PlayerFinishedActions test further down, which has to see the action
        // just spent.
        state.RecordPlayerAction(action, controller.SaveVersion());
        co_await controller.UIDelegate().PassAction(action.PlayerIdx);
    }

    if (!state.EventState.KeepCardInHand)
        PutAway(ref, player, state);
    // Cleared even if the card stays in the hand, where it counts against the limit again from now
    // on.
    card.PendingRemoval = false;
    AnnouncePlay(ref, player, state);

    co_await UpdateHunterRevealedCards(player, state, controller);
    if (!state.EventState.KeepCardInHand)
        co_await controller.UIDelegate().PostHandChange(player);
    // Reset only now, because the flag is read twice above. Left set, it would keep the next card
    // played in the hand as well.
    state.EventState.KeepCardInHand = false;

    // This goes out while the player still has actions left, and for Morvane also after his last
    // one if the card is FreePlayAtMorvane.
    if (!state.PlayerFinishedActions(player) || (player.IsMorvane() && data.FreePlayAtMorvane()))
        co_await controller.UIDelegate().PostFreeEventCardResolve(player);
}

bool InvokeEventCardAction::IsCancel() const
{
    return EventCardID == NullCardID;
}

Task<> InvokeEventCardAction::Execute(GameState& state, GameController& controller)
{
    if (!IsCancel())
        co_await InvokeEventCard(state, controller, EventCardID, PlayTriggers, state.PlayerAt(PlayerIdx), *this);
}

void InvokeEventCardAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    // Null passes, as it stands for declining. Whether the card is in the hand is left to
    // InvokeEventCard.
    RequireCardOrNull(EventCardRef(EventCardID), state);
}

void InvokeEventCardAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("EventCardID", EventCardID);
    archive.Member("PlayTriggers", PlayTriggers);
    // Worked out from the ID, so it is written for information and not read back.
    archive.WriteOnly("IsCancel", IsCancel());
}

std::string InvokeEventCardAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), EventCardID);
}

std::string InvokeEventCardAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardText(EventCardRef(EventCardID), state));
}

InvokeEventCardsAction::InvokeEventCardsAction(int playerIdx, std::vector<int> eventIDs, EventPlayTriggers playTriggers)
    : InvokeAction(playerIdx), EventCardIDs(std::move(eventIDs)), PlayTriggers(playTriggers)
{}

bool InvokeEventCardsAction::IsCancel() const
{
    return AllNull(EventCardIDs);
}

Task<> InvokeEventCardsAction::Execute(GameState& state, GameController& controller)
{
    Player& player = state.PlayerAt(PlayerIdx);
    for (const int id : EventCardIDs)
    {
        const EventCardRef card(id);
        if (card.IsNull())
            continue;

        // An earlier card of this play may have spoilt a later one, or cost the player that card.
        const bool spoilt = !Contains(player.Hand().EventCards, card) ||
                            (controller.SaveVersion() >= 13 && !card.IsUsable(player, state, controller, PlayTriggers));
        // The player is told and the loop goes on, so one spoilt card does not cost him the rest.
        // If cards 3, 5 and 8 are chosen and 3 makes 5 unusable, 3 and 8 are played and 5 brings
        // up the message. In saves before version 13 a card is spoilt only when it has left the
        // hand.
        if (spoilt)
            co_await controller.UIDelegate().RunOkDialog("card_library_event_cards", "invoke_event_cards_failure",
                                                         "{card}", {card.GetNameKey(state)});
        else
            co_await InvokeEventCardAction::InvokeEventCard(state, controller, id, PlayTriggers, player, *this);
    }
}

void InvokeEventCardsAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCardsOrNull<EventCardRef>(EventCardIDs, state);
}

void InvokeEventCardsAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("EventCardIDs", EventCardIDs);
    archive.Member("PlayTriggers", PlayTriggers);
    archive.WriteOnly("IsCancel", IsCancel());
}

std::string InvokeEventCardsAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Join(EventCardIDs));
}

std::string InvokeEventCardsAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardTexts<EventCardRef>(EventCardIDs, state, "/"));
}

ReceiveMorvaneEventCardFromDiscardAction::ReceiveMorvaneEventCardFromDiscardAction(int playerIdx, int eventCardId)
    : IGameAction(playerIdx), EventCardID(eventCardId)
{}

Task<> ReceiveMorvaneEventCardFromDiscardAction::Execute(GameState& state, GameController& controller)
{
    Player& morvane = state.MorvanePlayer();
    const EventCardRef card = RequireHeld(state.EventCards.Discard.ToVector(), EventCardID, "in the discard pile");
    // Taken from the pile before it enters the hand, so the card is never in both.
    state.EventCards.RemoveFromDiscard(card);
    co_await ReceiveEventCard(morvane, card, controller);
    // In older saves the action ends with the receipt: no immediate play and no hand limit follow.
    if (controller.SaveVersion() < 18)
        co_return;

    co_await OfferImmediatePlay(morvane, card, state, controller);
    // Here Morvane may get below the limit by playing free cards, whereas after an ordinary draw
    // he can only discard.
    co_await PlayOrDiscardDownToEventLimit(morvane, state, controller);
}

void ReceiveMorvaneEventCardFromDiscardAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    // Null is not accepted here, because this action has no declining form.
    RequireCard(EventCardRef(EventCardID), state);
}

void ReceiveMorvaneEventCardFromDiscardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EventCardID", EventCardID);
}
}
