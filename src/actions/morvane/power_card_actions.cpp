/*
 * Plays Morvane's power cards as moves: the card leaves the location deck, its companion is dealt
 * with, its effect groups run by trigger, and it is laid on the trail unless its effects do that
 * themselves. Wolf Form runs from both actions go through RunAsWolf, and both keep the destination
 * or Hide card in the power card's AssociatedLocation. The companion has to come first, since
 * laying the card relies on where Morvane stands by then and on that associated location.
 * Comparisons with SaveVersion let older saves replay by the rules they were played under.
 */
#include "actions/morvane/power_card_actions.h"

#include "actions/shared/card_lists.h"
#include "actions/shared/checks.h"
#include "actions/shared/hideouts.h"
#include "actions/shared/texts.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/error.h"
#include "state/events/morvane_events.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <fmt/format.h>

namespace Crovask::Core::GameActions
{
namespace
{
/// A power's groups run whatever their play conditions say.
Task<> ResolveGroups(const PowerCard& power, PowerPlayTriggers trigger, GameState& state, GameController& controller)
{
    for (const CardPlayConditions* group : GroupsWithTrigger(power.PowerData().ResolveEffects, trigger))
        co_await ResolveAll(group->ResolveEffects, {MorvaneSeat}, PowerCardRef(power.ID), state, controller);
}

// Templated on the state so that Validate can pass a const one, while Execute gets a card whose
// AssociatedLocation it can write.
template <class State>
auto& RequirePowerCard(int id, State& state)
{
    auto* power = LocationCardRef(id).GetPowerCard(state);
    Require(power != nullptr, "Location card {} is no power card", id);
    return *power;
}

/// Where a wolf at sea comes ashore: the destination if it is a port within reach, else a port one road away from it.
const CVKNode& LandingFor(const CVKNode& destination, const GameState& state)
{
    const Player& morvane = state.MorvanePlayer();
    // CanMoveToNode below has to see Morvane's own blockers, so they are applied before the ports
    // are filtered.
    state.BlockingManager.ApplyBlockersForPlayer(morvane);
    const NodeList ports =
        Where(state.Pathfinding.GetTraversableGoalNodes(morvane.Location, 1, ConnectionType::Sea),
              [&](const CVKNode* node) { return node->IsLand() && morvane.PathFinder.CanMoveToNode(node); });
    // From a sea zone with ports A and B in reach, destination A is itself the landing. An inland
    // destination one road from B lands him at B; if both ports border it, the one the pathfinder
    // lists first wins.
    if (Contains(ports, &destination))
        return destination;
    return *First(ports, [&](const CVKNode* port) {
        return Contains(state.Pathfinding.GetTraversableGoalNodes(port, 1, ConnectionType::Road), &destination);
    });
}

// Shows one leg of the way without changing Morvane's location; RunAsWolf does that after the last
// leg. An empty path is still returned, but nothing is animated for it.
Task<Path> WalkLeg(const CVKNode& from, const CVKNode& to, ConnectionType type, GameState& state,
                   GameController& controller)
{
    const Path path = MoveAction::GetPath(MorvaneSeat, from.ID, to.ID, type, state);
    if (!path.IsEmpty())
        co_await controller.UIDelegate().MovePlayer(MorvaneSeat, path, type);
    co_return path;
}

/// Takes Morvane to the destination by road, after a landing if he is at sea. Gives the last leg of the way.
Task<Path> RunAsWolf(const CVKNode& destination, GameState& state, GameController& controller)
{
    Player& morvane = state.MorvanePlayer();
    const CVKNode& start = morvane.RequireLocation();
    const CVKNode& ashore = start.IsOcean() ? LandingFor(destination, state) : start;

    // From sea to an inland town, the sea leg is walked first and then overwritten by the road
    // leg, which is what the caller gets. If the destination is the landing port, the sea leg is
    // returned. If he already stands on the destination, the path stays empty.
    Path leg;
    if (start.IsOcean())
        leg = co_await WalkLeg(start, ashore, ConnectionType::Sea, state, controller);
    if (&ashore != &destination)
        leg = co_await WalkLeg(ashore, destination, ConnectionType::Road, state, controller);
    // Set only after the landing has been chosen, because LandingFor searches from the location he
    // still holds at sea.
    morvane.SetNode(&destination);
    co_return leg;
}

LocationCardRef TakeHideCard(GameState& state)
{
    // The flag is compared as a whole, so a card that combines Hide with another flag would not
    // match. Of several matches, the last is taken out of the deck.
    const auto hideCards = Where(state.LocationCards.PowerCards(), [&](PowerCardRef card) {
        return card.GetPowerCard(state)->PowerData().PowerCardFlag == AdvancedRules::PowerCards::Hide;
    });
    Require(!hideCards.empty(), "Morvane has no Hide card to play");
    return state.LocationCards.Deck.Take(hideCards.back());
}
}

MorvaneUsePowerCardAction::MorvaneUsePowerCardAction(int playerIdx, int powerCardId,
                                                     std::optional<CardRef> associatedCard)
    : MorvaneMoveAction(playerIdx, 0, 0, associatedCard, ConnectionType::Road, true), PowerCardID(powerCardId)
{}

Task<> MorvaneUsePowerCardAction::Execute(GameState& state, GameController& controller)
{
    // Validate only checks that the id names a power card. Whether it is still in the location
    // deck is settled here, before anything has changed.
    const PowerCardRef played = RequireHeld(state.LocationCards.PowerCards(), PowerCardID, "in the location deck");
    state.LocationCards.Deck.Take(played);
    const PowerCard& power = RequirePowerCard(PowerCardID, state);
    const PowerCardData& data = power.PowerData();

    // Misdirect leaves him his move.
    if (controller.SaveVersion() > 11 && HasFlags(data.PowerCardFlag, AdvancedRules::PowerCards::Misdirect))
        RecordAction = false;
    // Done before any effect runs: a Wolf Form run must have ended, and AssociatedLocation must be
    // set, by the time LayOnTrail looks for a lair and for hunters at his location.
    co_await PlayCompanion(played, state, controller);

    state.AddResolvingCard(played);
    co_await ResolveGroups(power, PowerPlayTriggers::WhenChosen, state, controller);
    co_await ResolveGroups(power, PowerPlayTriggers::PrePlacement, state, controller);

    HideoutPtr dropped;
    // A card with WhenChosen effects is not laid here; those effects have already run above. In
    // that case `dropped` stays null and there is nothing to settle below.
    const bool placesItself = !GroupsWithTrigger(data.ResolveEffects, PowerPlayTriggers::WhenChosen).empty();
    if (!placesItself)
    {
        dropped = co_await LayOnTrail(played, state, controller);
        // Laying the card can end the game. The resolving card is taken off on this path too, so
        // it does not stay listed as resolving.
        if (controller.EndGameCriteriaMet())
        {
            state.RemoveResolvingCard(played);
            co_return;
        }
    }
    co_await ResolveGroups(power, PowerPlayTriggers::WhenPlaced, state, controller);
    state.RemoveResolvingCard(played);

    // The space pushed off is settled only after the new card's WhenPlaced effects and once it is
    // no longer resolving. If that ends the game, no rumour token is offered and no move is
    // recorded.
    if (dropped)
    {
        co_await HandleDequeuedHideout(dropped, state, controller);
        if (controller.EndGameCriteriaMet())
            co_return;
    }
    if (data.ShouldPlaceEncounter != ShouldPlaceEncounter::Never)
        co_await HandleRumourTokens(state, controller);

    MorvaneEvents::OnMorvaneCardPlayed(data, state.MorvanePlayer());
    // Without recording, the view is still told that the action is complete. Misdirect takes that
    // branch from save version 12 on; in a version 11 save RecordAction is left as it was.
    if (RecordAction)
        co_await RecordAndComplete(state, controller, state.MorvanePlayer(), false);
    else
        co_await controller.UIDelegate().MoveActionComplete(PlayerIdx, true);
}

Task<> MorvaneUsePowerCardAction::PlayCompanion(PowerCardRef played, GameState& state, GameController& controller) const
{
    Player& morvane = state.MorvanePlayer();
    if (LocationAttachedCard.IsNull())
        co_return;
    // The encounter only leaves the hand here, and the hand is refilled at once. LayOnTrail later
    // puts the same card on the new space, reading it from LocationAttachedCard.
    if (const auto encounter = LocationAttachedCard.As<EncounterCardRef>())
    {
        std::erase(morvane.MorvaneHand().EncounterCards, *encounter);
        co_await morvane.MorvaneHand().ReplenishEncounterCards(state, controller.UIDelegate());
        co_return;
    }

    co_await MorvaneEvents::OnRequestHide();
    PowerCard& power = RequirePowerCard(played.ID, state);
    const LocationCardRef companion = state.LocationCards.RefTo(LocationAttachedCard.ID);
    // A second power card, such as Hide, is taken out of the deck and Morvane stays where he is. A
    // plain location card is only referred to, and he runs to its place.
    if (companion.GetPowerCard(state))
    {
        power.AssociatedLocation = state.LocationCards.Deck.Take(companion);
        MorvaneEvents::OnMorvaneCardPlayed(companion.Data(state), morvane);
        co_return;
    }

    const CVKNode* destination = state.Pathfinding.GetNodeFromMetaData(companion.Data(state).MetaData);
    Require(destination != nullptr, "{} is not on the map", companion.Data(state).Name);
    power.AssociatedLocation = companion;
    co_await DoWolfFormMovement(*destination, state, controller);
}

Task<> MorvaneUsePowerCardAction::DoWolfFormMovement(const CVKNode& toNode, GameState& state,
                                                     GameController& controller) const
{
    Player& morvane = state.MorvanePlayer();
    // Read before the run, because RunAsWolf changes his location and the view has to refresh the
    // place he left.
    const CVKNode& from = morvane.RequireLocation();
    const Path lastLeg = co_await RunAsWolf(toNode, state, controller);
    // A run to the castle heals him from save version 17 on; a version 16 save replays without the
    // gain.
    if (controller.SaveVersion() > 16 && toNode.Data().IsCastleMorvane())
        co_await morvane.IncreaseHealth(GameConfig::MORVANE_HEALTH_INCREASE_AT_CASTLE_MORVANE);

    controller.UIDelegate().UpdateAllPlayersAtLocation(from);
    // Only the final leg enters the statistics: after a landing and a road leg, that is the road
    // leg.
    RecordMovementStats(morvane, lastLeg, state);
}

Task<HideoutPtr> MorvaneUsePowerCardAction::LayOnTrail(PowerCardRef played, GameState& state,
                                                       GameController& controller) const
{
    HideoutPtr space;
    const auto& associated = RequirePowerCard(played.ID, state).AssociatedLocation;
    // A run to a place where he has a lair reuses that lair's space instead of making a second
    // one. Its location card is replaced by the power card, while the space keeps whatever else it
    // holds. FindLair may come back empty, and then a new space is made as usual.
    if (associated && controller.SaveVersion() > 19 && state.Config.AdvancedRules.Lairs)
        space = FindLair(associated->GetCard(state).Metadata(), state);

    if (space)
        space->LocationCardRef = played;
    else
        space =
            std::make_shared<Hideout>(played, LocationAttachedCard.As<EncounterCardRef>().value_or(EncounterCardRef()));

    const HideoutPtr dropped = co_await state.AddHideoutToTrail(space, controller);
    // The pathfinder keeps its own view of the trail, so it has to be refreshed after the trail
    // changes.
    state.ForceUpdateMorvanePathfinderTrail();
    if (controller.SaveVersion() > 9)
    {
        co_await UpdateMorvaneRevealedStateIfRequired(state);
        co_await RevealSpaceToHuntersPresent(state, controller);
        controller.UIDelegate().UpdateAllPlayersAtLocation(state.MorvanePlayer().RequireLocation());
    }
    co_return dropped;
}

void MorvaneUsePowerCardAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequirePowerCard(PowerCardID, state);
    state.RequireNode(FromLocationId);
    state.RequireNode(ToLocationId);
    // Only the kind of companion is checked here. That an encounter is in his hand, or that a
    // place can be reached, is not tested at this point.
    if (!LocationAttachedCard.Is<EncounterCardRef>() && !LocationAttachedCard.Is<LocationCardRef>())
        Fail("{} cannot be played with a power card", LocationAttachedCard.ToString());
    RequireCardOrNull(LocationAttachedCard, state);
}

