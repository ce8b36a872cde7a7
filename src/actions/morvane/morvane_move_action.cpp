/*
 * Carries out Morvane's move: he walks the path, lays a space with the attached card at his
 * destination, and deals with any space this pushes off the trail. A dropped space goes through
 * HandleDequeuedHideout, where it may lose its cards, become a lair or mature its encounters.
 * Rumour tokens, revealing and healing follow, and the move is recorded near the end. The walk and
 * the laying can each end the game, and the run then stops there. A sea move charges its health
 * cost first and then follows the same sequence.
 */
#include "actions/morvane/morvane_move_action.h"

#include "actions/morvane/lair_actions.h"
#include "actions/morvane/trail_actions.h"
#include "actions/shared/checks.h"
#include "actions/shared/hideouts.h"
#include "actions/shared/texts.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "runtime/log.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
/// The space for Morvane's destination. A lair there comes back onto the trail with all that it holds.
HideoutPtr SpaceFor(const CVKNode& destination, const GameState& state)
{
    // The lair object itself is returned, not a copy, so the attached card joins those it already
    // holds.
    const HideoutPtr lair = FindLair(destination.MetaData, state);
    return lair ? lair : std::make_shared<Hideout>(LocationCardRef::FromNodeId(destination.ID));
}

Task<> LayWithEncounterCard(HideoutPtr space, EncounterCardRef card, GameState& state, GameController& controller)
{
    Player& morvane = state.MorvanePlayer();
    // A null card adds nothing, but the space still goes onto the trail and may push another off.
    if (!card.IsNull())
    {
        std::erase(morvane.MorvaneHand().EncounterCards, card);
        co_await controller.UIDelegate().PostHandChange(morvane);
        space->EncounterCards.push_back(state.EncounterCards.RefTo(card.ID));
    }

    const HideoutPtr dropped = co_await state.AddHideoutToTrail(space, controller);
    if (dropped && !controller.EndGameCriteriaMet())
        co_await MorvaneMoveAction::HandleDequeuedHideout(dropped, state, controller);
    // Tested again because handling the dropped space can mature a card, and that may end the
    // game. The refill does not depend on a card having been laid.
    if (!controller.EndGameCriteriaMet())
        co_await morvane.MorvaneHand().ReplenishEncounterCards(state, controller.UIDelegate());
}

Task<> LayWithCombatCard(HideoutPtr space, MorvaneCombatCardRef card, GameState& state, GameController& controller)
{
    // The combat card comes from its deck and not from the hand, so no refill follows as it does
    // after an encounter card.
    if (!card.IsNull())
        space->MorvaneCombatCard = state.MorvaneCombatCards.Deck.Take(card);

    if (const HideoutPtr dropped = co_await state.AddHideoutToTrail(space, controller))
    {
        // Under the rules of these versions the bat keeps the space he left, so a full trail is bound to overflow.
        if (controller.SaveVersion() < 13 || controller.SaveVersion() > 17)
            Log::Error("Escaping as Bat dequeued a location");
        co_await MorvaneMoveAction::HandleDequeuedHideout(dropped, state, controller);
    }
}

/// Sends the space's power cards back to the deck. A location that one stood for takes its place on the space.
void ReturnPowerCards(Hideout& space, GameState& state)
{
    // A location put back on the space may itself be a power card, hence the loop. If P stands for
    // Q and Q stands for city C, P returns to the deck, then Q, and C remains. A power card that
    // stands for nothing ends the loop and stays named on the space, which HandleDequeuedHideout
    // tests for afterwards.
    while (PowerCard* power = space.GetPowerCard())
    {
        // Taken out before Reset, so that the location survives whatever that clears.
        const auto associated = std::exchange(power->AssociatedLocation, std::nullopt);
        power->Reset(state);
        state.LocationCards.Deck.AddToBack(state.LocationCards.RefTo(power->ID));
        if (!associated)
            break;
        space.LocationCardRef = *associated;
    }
}

