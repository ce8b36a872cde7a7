/*
 * Turns the face-up trail, the last psychic bond and the last sighting into a list of nodes, from
 * which one is drawn as the hunter's target. Each trail space adds weighted clues to a
 * `ClueFinder`, and only those that tie for the highest weight go into the draw. The bond and the
 * sighting are looked at only when the trail gives no clue at all. The estimate for searching a
 * hideout feeds the trail weights and can also be asked for by itself.
 */
#include "ai/decisions/belief.h"

#include "ai/chance.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
constexpr int TrailLength = GameConfig::MAX_MORVANE_TRAIL_COUNT;

/// A newer space is a warmer lead.
float WeightForTrailIndex(int index)
{
    // Falls in equal steps as the index grows. With a trail of six, index 0 would weigh 0.996 and
    // index 5 would weigh 0.166.
    return (TrailLength - static_cast<float>(index)) * 0.166F;
}

/// So is a nearer one.
float WeightForReachingLocation(const Player& hunter, const CVKNode& location, const CVKBreadthFirstSearch& pathfinding)
{
    if (!hunter.PathFinder.CanMoveToNode(&location))
        return 0;
    // One connection is taken off, so a node next door counts as no distance and weighs a full 1.
    // From there the weight falls to 0 at the length of the trail. With a length of six, a path of
    // four connections gives 3 steps and a weight of 0.5.
    const int steps = pathfinding.GetShortestPathAnyType(hunter.Location, &location).Connections() - 1;
    return static_cast<float>(std::clamp(steps, 0, TrailLength)) / -TrailLength + 1;
}

/// Gathers one hunter's clues, in the order in which they are found.
class ClueFinder
{
public:
    ClueFinder(const Player& hunter, const GameState& state, const GameController& controller)
        : _hunter(hunter), _state(state), _controller(controller)
    {}

    void AddTrailSpace(int index)
    {
        const Hideout& space = *_state.LocationTrail[static_cast<std::size_t>(index)];
        const CVKNode* location = space.LocationNode();
        if (!location)
            return;

        if (!space.IsLocationCardRevealed())
        {
            // The castle's card has a back of its own.
            if (location->Data().IsCastleMorvane())
                Clues.push_back({location, WeightOf(*location, index)});
        }
        else if (location->IsOcean())
        {
            AddNeighbours(*location, index);
            AddOceanPorts(*location, index);
        }
        else
        {
            // Where the hunter stands himself, the city and its sea routes give no clue, but its
            // road neighbours still do.
            if (location != _hunter.Location)
            {
                AddOceanPorts(*location, index);
                AddCity(space, *location, index);
            }
            AddNeighbours(*location, index);
        }
    }

    /// The cities one road away, unless he is known to have been there already.
    void AddNeighbours(const CVKNode& location, int index)
    {
        std::optional<float> bias;
        for (const AdjacencyInfo& way : _state.Pathfinding.GetAdjacentNodes(location))
        {
            const CVKNode& neighbour = _state.RequireNode(way.ConnectedNodeID);
            if (way.ConnectionType != ConnectionType::Road || neighbour.IsOcean() || IsRevealedHideout(neighbour))
                continue;
            // Worked out once, at the first neighbour that qualifies, because it rests on the
            // trail space and not on the neighbour. Averaging with 0.5 draws it to the middle: a
            // weight of 1 becomes 0.75, and 0.2 becomes 0.35.
            if (!bias)
                bias = (WeightOf(location, index) + 0.5F) * 0.5F;
            Clues.push_back({&neighbour, *bias});
        }
    }

    std::vector<LocationBias> Clues;

private:
    float WeightOf(const CVKNode& location, int index) const
    {
        // The better of the two counts, so an old space close to the hunter can weigh as much as a
        // fresh one far away.
        return std::max(WeightForReachingLocation(_hunter, location, _state.Pathfinding), WeightForTrailIndex(index));
    }

    bool IsRevealedHideout(const CVKNode& node) const
    {
        const HideoutPtr hideout = _state.TryGetHideout(node.MetaData);
        return hideout && hideout->IsLocationCardRevealed();
    }

    /// A city is worth going to for what he left in it, or because he is still there.
    void AddCity(const Hideout& space, const CVKNode& location, int index)
    {
        // With encounters, the clue is the mean of the space's weight and the worth of searching
        // it: 0.8 and 0.9 give 0.85. A worth of 0 gives no clue, even for the newest space.
        // Without encounters, only the newest space counts.
        if (space.HasEncounterCard())
        {
            if (const float worth = HeuristicForSearchingHideout(_hunter, space, _state, _controller); worth > 0)
                Clues.push_back({&location, (WeightOf(location, index) + worth) * 0.5F});
        }
        else if (index == 0)
            Clues.push_back({&location, WeightOf(location, index)});
    }

    /// Follows the voyage that began here, and then the one that ended here.
    void AddOceanPorts(const CVKNode& location, int index)
    {
        // Lower indices are newer, so -1 looks at what came after this space and 1 at what came
        // before. Zero hops must be left out here, since `AddPortsFrom` would then add this node's
        // own neighbours a second time.
        for (const int step : {-1, 1})
            if (const int hops = SeaSpacesBeside(index, step); hops > 0)
                AddPortsFrom(location, index, hops, step);
    }