void MorvaneUsePowerCardAction::Describe(Archive& archive)
{
    MorvaneMoveAction::Describe(archive);
    archive.Member("PowerCardID", PowerCardID);
}

std::string MorvaneUsePowerCardAction::ToString() const
{
    return fmt::format("{}/{}/{}", BaseToString(), PowerCardID, LocationAttachedCard.ToString());
}

std::string MorvaneUsePowerCardAction::ToLongString(const GameState& state) const
{
    const std::string companion = LocationAttachedCard.Is<EncounterCardRef>()
                                      ? CardText(LocationAttachedCard, state, "null (encounter)")
                                      : LocationAttachedCard.ToString();
    return fmt::format("{}/{}/{}", BaseToString(), CardText(LocationCardRef(PowerCardID), state), companion);
}

MorvanePlaceLocationOnWolfFormAction::MorvanePlaceLocationOnWolfFormAction(int nodeId, int wolfFormId)
    : IGameAction(MorvaneSeat), NodeID(nodeId), WolfFormID(wolfFormId)
{}

Task<> MorvanePlaceLocationOnWolfFormAction::Execute(GameState& state, GameController& controller)
{
    PowerCard& wolfForm = RequirePowerCard(WolfFormID, state);
    if (NodeID > 0)
    {
        // The returned leg is dropped: this way of completing the card records no movement
        // statistics and gives no health at the castle.
        co_await RunAsWolf(state.RequireNode(NodeID), state, controller);
        wolfForm.AssociatedLocation = LocationCardRef::FromNodeId(NodeID);
    }
    else
    {
        wolfForm.AssociatedLocation = TakeHideCard(state);
        const CVKNode& here = state.MorvanePlayer().RequireLocation();
        // Hunters already standing with him see the Hide card at once, and the AI is told the
        // place along with the current day.
        if (state.AreAnyHuntersAtLocation(here.MetaData))
        {
            wolfForm.AssociatedLocation->GetCard(state).Reveal();
            state.UpdateLocationRevealedForAI(here.ID, state.Turn.DayNum);
        }
    }
    // Needed on both branches, as either one changes the card's associated location.
    state.ForceUpdateMorvanePathfinderTrail();
}

void MorvanePlaceLocationOnWolfFormAction::Validate(const GameState& state) const
{
    RequireMorvane(PlayerIdx);
    RequirePowerCard(WolfFormID, state);
    if (NodeID > 0)
        RequirePlace(NodeID, state);
}

void MorvanePlaceLocationOnWolfFormAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("NodeID", NodeID);
    archive.Member("WolfFormID", WolfFormID);
}
}
