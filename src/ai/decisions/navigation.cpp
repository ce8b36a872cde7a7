/*
 * Finds where a piece can go and picks among those nodes, then builds the matching move. Reachable
 * nodes come from a path search run under the blockers of the player concerned, and the pickers
 * filter them again by what the piece may enter. Ties go to the earlier node, so the order of the
 * lists matters to the result. The move builders reset the piece first and then read its start
 * from the path finder.
 */
#include "ai/decisions/navigation.h"

#include "actions/morvane/morvane_move_action.h"
#include "actions/movement/move_action.h"
#include "ai/ai_delegate.h"
#include "runtime/log.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <limits>

namespace Crovask::Core::AI
{
namespace
{
// The root is left out, so a gap of 3 by 4 gives 25, not 5. Means of this measure therefore favour
// a node with one very distant neighbour.
float SquaredDistance(const CVKNode& one, const CVKNode& other)
{
    const BoardPoint gap = one.Position - other.Position;
    return gap.X * gap.X + gap.Y * gap.Y;
}

int CostOf(const Path& path)
{
    // Each ocean node in the path adds one to its steps: three connections with two ocean nodes
    // cost 5.
    return path.Connections() + static_cast<int>(std::ranges::count_if(path.Nodes, &CVKNode::IsOcean));
}

/// The best candidate so far by one measure of its way to the target.
struct BestWay
{
    void Consider(const CVKNode* node, const Path& way, int measure)
    {
        // Strictly less, so on a tie the earlier candidate stays.
        if (measure < Measure)
            *this = {node, way, measure};
    }