    int SeaSpacesBeside(int index, int step) const
    {
        int count = 0;
        for (index += step; index >= 0 && index < std::ssize(_state.LocationTrail); index += step, ++count)
        {
            const CVKNode* node = _state.LocationTrail[static_cast<std::size_t>(index)]->LocationNode();
            if (!node || !node->IsOcean())
                break;
        }
        return count;
    }

    // Tries every chain of adjacent sea nodes that is `hops` long, then passes the last node to
    // `AddNeighbours`. The index moves along with each hop, so the clue is weighed by the trail
    // space reached: from index 0 with two sea spaces behind it, that is index 2. Several chains
    // may end at one node and add the same clue again.
    void AddPortsFrom(const CVKNode& node, int index, int hops, int step)
    {
        if (hops == 0)
            return AddNeighbours(node, index);

        for (const AdjacencyInfo& way : _state.Pathfinding.GetAdjacentNodes(node))
            if (const CVKNode& sea = _state.RequireNode(way.ConnectedNodeID); sea.IsOcean())
                AddPortsFrom(sea, index + step, hops - 1, step);
    }

    const Player& _hunter;
    const GameState& _state;
    const GameController& _controller;
};

NodeList StrongestOf(const std::vector<LocationBias>& clues)
{
    // The list must not be empty, which `LikeliestNodes` checks first. A node with several clues
    // of the top weight stays in the result as often, and is the likelier to be drawn.
    const float strongest = MaxT(clues, &LocationBias::Bias).Bias;
    return Select(Where(clues, [&](const LocationBias& clue) { return clue.Bias >= strongest; }),
                  &LocationBias::Location);
}

NodeList SuggestedByBond(const GameState& state)
{
    NodeList region = state.Pathfinding.AllNodesInRegionWithIndex(state.PsychicBondRegionIndex);
    if (state.PsychicBondResult)
        return region;
    // A negative answer is used too: it leaves the land nodes outside the region.
    return Where(state.Pathfinding.GetAllLandNodes(), [&](const CVKNode* node) { return !Contains(region, node); });
}

NodeList AroundSighting(const CVKNode& sighting, const Player& hunter, const GameState& state,
                        const GameController& controller)
{
    ClueFinder finder(hunter, state, controller);
    finder.Clues.push_back({&sighting, state.ConfidenceInLastKnownLocationData()});
    finder.AddNeighbours(sighting, 0);
    // The weights are dropped here, so the sighted node and each neighbour found have the same
    // chance in the draw.
    return Select(finder.Clues, &LocationBias::Location);
}

NodeList LikeliestNodes(const Player& hunter, const GameState& state, const GameController& controller)
{
    if (const auto clues = TrailClues(hunter, state, controller); !clues.empty())
        return StrongestOf(clues);

    const auto isElsewhere = [&](const CVKNode* node) { return node != hunter.Location; };
    const float bond = state.ConfidenceInPsychicBondData();
    const float sighting = state.ConfidenceInLastKnownLocationData();
    // On a tie the sighting wins. If the bond wins but leaves no node besides the hunter's own,
    // the search goes straight to all land nodes and does not turn back to the sighting.
    if (bond > 0 && bond > sighting)
    {
        if (NodeList nodes = Where(SuggestedByBond(state), isElsewhere); !nodes.empty())
            return nodes;
    }
    else if (const CVKNode* lastKnown = state.LastKnownMorvaneLocationNode(); lastKnown && sighting > 0)
        return AroundSighting(*lastKnown, hunter, state, controller);

    return Where(state.Pathfinding.GetAllLandNodes(), isElsewhere);
}
}

std::vector<LocationBias> TrailClues(const Player& hunter, const GameState& state, const GameController& controller)
{
    ClueFinder finder(hunter, state, controller);
    for (int index = 0; index < std::ssize(state.LocationTrail); ++index)
        finder.AddTrailSpace(index);
    // The move is spelled out because a member of a local object would otherwise be copied.
    return std::move(finder.Clues);
}

const CVKNode& DetermineTargetLocation(const Player& hunter, const GameState& state, const GameController& controller)
{
    // `Pick` rejects an empty list, so the last fallback needs a land node other than the hunter's
    // own.
    return *controller.AIChance().Pick(LikeliestNodes(hunter, state, controller));
}

float HeuristicForSearchingHideout(const Player& hunter, const Hideout& hideout, const GameState& state,
                                   const GameController& controller)
{
    const bool isEquipped = std::ranges::any_of(hunter.Hand().ItemCards, [&](ItemCardRef item) {
        return item.IsUsable(hunter, state, controller, ItemPlayTriggers::PreSearch);
    });

    // The mean over all encounters. A face-down card at 0.8 and a revealed vampire at 0.9 make
    // 0.85 when there is neither a rumour token nor a usable item. The item raises only face-down
    // cards, while the token raises vampires as well.
    return Average(hideout.EncounterCards, [&](EncounterCardRef encounter) {
        if (!encounter.GetCard(state).Revealed)
            return isEquipped || hideout.HasRumourToken ? 1.0F : 0.8F;
        if (encounter.GetVampireCard(state))
            return hideout.HasRumourToken ? 1.0F : 0.9F;
        return encounter.Data(state).HeuristicForClearingEncounter({hunter.Seat}, encounter, state);
    });
}
}
