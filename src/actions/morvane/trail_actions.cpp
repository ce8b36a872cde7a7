/*
 * Moves encounter cards and rumour tokens between Morvane's hand, the spaces of his trail, his
 * lairs and the discard pile, and matures encounters in a chosen order. The actions carry card ids
 * and zero-based positions, which Execute turns into cards and spaces when it runs. Validate
 * therefore checks ids and ranges, while Execute checks that the card or space is really there.
 * Cards leave the hand before it is refilled, so the refill sees the gap.
 */
#include "actions/morvane/trail_actions.h"

#include "actions/encounters/encounter_actions.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/hideouts.h"
#include "actions/shared/texts.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/log/game_action_log.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// Positions count from 0 at the newest space, so the highest one is one less than the trail's
// maximum length.
constexpr int OldestTrailPosition = GameConfig::MAX_MORVANE_TRAIL_COUNT - 1;

/// Null when the list is too short.
HideoutPtr SpaceAt(int position, bool isLair, const GameState& state)
{
    // With three spaces, position 2 gives the last one, while 3 and -1 both give null. std::ssize
    // is signed, which keeps the comparison with an int free of unsigned conversion.
    const auto& spaces = isLair ? state.Lairs : state.LocationTrail;
    return position >= 0 && position < std::ssize(spaces) ? spaces[position] : nullptr;
}

HideoutPtr RequireSpaceAt(int position, bool isLair, const GameState& state)
{
    const HideoutPtr space = SpaceAt(position, isLair, state);
    Require(space != nullptr, "There is no {} at position {}", isLair ? "lair" : "trail space", position);
    return space;
}

Task<> PlaceComputersEncounter(int position, bool isLair, GameState& state, GameController& controller)
{
    // `value()` throws if the AI names no card. AskToPlaceEncounter, which calls this, has already
    // returned when the hand is empty.
    const EncounterCardRef card = AI::AIDelegate::ChooseEncounterCard(state).value();
    co_await controller.EnqueueAction(PlaceEncounterCardAction(MorvaneSeat, card.ID, position, isLair));
}

EncounterCardRef TakeFromHand(int id, GameState& state)
{
    auto& hand = state.MorvanePlayer().MorvaneHand().EncounterCards;
    // RequireHeld comes before the removal, so an id that is not in the hand fails with the hand
    // unchanged.
    const EncounterCardRef card = RequireHeld(hand, id, "in Morvane's hand");
    RemoveFirst(hand, card);
    return card;
}

// The card always comes from Morvane's hand; `seat` only tells the view whose discard to show. It
// is in neither the hand nor the discard pile while the animation runs.
Task<> DiscardFromHand(int seat, int id, GameState& state, GameController& controller)
{
    const EncounterCardRef card = TakeFromHand(id, state);
    co_await controller.UIDelegate().ShowDiscardAnim(seat, card);
    state.EncounterCards.DiscardToFront(card);
}

Task<> ReplenishHand(GameState& state, GameController& controller)
{
    // Not a coroutine itself: it passes on the hand's own task, which starts to matter once the
    // caller awaits it.
    return state.MorvanePlayer().MorvaneHand().ReplenishEncounterCards(state, controller.UIDelegate());
}
}

PlaceEncounterCardAction::PlaceEncounterCardAction(int playerIdx, int encounterCardId, int hideoutIdx,
                                                   bool hideoutIsLair)
    : IGameAction(playerIdx), HideoutIdx(hideoutIdx), EncounterCardID(encounterCardId), HideoutIsLair(hideoutIsLair)
{}

Task<> PlaceEncounterCardAction::Execute(GameState& state, GameController& controller)
{
    // The space is found before the card is taken, so a position that does not exist fails without
    // costing Morvane a card.
    const HideoutPtr space = RequireSpaceAt(HideoutIdx, HideoutIsLair, state);
    const EncounterCardRef card = TakeFromHand(EncounterCardID, state);
    space->EncounterCards.push_back(card);
    controller.UIDelegate().UpdateEncounterCardsOnHideout(space);
    MorvaneEvents::OnMorvaneCardPlayed(card.Data(state), state.MorvanePlayer());
    // Comes last, after the card has left the hand and been added to the space, so the replacement
    // is drawn for a hand that is one card short.
    co_await ReplenishHand(state, controller);
}

void PlaceEncounterCardAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequireCard(EncounterCardRef(EncounterCardID), state);
    // The same upper bound serves for lairs and the trail. Whether that many spaces exist now is
    // left to RequireSpaceAt in Execute.
    RequireInRange("hideout position", HideoutIdx, 0, OldestTrailPosition);
}

void PlaceEncounterCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("HideoutIdx", HideoutIdx);
    archive.Member("EncounterCardID", EncounterCardID);
    archive.Member("HideoutIsLair", HideoutIsLair);
}

std::string PlaceEncounterCardAction::ToString() const
{
    // For example, card 17 for the lair at position 2 ends in "Lair:2/17"; on the trail it ends in
    // "Hideout:2/17".
    return fmt::format("{}/{}:{}/{}", BaseToString(), HideoutIsLair ? "Lair" : "Hideout", HideoutIdx, EncounterCardID);
}

std::string PlaceEncounterCardAction::ToLongString(const GameState& state) const
{
    const HideoutPtr space = SpaceAt(HideoutIdx, HideoutIsLair, state);
    // The text may be asked for when the position holds no space, so it falls back to the short
    // form instead of failing.
    if (!space)
        return ToString();
    return fmt::format("{}/{}/{}", BaseToString(),
                       CardText(EncounterCardRef(EncounterCardID), state, "EncounterCard:Null"), space->ToString());
}

DiscardEncounterCardAction::DiscardEncounterCardAction(int playerIdx, int encounterCardId, int locationCardId)
    : IGameAction(playerIdx), EncounterCardID(encounterCardId), LocationCardID(locationCardId)
{}

Task<> DiscardEncounterCardAction::Execute(GameState& state, GameController& controller)
{
    const EncounterCardRef card(EncounterCardID);
    if (card.IsNull())
        co_return;
    // The location card decides the source: Null means the card is in Morvane's hand, which is
    // then refilled. Otherwise it lies on the space with that location card, and the hand is left
    // alone.
    if (LocationCardID == NullCardID)
    {
        co_await DiscardFromHand(PlayerIdx, card.ID, state, controller);
        co_await ReplenishHand(state, controller);
        co_return;
    }

    const HideoutPtr space = RequireSpaceHolding(card, LocationCardID, state);
    state.EncounterCards.DiscardToFront(card);
    // The save version is passed on because the removal depends on the rules the save was played
    // under.
    space->RemoveEncounterCard(card.ID, controller.SaveVersion());
    co_await controller.UIDelegate().ShowDiscardAnim(PlayerIdx, card);
}

void DiscardEncounterCardAction::Validate(const GameState& state) const
{
    // Called for its check on the seat; the result is not used. Unlike placing, discarding is not
    // limited to Morvane's seat.
    state.PlayerAt(PlayerIdx);
    RequireCardOrNull(EncounterCardRef(EncounterCardID), state);
    RequireCardOrNull(LocationCardRef(LocationCardID), state);
}

void DiscardEncounterCardAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EncounterCardID", EncounterCardID);
    archive.Member("LocationCardID", LocationCardID);
}

std::string DiscardEncounterCardAction::ToString() const
{
    return fmt::format("{}/{}/{}", BaseToString(), EncounterCardID, LocationCardID);
}

DiscardEncounterCardsAction::DiscardEncounterCardsAction(int playerIdx, bool replenish,
                                                         std::vector<int> encounterCardIds)
    : IGameAction(playerIdx), EncounterCardIDs(std::move(encounterCardIds)), Replenish(replenish)
{}

Task<> DiscardEncounterCardsAction::Execute(GameState& state, GameController& controller)
{
    for (const int id : EncounterCardIDs)
    {
        // Null entries are skipped, so a list of 5, Null and 8 discards two cards.
        if (id != NullCardID)
            co_await DiscardFromHand(PlayerIdx, id, state, controller);
    }
    // The refill waits until the whole list is gone, so no newly drawn card can be mixed up with
    // those still to be discarded. Saves before version 18 refill even when Replenish is false:
    // version 17 does, version 18 does not.
    if (Replenish || controller.SaveVersion() < 18)
        co_await ReplenishHand(state, controller);
}

void DiscardEncounterCardsAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequireCardsOrNull<EncounterCardRef>(EncounterCardIDs, state);
}

void DiscardEncounterCardsAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EncounterCardIDs", EncounterCardIDs);
    archive.Member("Replenish", Replenish);
}

std::string DiscardEncounterCardsAction::ToString() const
{
    // Replenish is not part of this text, although Describe does store it.
    return fmt::format("{}/{}", BaseToString(), Join(EncounterCardIDs));
}