// Each card is reset before it joins the discard pile. The space keeps its own list, which no
// longer matters as it has already left the trail.
void DiscardEncountersUnmatured(const Hideout& space, GameState& state)
{
    for (const EncounterCardRef card : space.EncounterCards)
        card.GetCard(state).Reset();
    state.EncounterCards.DiscardAddRange(space.EncounterCards);
}

/// True when Morvane keeps the space as a lair.
Task<bool> OfferAsLair(HideoutPtr space, GameState& state, GameController& controller)
{
    if (!state.Config.AdvancedRules.Lairs || space->LocationData()->IsOcean())
        co_return false;

    const auto answer = co_await controller.Decide<ConvertHideoutToLairAction>(
        MorvaneSeat, {.human = [&](IUIDelegate& view) { return view.MorvaneChooseConvertToLair(space); },
                      .computer = [&] { return AI::AIDelegate::MorvaneChooseConvertToLair(space, controller); },
                      .isOffered = [&](const ConvertHideoutToLairAction& choice) { return choice.Answers(*space); }});
    // The answer's own Execute has the work of building the lair; a null Hideout here only tells
    // the caller that Morvane declined.
    co_return answer->Hideout != nullptr;
}

Task<> MatureEncounters(HideoutPtr space, GameState& state, GameController& controller)
{
    // A single card leaves no order to choose, and saves before version 15 replay without the
    // question, so both take the list as it stands.
    if (controller.SaveVersion() < 15 || space->EncounterCards.size() < 2)
    {
        co_await ForAll(space->EncounterCards,
                        [&](EncounterCardRef card) { return MatureEncounter(card, space, state, controller); });
        co_return;
    }

    // Neither choice below is handed the space as an argument, so it is published here before the
    // question. It is reset afterwards so that nothing later mistakes it for a space still
    // maturing.
    state.EncounterState.MaturingHideout = space;
    co_await controller.Decide<MatureOrderedEncountersAction>(
        MorvaneSeat, {.human = &IUIDelegate::MorvaneChooseMaturedEncounterCardOrder, .computer = [&] {
                          return AI::AIDelegate::MorvaneChooseMaturedEncounterCardOrder(state, controller);
                      }});
    state.EncounterState.MaturingHideout = nullptr;
}

bool CanPlaceRumourToken(const GameState& state)
{
    // The minimum keeps the range inside a short trail: if the bound were 6 and the trail held 4
    // spaces, only those 4 would be looked at. An empty trail gives false, because `all_of` holds
    // for an empty range.
    const auto& trail = state.LocationTrail;
    const auto within =
        std::min<std::ptrdiff_t>(std::ssize(trail), GameConfig::RUMOUR_TOKEN_PLACEMENT_EXCLUSIVE_UPPER_BOUND);
    return state.RumourTokenPoolCount > 0 &&
           !std::ranges::all_of(trail.begin(), trail.begin() + within, &Hideout::HasRumourToken);
}
}

// A missing card becomes a null encounter card, so the code that lays it always has a kind to
// choose by.
MorvaneMoveAction::MorvaneMoveAction(int playerIdx, int fromLocation, int toLocation,
                                     std::optional<CardRef> locationAttachedCard, ConnectionType typeOfConnection,
                                     bool recordAction)
    : MoveAction(playerIdx, fromLocation, toLocation, typeOfConnection, recordAction),
      LocationAttachedCard(locationAttachedCard.value_or(EncounterCardRef()))
{}

