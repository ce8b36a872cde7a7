/*
 * Turns the location filters of a card into the map nodes they accept. Each filter type answers on
 * its own, either by testing all nodes or by asking the pathfinding from the start node, and
 * `GetFilteredNodes` strings the answers together in the order of the filters. Blockers have to be
 * set for the placing player before the first filter runs.
 */
#include "cards/location_filters.h"

#include "state/game_state.h"

namespace Crovask::Core::Cards
{
namespace
{
NodeList NodesWhere(const CVKBreadthFirstSearch& pathfinding, auto accepts)
{
    // Keeps the order in which the pathfinding lists its nodes, and holds pointers to them rather
    // than copies.
    NodeList nodes;
    for (const CVKNode& node : pathfinding.GetNodes())
        if (accepts(node))
            nodes.push_back(&node);
    return nodes;
}

void Append(NodeList& nodes, const NodeList& more)
{
    // `more` must be another list than `nodes`: a vector cannot insert a range of its own
    // elements.
    nodes.insert(nodes.end(), more.begin(), more.end());
}

struct AnyLocationFilter final : ILocationFilter
{
    NodeList GetFilteredNodes(const CVKNode&, const CVKBreadthFirstSearch& pathfinding) const override
    {
        return NodesWhere(pathfinding, [](const CVKNode&) { return true; });
    }
};

struct SeaNodeLocationFilter final : ILocationFilter
{
    NodeList GetFilteredNodes(const CVKNode&, const CVKBreadthFirstSearch& pathfinding) const override
    {
        return NodesWhere(pathfinding, [](const CVKNode& node) { return node.IsOcean(); });
    }
};

struct NodesInRegionFilter final : ILocationFilter
{
    NodeList GetFilteredNodes(const CVKNode& startNode, const CVKBreadthFirstSearch& pathfinding) const override
    {
        // A start node outside any region gives null, and so an empty list.
        const RegionData* region = pathfinding.GetRegionContainingNode(startNode.MetaData);
        return region ? pathfinding.AllNodesInRegion(*region) : NodeList();
    }
};

struct LocationDistanceSpacesAwayFilter final : ILocationFilter
{
    int DistanceAway = 0;
    std::vector<ConnectionType> ConnectionTypes;

    NodeList GetFilteredNodes(const CVKNode& startNode, const CVKBreadthFirstSearch& pathfinding) const override
    {
        NodeList nodes;
        // One search for each connection type, all with the same distance. A node found by rail
        // and again by road would be listed twice, and with no types the result is empty.
        for (const ConnectionType type : ConnectionTypes)
            Append(nodes, pathfinding.GetTraversableGoalNodes(&startNode, DistanceAway, type));
        return nodes;
    }

    void Describe(Archive& archive) override
    {
        archive.Member("DistanceAway", DistanceAway);
        archive.Member("ConnectionTypes", ConnectionTypes);
    }
};
}

const TypeTable& ILocationFilter::Types()
{
    static const TypeTable types = [] {
        TypeTable table;
        table.AddByClassName<AnyLocationFilter, SeaNodeLocationFilter, NodesInRegionFilter,
                             LocationDistanceSpacesAwayFilter>();
        return table;
    }();
    return types;
}

NodeList GetFilteredNodes(const LocationFilterList& filters, const CVKNode& startNode, const Player& placer,
                          const GameState& state)
{
    // Whoever asked the map last differs from machine to machine, so the point of view is set here.
    state.BlockingManager.ApplyBlockersForPlayer(placer);
    // Filters add to one another and do not narrow the result: one that finds 3 nodes and one that
    // finds 2 give 5 entries. No filters give none.
    NodeList nodes;
    for (const auto& filter : filters)
        Append(nodes, filter->GetFilteredNodes(startNode, state.Pathfinding));
    return nodes;
}
}
