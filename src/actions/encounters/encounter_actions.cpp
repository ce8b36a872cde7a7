/*
 * Resolves Morvane's encounter cards, either as they mature or as they strike hunters. Invocations
 * of one or several cards pass through InvokeEncounterCard, which marks the card as resolving and
 * hands it to Mature or Encounter. Encounter opens the answer windows of an ambush, then discards
 * the card or lets Strike run its effects. FinishInvocation closes the whole invocation and may
 * pass the turn. Two further actions repeat a card's effect against chosen hunters or at chosen
 * places. Most steps communicate through state.EncounterState, and save version checks keep older
 * games replaying as they did.
 */
#include "actions/encounters/encounter_actions.h"

#include "actions/morvane/trail_actions.h"
#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/hideouts.h"
#include "actions/shared/texts.h"
#include "actions/shared/turn_end.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "controller/view_events.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
// Looks for an ongoing effect that belongs to this card, which means the card is still needed on
// the table.
bool StaysFaceUpInPlay(EncounterCardRef card, const GameState& state)
{
    return std::ranges::any_of(
        state.MorvanePlayer().MorvaneHand().FaceupCardsInPlay,
        [&](const FaceupEncounterCardEffect& effect) { return effect.EncounterCardRef == card; });
}

// Takes a maturing card from its reveal to its last resting place. The targets are passed to the
// card's effect and may be empty for a card that is not an ambush.
Task<> Mature(EncounterAndLocationRef source, Seats targets, GameState& state, GameController& controller)
{
    const EncounterCardRef card = source.Encounter();
    card.GetCard(state).Reveal();
    co_await MorvaneEvents::OnEncounterMatured();
    co_await controller.UIDelegate().RunInvokeCardDialog(MorvaneSeat, card, "ui_card_matured", true);
    co_await card.Data(state).Mature(targets, source, state, controller);

    // Asked after the effect has run, because the effect may be what puts the card into play.
    // Version 14 discards the card in any case, while from 15 on it is spared if it lies face up
    // in play.
    if (controller.SaveVersion() < 15 || !StaysFaceUpInPlay(card, state))
        state.EncounterCards.DiscardToFront(card);
    // The card leaves the maturing hideout even if it stays in play. Without such a hideout there
    // is nothing to clear.
    if (const HideoutPtr& space = state.EncounterState.MaturingHideout)
        std::erase(space->EncounterCards, card);
}

/// The ambushed hunters may answer with dogs, and failing that with an event.
Task<> OpenAmbushWindows(EncounterCardRef card, Seats targets, GameState& state, GameController& controller)
{
    const EncounterCardData& data = card.Data(state);
    // The window admits targeted hunters alone and lets them choose a single card. The lambda
    // refers to the targets held by this coroutine, so the window must not be used after it ends.
    const CardWindow window{.multiChoice = false,
                            .admits = [&](const Player& player) { return Contains(targets, player.Seat); }};
    if (data.CounteredByDogs)
        co_await CheckPlayableCards(ItemPlayTriggers::PreAmbushDogs, state, controller, window);
    // Checked after the dogs' window, since an answer given there may already have doomed the
    // encounter, and then no event is needed. A vampire gets no event window at all.
    if (!state.EncounterState.EncounterShouldBeDiscarded(data) && !card.GetVampireCard(state))
        co_await CheckPlayableCards(EventPlayTriggers::AmbushByNonVampire, state, controller, window);
}