// The space is held by value, so it stays alive while the maturing is awaited, even if it has
// already left the trail.
Task<> MatureEncounter(EncounterCardRef card, HideoutPtr space, GameState& state, GameController& controller)
{
    // Checked for each card, so once one card's maturing ends the game, the rest of an ordered
    // list does nothing.
    if (controller.EndGameCriteriaMet())
        co_return;
    co_await controller.Perform(
        InvokeEncounterCardAction(MorvaneSeat, card.ID, space->LocationCardRef.ID, {}, true, false));
    // Looked at after the card has matured, and once per card: two vampires maturing on a space
    // that keeps its token add the influence twice.
    if (space->HasRumourToken && controller.IsVampire(card.Data(state)))
        state.IncreaseInfluence(GameConfig::RUMOUR_TOKEN_INFLUENCE);
}

MatureOrderedEncountersAction::MatureOrderedEncountersAction(int playerIdx, std::vector<int> orderedEncounterIds)
    : IGameAction(playerIdx), OrderedEncounterIds(std::move(orderedEncounterIds))
{}

Task<> MatureOrderedEncountersAction::Execute(GameState& state, GameController& controller)
{
    // The space is not named by the action but taken from the encounter state, so the action only
    // works while a space is maturing.
    const HideoutPtr space = state.EncounterState.MaturingHideout;
    if (space == nullptr)
        Fail<CorruptLogError>("{}: nothing is maturing", ToString());
    // All ids are matched against the space before the first card matures, so a wrong id fails
    // before any effect. With 4 and 9 listed, 9 must be there at the start, but is passed over if
    // maturing 4 removes it.
    const auto ordered = Select(
        OrderedEncounterIds, [&](int id) { return RequireHeld(space->EncounterCards, id, "on the maturing space"); });

    for (const EncounterCardRef card : ordered)
    {
        // An earlier card's maturing may have taken this one away.
        if (Contains(space->EncounterCards, card))
            co_await MatureEncounter(card, space, state, controller);
    }
}

void MatureOrderedEncountersAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequireCardsOrNull<EncounterCardRef>(OrderedEncounterIds, state);
}

void MatureOrderedEncountersAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("OrderedEncounterIds", OrderedEncounterIds);
}

std::string MatureOrderedEncountersAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), Join(OrderedEncounterIds));
}

std::string MatureOrderedEncountersAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}", BaseToString(), CardTexts<EncounterCardRef>(OrderedEncounterIds, state, ","));
}

PlaceRumourTokenAction::PlaceRumourTokenAction(int playerIdx, int trailIdx) : IGameAction(playerIdx), TrailIdx(trailIdx)
{}

Task<> PlaceRumourTokenAction::Execute(GameState& state, GameController& controller)
{
    // A negative position means that no token is laid, and the pool stays as it is. Validate lets
    // it through for the same reason.
    if (TrailIdx < 0)
        co_return;
    // The space is looked up before the pool is reduced, so a missing position does not use up a
    // token. Only the trail is searched, never the lairs.
    const HideoutPtr space = RequireSpaceAt(TrailIdx, false, state);
    --state.RumourTokenPoolCount;
    space->HasRumourToken = true;
    co_await controller.UIDelegate().UpdateHideout(space);
}

void PlaceRumourTokenAction::Validate(const GameState&) const
{
    RequireMorvane(PlayerIdx);
    if (TrailIdx >= 0)
        RequireInRange("trail position", TrailIdx, 0, OldestTrailPosition);
}

void PlaceRumourTokenAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TrailIdx", TrailIdx);
}

std::string PlaceRumourTokenAction::ToString() const
{
    return fmt::format("{}/{}", BaseToString(), TrailIdx);
}

Task<> AskToPlaceEncounter(int position, bool isLair, GameState& state, GameController& controller)
{
    // With an empty hand there is nothing to choose, so neither the player nor the AI is asked.
    if (state.MorvanePlayer().MorvaneHand().EncounterCards.empty())
        co_return;
    // The answer must name the very space that was asked about: for trail position 2, an answer
    // for position 3 or for lair 2 does not count as offered. The card is not compared here; the
    // action itself checks that it is in the hand. The lambdas capture by reference, which holds
    // because this coroutine waits for the decision.
    co_await controller.Decide<PlaceEncounterCardAction>(
        MorvaneSeat,
        {.human = [&](IUIDelegate& view) { return view.MorvanePlaceEncounterOnHideout(position, isLair); },
         .computer = [&] { return PlaceComputersEncounter(position, isLair, state, controller); },
         .isOffered =
             [&](const auto& answer) { return answer.HideoutIdx == position && answer.HideoutIsLair == isLair; }});
}
}