Task<> MorvaneMoveAction::Execute(GameState& state, GameController& controller)
{
    Player& morvane = state.MorvanePlayer();
    // Kept beyond the walk, because the movement statistics at the end need the same path.
    const Path path = GetPath(state);
    co_await MorvaneEvents::OnRequestHide();
    co_await Walk(morvane, path, state, controller);
    if (controller.EndGameCriteriaMet())
        co_return;

    co_await HandleAttachedCard(state, controller);
    if (controller.EndGameCriteriaMet())
        co_return;

    // Rebuilt rather than extended: a maturing card may have rebuilt it already, and this location would count twice.
    state.ForceUpdateMorvanePathfinderTrail();
    // Only a real encounter card counts as played and opens the way to a rumour token. A combat
    // card or a move without a card does neither.
    if (const auto encounter = LocationAttachedCard.As<EncounterCardRef>(); encounter && !encounter->IsNull())
    {
        MorvaneEvents::OnMorvaneCardPlayed(encounter->Data(state), morvane);
        co_await HandleRumourTokens(state, controller);
    }

    co_await UpdateMorvaneRevealedStateIfRequired(state);
    // Comes after the space has been laid, since it looks the hideout up by Morvane's present
    // location.
    co_await RevealSpaceToHuntersPresent(state, controller);
    if (morvane.RequireLocation().Data().IsCastleMorvane())
        co_await morvane.IncreaseHealth(GameConfig::MORVANE_HEALTH_INCREASE_AT_CASTLE_MORVANE);

    // Both ends are refreshed, as he has left one group of players and joined another.
    controller.UIDelegate().UpdateAllPlayersAtLocation(morvane.RequireLocation());
    controller.UIDelegate().UpdateAllPlayersAtLocation(state.RequireNode(FromLocationId));
    // The early returns above skip this and the statistics, so a move that ends the game on the
    // way reaches neither.
    co_await RecordAndComplete(state, controller, morvane, false);
    RecordMovementStats(morvane, path, state);
}

// Not a coroutine itself: it picks one and hands its task back. The laying functions must
// therefore take the space and the card by value, as references to the locals here would dangle
// once this returns.
Task<> MorvaneMoveAction::HandleAttachedCard(GameState& state, GameController& controller) const
{
    const HideoutPtr space = SpaceFor(state.RequireNode(ToLocationId), state);
    if (const auto combatCard = LocationAttachedCard.As<MorvaneCombatCardRef>())
        return LayWithCombatCard(space, *combatCard, state, controller);
    // Whatever is not a combat card is taken as an encounter card, in line with the two kinds
    // Validate admits.
    return LayWithEncounterCard(space, LocationAttachedCard.To<EncounterCardRef>("MorvaneMoveAction"), state,
                                controller);
}

Task<> MorvaneMoveAction::HandleDequeuedHideout(HideoutPtr dropped, GameState& state, GameController& controller)
{
    ReturnPowerCards(*dropped, state);
    // A power card is still found here only when the last one stood for no location. Such a space
    // is not offered as a lair, and its encounters go without effect.
    if (dropped->GetPowerCard())
    {
        DiscardEncountersUnmatured(*dropped, state);
    }
    else
    {
        // A space kept as a lair leaves here at once: its encounters must not mature, its location
        // card is not hidden, and its rumour token stays with it.
        if (co_await OfferAsLair(dropped, state, controller))
            co_return;
        co_await MatureEncounters(dropped, state, controller);
        dropped->GetLocationCard().Hide();
    }

    // Since version 13 a rumour token is spent for good.
    if (controller.SaveVersion() <= 12 && dropped->HasRumourToken)
        ++state.RumourTokenPoolCount;
}

Task<> MorvaneMoveAction::HandleRumourTokens(GameState& state, GameController& controller)
{
    // Checked first, so Morvane is not asked when the pool is empty or each space in reach already
    // has a token.
    if (!CanPlaceRumourToken(state))
        co_return;
    co_await controller.Decide<PlaceRumourTokenAction>(
        MorvaneSeat, {.human = &IUIDelegate::MorvaneChoosePlaceRumourToken,
                      .computer = [&] { return AI::AIDelegate::MorvaneChoosePlaceRumourToken(state, controller); }});
}

Task<> MorvaneMoveAction::RevealSpaceToHuntersPresent(GameState& state, GameController& controller)
{
    const LocationData* location = state.MorvanePlayer().RequireLocation().MetaData;
    const HideoutPtr space = state.TryGetHideout(location);
    // The lookup may find no hideout, and a space at sea is not revealed by this step.
    if (space && location->IsLand() && state.AreAnyHuntersAtLocation(location))
        co_await space->RevealLocationCard(controller);
}

void MorvaneMoveAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    MoveAction::Validate(state);
    if (!LocationAttachedCard.Is<EncounterCardRef>() && !LocationAttachedCard.Is<MorvaneCombatCardRef>())
        Fail("{} cannot be laid on the trail", LocationAttachedCard.ToString());
    // A null card of either kind is accepted; the space is then laid without adding one.
    RequireCardOrNull(LocationAttachedCard, state);
}

void MorvaneMoveAction::Describe(Archive& archive)
{
    MoveAction::Describe(archive);

    // Passes through an optional, as in the constructor, so an absent value is read back as a null
    // encounter card. When saving, the assignment restores the same value.
    std::optional<CardRef> attached = LocationAttachedCard;
    archive.Member("LocationAttachedCard", attached);
    LocationAttachedCard = attached.value_or(EncounterCardRef());
}

std::string MorvaneMoveAction::ToString() const
{
    return fmt::format("{}/{}", MoveAction::ToString(), LocationAttachedCard.ToString());
}

std::string MorvaneMoveAction::ToLongString(const GameState& state) const
{
    const char* nullText = LocationAttachedCard.Is<EncounterCardRef>() ? "null (encounter)" : "null (combat)";
    return fmt::format("{}/{}", MoveAction::ToLongString(state), CardText(LocationAttachedCard, state, nullText));
}

MorvaneMoveByRoad::MorvaneMoveByRoad(int playerIdx, int fromLocation, int toLocation,
                                     std::optional<CardRef> locationAttachedCard, bool recordAction)
    : MorvaneMoveAction(playerIdx, fromLocation, toLocation, locationAttachedCard, ConnectionType::Road, recordAction)
{}

MorvaneMoveBySea::MorvaneMoveBySea(int playerIdx, int fromLocation, int toLocation, bool recordAction)
    : MorvaneMoveBySea(playerIdx, fromLocation, toLocation, std::nullopt, recordAction)
{}

MorvaneMoveBySea::MorvaneMoveBySea(int playerIdx, int fromLocation, int toLocation,
                                   std::optional<CardRef> locationAttachedCard, bool recordAction)
    : MorvaneMoveAction(playerIdx, fromLocation, toLocation, locationAttachedCard, ConnectionType::Sea, recordAction)
{}

// The cost has to come before the walk, because it depends on whether Morvane is at sea at the
// start of the move.
Task<> MorvaneMoveBySea::Execute(GameState& state, GameController& controller)
{
    co_await CheckUpdateMorvaneHealth(state, controller);
    co_await MorvaneMoveAction::Execute(state, controller);
}

Task<> MorvaneMoveBySea::CheckUpdateMorvaneHealth(GameState& state, GameController& controller) const
{
    // Only a destination at sea has a price, so making port is free.
    if (!state.RequireNode(ToLocationId).IsOcean())
        co_return;

    Player& morvane = state.MorvanePlayer();
    int loss = GameConfig::HEALTH_LOST_PORT_TO_SEA;
    if (morvane.IsAtSea())
    {
        // The ally condition runs before the extra damage is read, so that what it adds counts for
        // this move. If the base were 1 and the extra 2, the loss would be 3; a total of zero or
        // less deals nothing.
        co_await state.TriggerAllyCondition(EventPlayTriggers::MorvaneSeaToSea, controller);
        loss = GameConfig::HEALTH_LOST_SEA_TO_SEA + state.EventState.ConsumeMorvaneExtraDamage();
    }

    if (loss > 0 && co_await morvane.TakeDamage(loss))
    {
        PlayerEvents::OnSelfDamageDealt(morvane, loss);
        // Read after the damage has been dealt, so a health of zero here is the result of this
        // very loss.
        if (morvane.Health() == 0)
            MorvaneEvents::OnMorvaneSuicide(morvane);
    }
}
}