/// Runs the card's effects. It then leaves the space, unless they say otherwise or it is a vampire that lives on.
Task<> Strike(EncounterAndLocationRef source, HideoutPtr space, Seats targets, bool isAmbush, GameState& state,
              GameController& controller)
{
    const EncounterCardRef ref = source.Encounter();
    EncounterCard& card = ref.GetCard(state);
    VampireEncounterCard* vampire = ref.GetVampireCard(state);
    // Set before the effect runs, so that the effect can tell an ambush from an ordinary
    // encounter.
    if (vampire && isAmbush)
        vampire->IsAmbushing = true;
    // Cleared so that a value left by an earlier encounter cannot keep the card. The effect that
    // follows may set it again.
    card.ShouldReturnToTrail = false;
    co_await card.Data().Encounter(targets, source, state, controller);

    // Health is read after the effect, which may have cost the vampire some. A vampire left with 2
    // health stays from version 7 on; in version 6 it is discarded unless the card asked to return
    // to the trail.
    const bool survives = vampire && vampire->Health > 0 && controller.SaveVersion() >= 7;
    if (card.ShouldReturnToTrail || survives)
    {
        // A card that stays in its space has been met, so it lies face up from now on.
        card.Reveal();
        if (vampire)
            vampire->IsAmbushing = false;
    }
    else
    {
        // The card has to go to the discard pile and also leave its space, or it would be in two
        // places at once.
        state.EncounterCards.DiscardToFront(ref);
        space->RemoveEncounterCard(ref.ID, controller.SaveVersion());
    }
}

// Runs one encounter from its reveal to the cleanup. The windows, the discard check and the strike
// must come in this order, as hunters' answers decide whether the strike happens.
Task<> Encounter(EncounterAndLocationRef source, Seats targets, bool isAmbush, GameState& state,
                 GameController& controller)
{
    const EncounterCardRef card = source.Encounter();
    // The space is found once and kept, because Strike may have to take the card out of it later.
    const HideoutPtr space = RequireSpaceHolding(card, source.LocationCardID(), state);
    space->RevealEncounterCard(card);
    co_await controller.UIDelegate().RunInvokeCardDialog(MorvaneSeat, card, "ui_card_invoked", true);
    if (isAmbush)
        co_await OpenAmbushWindows(card, targets, state, controller);

    // This covers encounters outside an ambush too. A card that is to be discarded skips Strike,
    // so its effects do not run.
    if (state.EncounterState.EncounterShouldBeDiscarded(card.Data(state)))
        co_await controller.Perform(DiscardEncounterCardAction(MorvaneSeat, card.ID, source.LocationCardID()));
    else
        co_await Strike(source, space, targets, isAmbush, state, controller);

    // Runs whether the card struck or was discarded, and before the items played in the ambush are
    // forgotten.
    co_await state.EncounterState.PostEncounter(card.Data(state), isAmbush);
    if (isAmbush)
        state.EncounterState.ClearPlayedItemCards();
}

// Works on its own copy, so the caller's list keeps its NoSeat entries.
Seats WithoutNobody(Seats seats)
{
    erase(seats, NoSeat);
    return seats;
}

Seats HuntersExposedAt(const CVKNode& node, const GameState& state)
{
    Seats seats;
    for (const Player& hunter : state.Hunters())
    {
        // Locations are compared by address, so the node must be the one held by the game state
        // and not a copy. Defeated hunters and those in hospital are passed over.
        if (hunter.Location == &node && !hunter.IsDefeated() && !hunter.InHospital)
            seats.push_back(hunter.Seat);
    }
    return seats;
}

// The two invocations differ only in how many cards they name.

template <class Invocation>
Task<> FinishInvocation(const Invocation& invocation, GameState& state, GameController& controller)
{
    state.EncounterState.HunterBeingAmbushed = nullptr;
    UIEvents::OnRequestSealHighlightUpdate();
    // A matured card leaves the turn alone. In the other case the first target is needed, which
    // ValidateInvocation has made sure of.
    if (!invocation.MatureEffect)
        co_await PassTurnIfFinished(FirstTarget(invocation.TargetedHunters), state, controller);
}