    // Stays null until a candidate is considered, which is how an empty search shows in the
    // result.
    const CVKNode* Node = nullptr;
    Path Way;
    int Measure = std::numeric_limits<int>::max();
};
}

NodeList ReachableNodes(const Player& player, int maxMoves, ConnectionType type, const GameState& state)
{
    // The search depends on the blockers, so they have to be set for this player just before it;
    // otherwise it would run with those applied for someone else.
    state.BlockingManager.ApplyBlockersForPlayer(player);
    NodeList nodes = state.Pathfinding.GetTraversableGoalNodes(player.PathFinder.GetNode(), maxMoves, type);
    // A node the search can reach may still be closed to the piece as a place to stop. Erasing
    // keeps the order, so the nearest remain in front.
    std::erase_if(nodes, [&](const CVKNode* node) { return !player.PathFinder.CanMoveToNode(node); });
    return nodes;
}

NodeList HunterNodes(const GameState& state)
{
    NodeList nodes;
    for (const Player& hunter : state.Hunters())
        if (hunter.Location)
            nodes.push_back(hunter.Location);
    return nodes;
}

NodeList MorvaneBuildPossibleNodes(ConnectionType connectionType, int maxMoves, bool unoccupied, const GameState& state)
{
    NodeList nodes;
    // Each type is searched on its own, so no route mixes road and sea, and a node reached both
    // ways is listed twice. Any type other than these two or their combination gives an empty
    // list.
    for (const ConnectionType type : {ConnectionType::Road, ConnectionType::Sea})
        if (connectionType == type || connectionType == AIDelegate::RoadAndSea)
            std::ranges::copy(ReachableNodes(state.MorvanePlayer(), maxMoves, type, state), std::back_inserter(nodes));

    if (unoccupied)
        std::erase_if(nodes, [hunters = HunterNodes(state)](const CVKNode* node) { return Contains(hunters, node); });
    return nodes;
}

const CVKNode* GetFurthestNodeAway(const NodeList& nodes, const NodeList& avoided, const Follower& piece)
{
    const NodeList open = Where(nodes, [&](const CVKNode* node) { return piece.CanMoveToNode(node); });
    const NodeList clear = Where(open, [&](const CVKNode* node) { return !Contains(avoided, node); });
    // Only avoided nodes are left, or none: the first open one is taken, without comparing
    // distances.
    if (clear.empty())
        return open.empty() ? nullptr : open.front();

    // Squares let a far hunter outweigh a near one: distances 1 and 7 give a mean of 25, while 4
    // and 4 give only 16, so the first node wins although a hunter stands next to it.
    return MaxT(clear, [&](const CVKNode* node) {
        return Average(avoided, [&](const CVKNode* other) { return SquaredDistance(*node, *other); });
    });
}

const CVKNode* GetNearestNodeToTarget(const NodeList& nodes, const NodeList& targets, const Follower& piece,
                                      const CVKBreadthFirstSearch& pathfinding, bool useLeastExpensivePath)
{
    BestWay closest;
    BestWay cheapest;
    for (const CVKNode* node : nodes)
    {
        if (!piece.CanMoveToNode(node))
            continue;
        // A node that is itself a target cannot be beaten, so it ends the search whatever was
        // found before.
        if (Contains(targets, node))
            return node;

        for (const CVKNode* target : targets)
        {
            // Cost is measured on the path with the fewest steps; a longer but cheaper route
            // between the same two nodes is not looked for. Between candidates the measures can
            // disagree: 3 steps with two ocean nodes cost 5 and are closest, while 4 steps over
            // land cost 4 and are cheapest.
            const Path way = pathfinding.GetShortestPathAnyType(target, node);
            cheapest.Consider(node, way, CostOf(way));
            closest.Consider(node, way, way.Connections());
        }
    }

    // Both records see the same candidates, so they are null together and the paths are printed
    // only when they exist. The level is checked first to spare building the strings.
    if (closest.Node != cheapest.Node && Log::IsHeard(Log::Level::Info))
        Log::Info("Found a cheaper closest node than would have previously - {} rather than {}",
                  cheapest.Way.ToString(), closest.Way.ToString());
    return useLeastExpensivePath ? cheapest.Node : closest.Node;
}

const CVKNode* NearestNode(const NodeList& nodes, const CVKNode& target, const Player& player, const GameState& state)
{
    return GetNearestNodeToTarget(nodes, {&target}, player.PathFinder, state.Pathfinding, !IsTutorial(state));
}

ActionPtr HunterMoveTo(const CVKNode& destination, Player& hunter, bool recordAction)
{
    hunter.ResetPositionAndScale();
    const CVKNode& start = *hunter.PathFinder.GetNode();
    if (start.IsOcean() || destination.IsOcean())
        return std::make_shared<MoveBySea>(hunter.Seat, start.ID, destination.ID, recordAction);
    return std::make_shared<MoveByRoad>(hunter.Seat, start.ID, destination.ID, recordAction);
}

ActionPtr MorvaneMoveTo(const CVKNode& destination, std::optional<CardRef> attachedCard, bool recordAction,
                        GameState& state)
{
    Player& morvane = state.MorvanePlayer();
    morvane.ResetPositionAndScale();
    const CVKNode& start = *morvane.PathFinder.GetNode();
    // This comes first because a move that ends at sea takes no card, wherever it starts.
    if (destination.IsOcean())
        return std::make_shared<MorvaneMoveBySea>(MorvaneSeat, start.ID, destination.ID, recordAction);

    // The card was passed by value, so dropping it here does not change the caller's.
    if (state.AreAnyHuntersAtLocation(destination.MetaData))
        attachedCard.reset();
    // Coming ashore is still a move by sea, but it ends on land and so may lay a card.
    if (start.IsOcean())
        return std::make_shared<MorvaneMoveBySea>(MorvaneSeat, start.ID, destination.ID, attachedCard, recordAction);
    return std::make_shared<MorvaneMoveByRoad>(MorvaneSeat, start.ID, destination.ID, attachedCard, recordAction);
}

bool IsTutorial(const GameState& state)
{
    return state.Config.GameType == GameConfig::eGameType::Tutorial;
}

NodeList StartingCities(const GameState& state)
{
    // Both sides start from this list; hunters and Morvane each narrow it further by their own
    // rules.
    return Where(state.Pathfinding.GetAllLandNodes(),
                 [](const CVKNode* node) { return !node->Data().IsCastleMorvane(); });
}
}