template <class Invocation>
void ValidateInvocation(const Invocation& invocation, const GameState& state)
{
    RequireMorvane(invocation.PlayerIdx);
    RequireCardOrNull(LocationCardRef(invocation.LocationCardID), state);
    RequireHunters(invocation.TargetedHunters, state);
    // A cancel needs no target, and neither does a card that matures outside an ambush. For
    // example, a maturing card with no hunters passes, but the same empty list fails once IsAmbush
    // is set or MatureEffect is not.
    const bool needsTarget = !invocation.IsCancel() && (invocation.IsAmbush || !invocation.MatureEffect);
    if (needsTarget && invocation.TargetedHunters.empty())
        Fail("{} strikes nobody", invocation.ToString());
}

// Holds the members that both invocations archive alike, after each has written its own targets
// and cards. IsCancel follows from the card IDs and is not read back.
template <class Invocation>
void DescribeCircumstances(Invocation& invocation, Archive& archive)
{
    archive.Member("LocationCardID", invocation.LocationCardID);
    archive.Member("MatureEffect", invocation.MatureEffect);
    archive.Member("IsAmbush", invocation.IsAmbush);
    archive.WriteOnly("IsCancel", invocation.IsCancel());
}

// Card 12 at location 40 against seat 2 as an ambush gives the base text followed by
// /12/40/2/Ambush/Non-mature. The short and long forms share this layout and differ in IDs or
// names.
template <class Invocation>
std::string InvocationText(const Invocation& invocation, std::string_view cards, std::string_view location,
                           std::string_view hunters)
{
    return fmt::format("{}/{}/{}/{}/{}/{}", invocation.BaseToString(), cards, location, hunters,
                       invocation.IsAmbush ? "Ambush" : "Non-ambush",
                       invocation.MatureEffect ? "Mature" : "Non-mature");
}

template <class Invocation>
std::string ShortText(const Invocation& invocation, const std::vector<int>& cardIds)
{
    return InvocationText(invocation, Join(cardIds), std::to_string(invocation.LocationCardID),
                          Join(invocation.TargetedHunters));
}

template <class Invocation>
std::string LongText(const Invocation& invocation, const std::vector<int>& cardIds, const GameState& state)
{
    return InvocationText(invocation, CardTexts<EncounterCardRef>(cardIds, state, "/"),
                          CardText(LocationCardRef(invocation.LocationCardID), state, "No location"),
                          CharacterNames(invocation.TargetedHunters, state, ","));
}
}

InvokeEncounterCardAction::InvokeEncounterCardAction(int playerIdx, int encounterID, int locationCardID,
                                                     Seats targetedHunters, bool matureEffect, bool isAmbush)
    : InvokeAction(playerIdx),
      TargetedHunters(std::move(targetedHunters)),
      EncounterCardID(encounterID),
      LocationCardID(locationCardID),
      MatureEffect(matureEffect),
      IsAmbush(isAmbush)
{}

// Resolves one card for either invocation action. It leaves the turn alone, so the callers must
// follow it with FinishInvocation once their last card is done.
Task<> InvokeEncounterCardAction::InvokeEncounterCard(GameState& state, GameController& controller,
                                                      Seats targetedHunters, int encounterId, int locationCardId,
                                                      bool matureEffect, bool isAmbush)
{
    const EncounterAndLocationRef source(encounterId, locationCardId);
    // The resolving entry and the running flag frame the whole resolution. Both are taken back
    // below before the interface is told that an ambush is complete.
    state.AddResolvingCard(source.Encounter());
    state.EncounterState.EncounterIsRunning = true;
    if (matureEffect)
        co_await Mature(source, targetedHunters, state, controller);
    else
        co_await Encounter(source, targetedHunters, isAmbush, state, controller);
    state.EncounterState.EncounterIsRunning = false;
    state.RemoveResolvingCard(source.Encounter());

    if (isAmbush)
    {
        // Needs at least one target, which validation demands of an ambush.
        co_await controller.UIDelegate().AmbushComplete(FirstTarget(targetedHunters));
        co_await controller.UIDelegate().ReturnControlToTurnPlayer(false);
    }
}

bool InvokeEncounterCardAction::IsCancel() const
{
    return EncounterCardID == NullCardID;
}

Task<> InvokeEncounterCardAction::Execute(GameState& state, GameController& controller)
{
    // A cancel returns before FinishInvocation, so it does not pass the turn.
    if (IsCancel())
        co_return;
    co_await InvokeEncounterCard(state, controller, TargetedHunters, EncounterCardID, LocationCardID, MatureEffect,
                                 IsAmbush);
    co_await FinishInvocation(*this, state, controller);
}

void InvokeEncounterCardAction::Validate(const GameState& state) const
{
    RequireCardOrNull(EncounterCardRef(EncounterCardID), state);
    ValidateInvocation(*this, state);
}

void InvokeEncounterCardAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("TargetedHunters", TargetedHunters);
    archive.Member("EncounterCardID", EncounterCardID);
    DescribeCircumstances(*this, archive);
}

std::string InvokeEncounterCardAction::ToString() const
{
    return ShortText(*this, {EncounterCardID});
}

std::string InvokeEncounterCardAction::ToLongString(const GameState& state) const
{
    // A cancelled card has no name to show, so the text stops at Null and leaves out the
    // circumstances.
    return IsCancel() ? BaseToString() + "/Null" : LongText(*this, {EncounterCardID}, state);
}

InvokeEncounterCardsAction::InvokeEncounterCardsAction(int playerIdx, std::vector<int> encounterIDs, int locationCardID,
                                                       Seats targetedHunters, bool matureEffect, bool isAmbush)
    : InvokeAction(playerIdx),
      TargetedHunters(std::move(targetedHunters)),
      EncounterCardIDs(std::move(encounterIDs)),
      LocationCardID(locationCardID),
      MatureEffect(matureEffect),
      IsAmbush(isAmbush)
{}

bool InvokeEncounterCardsAction::IsCancel() const
{
    return AllNull(EncounterCardIDs);
}

Task<> InvokeEncounterCardsAction::Execute(GameState& state, GameController& controller)
{
    // A save may hold the same ambush twice in a row. The later entry is the one that counts.
    if (IsCancel() || IsRepeatedBy(controller.GetNextUnprocessedAction()))
        co_return;

    // The cards resolve one after another in the given order, each with the same targets and
    // location.
    for (const int id : EncounterCardIDs)
    {
        // Tested before each card, as the one before may have ended the game or defeated the
        // hunter. IsAmbush is tested first because a maturing card may have no first target.
        // Leaving the loop, not the method, lets FinishInvocation still run.
        if (controller.EndGameCriteriaMet() || (IsAmbush && state.PlayerAt(FirstTarget(TargetedHunters)).IsDefeated()))
            break;
        if (id != NullCardID)
            co_await InvokeEncounterCardAction::InvokeEncounterCard(state, controller, TargetedHunters, id,
                                                                    LocationCardID, MatureEffect, IsAmbush);
    }
    co_await FinishInvocation(*this, state, controller);
}

// True if the next action names the same cards, targets and circumstances in the same order. A
// missing action or one of another type gives a null cast and so false. Of three equal entries in
// a row, the first two are skipped and the third runs.
bool InvokeEncounterCardsAction::IsRepeatedBy(const ActionPtr& next) const
{
    const auto* other = dynamic_cast<const InvokeEncounterCardsAction*>(next.get());
    return other && other->EncounterCardIDs == EncounterCardIDs && other->TargetedHunters == TargetedHunters &&
           other->LocationCardID == LocationCardID && other->MatureEffect == MatureEffect &&
           other->IsAmbush == IsAmbush;
}

void InvokeEncounterCardsAction::Validate(const GameState& state) const
{
    RequireCardsOrNull<EncounterCardRef>(EncounterCardIDs, state);
    ValidateInvocation(*this, state);
}

void InvokeEncounterCardsAction::Describe(Archive& archive)
{
    InvokeAction::Describe(archive);
    archive.Member("TargetedHunters", TargetedHunters);
    archive.Member("EncounterCardIDs", EncounterCardIDs);
    DescribeCircumstances(*this, archive);
}

std::string InvokeEncounterCardsAction::ToString() const
{
    return ShortText(*this, EncounterCardIDs);
}

std::string InvokeEncounterCardsAction::ToLongString(const GameState& state) const
{
    return LongText(*this, EncounterCardIDs, state);
}

ResolveEffectAgainstSpecificHuntersAction::ResolveEffectAgainstSpecificHuntersAction(int playerIdx, int encounterCardId,
                                                                                     Seats targetedPlayerIds)
    : IGameAction(playerIdx), EncounterCardID(encounterCardId), TargetedPlayerIDs(std::move(targetedPlayerIds))
{}

Task<> ResolveEffectAgainstSpecificHuntersAction::Execute(GameState& state, GameController& controller)
{
    const EncounterCardRef card(EncounterCardID);
    // NoSeat entries stand for no hunter and are dropped for the effect. If nobody is left, the
    // effect does not run.
    if (const Seats hunters = WithoutNobody(TargetedPlayerIDs); !hunters.empty())
        co_await card.Data(state).Encounter(hunters, card, state, controller);
    // Stores the list as it was given, NoSeat entries included, and does so even when no hunter
    // was struck.
    state.EncounterState.ResolvedEffectAgainstHunters = TargetedPlayerIDs;
}

void ResolveEffectAgainstSpecificHuntersAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequireCardOrNull(EncounterCardRef(EncounterCardID), state);
    // The length is checked on the full list, because the NoSeat entries are gone by the time the
    // hunters are checked.
    RequireShortList(TargetedPlayerIDs.size());
    RequireHunters(WithoutNobody(TargetedPlayerIDs), state);
}

void ResolveEffectAgainstSpecificHuntersAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EncounterCardID", EncounterCardID);
    archive.Member("TargetedPlayerIDs", TargetedPlayerIDs);
}

std::string ResolveEffectAgainstSpecificHuntersAction::ToString() const
{
    return fmt::format("{}/{}/{}", BaseToString(), EncounterCardID, Join(TargetedPlayerIDs));
}

std::string ResolveEffectAgainstSpecificHuntersAction::ToLongString(const GameState& state) const
{
    return fmt::format("{}/{}/{}", BaseToString(), CardText(EncounterCardRef(EncounterCardID), state, "null"),
                       CharacterNames(TargetedPlayerIDs, state, "; "));
}

ResolveEffectInLocationAction::ResolveEffectInLocationAction(int playerIdx, int encounterCardId,
                                                             std::vector<int> locationNodeIds)
    : IGameAction(playerIdx), EncounterCardID(encounterCardId), LocationNodeIDs(std::move(locationNodeIds))
{}

Task<> ResolveEffectInLocationAction::Execute(GameState& state, GameController& controller)
{
    const EncounterCardRef card(EncounterCardID);
    for (const int nodeId : LocationNodeIDs)
    {
        // The hunters are gathered anew for each node, since the effect at an earlier node may
        // have moved or defeated one. A node without exposed hunters is skipped.
        const Seats hunters = HuntersExposedAt(state.RequireNode(nodeId), state);
        // The location is built from the node, so the effect is told where it strikes and not just
        // which card caused it.
        if (!hunters.empty())
            co_await card.Data(state).Encounter(
                hunters, EncounterAndLocationRef(card, LocationCardRef::FromNodeId(nodeId)), state, controller);
    }
}

void ResolveEffectInLocationAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    // A null card is refused here, as Execute needs the card's data at each node where it finds a
    // hunter.
    RequireCard(EncounterCardRef(EncounterCardID), state);
    RequireNodes(LocationNodeIDs, state);
}

void ResolveEffectInLocationAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("EncounterCardID", EncounterCardID);
    archive.Member("LocationNodeIDs", LocationNodeIDs);
}
}
