/*
 * Builds a map's graph once, then answers questions about it for a single game. The layout numbers
 * the places, ties the connections to those numbers and packs the ways out of all nodes into one
 * array. A graph copies that array and changes only the Blocked marks in its copy, so games that
 * share a layout do not affect each other. Each connection yields two ways, one per direction,
 * which can be blocked separately. Queries about a node read its slice of the array, found by
 * WaysOutOf.
 */
#include "state/map/base_graph.h"

#include "state/sequences.h"

#include <algorithm>
#include <functional>
#include <ranges>
#include <utility>

namespace Crovask::Core
{
MapLayout::MapLayout(const MapData& map) : Map(map)
{
    Nodes.reserve(map.Locations.size() + 1);
    // Node 0 has no location. Places therefore start at 1, which leaves 0 free for NodeIdOf to
    // mean "not found".
    Nodes.emplace_back(0, nullptr);
    NodeIds.reserve(map.Locations.size());
    for (const LocationData* location : map.Locations)
    {
        const int id = static_cast<int>(Nodes.size());
        Nodes.emplace_back(id, location);
        NodeIds.emplace_back(location, id);
    }
    // Sorted by node as well, a location listed twice keeps its first node.
    std::ranges::sort(NodeIds);

    Connections.reserve(map.Connections.size());
    // One entry more than there are nodes, so that the end of the last node's ways can be read
    // like the others.
    FirstWay.assign(Nodes.size() + 1, 0);
    for (const ConnectionData& data : map.Connections)
    {
        const int from = NodeIdOf(data.LocationA);
        const int to = NodeIdOf(data.LocationB);
        // NodeIdOf gives 0 for a place it does not know, and a way stored under node 0 would
        // belong to no place.
        Require(from > 0 && to > 0, "A connection of the map \"{}\" leads off it", map.Name);
        Connections.push_back({from, to, data.Type, &data});
        // Counts each node's ways one slot further on, so that the sums below turn the counts into
        // starting points.
        ++FirstWay[from + 1];
        ++FirstWay[to + 1];
    }

    // With three places and connections 1-2 and 1-3, the counts 0,0,2,1,1 become 0,0,2,3,4: node 1
    // owns ways 0 and 1, node 2 owns way 2, node 3 owns way 3, and node 0 has none.
    for (std::size_t node = 1; node < FirstWay.size(); ++node)
        FirstWay[node] += FirstWay[node - 1];
    Ways.resize(FirstWay.back());
    // Each node's ways in the order of the connections.
    std::vector<std::size_t> next(FirstWay.begin(), FirstWay.end() - 1);
    // The copied starts serve as write positions and move on with each way, while FirstWay itself
    // stays intact. Connections is complete by now, so the addresses stored in the ways remain
    // valid.
    for (const CVKConnection& connection : Connections)
    {
        Ways[next[connection.NodeFrom]++] = {&connection, connection.NodeTo, connection.TypeOfConnection};
        Ways[next[connection.NodeTo]++] = {&connection, connection.NodeFrom, connection.TypeOfConnection};
    }

    // A location's region is the first of the map's that lists it, so the last one written wins.
    RegionOfNode.assign(Nodes.size(), nullptr);
    for (const RegionData* region : std::views::reverse(map.Regions))
    {
        for (const LocationData* location : region->LocationsInRegion)
        {
            // A region may list a place that is not on this map. Without the test its region would
            // be written to node 0, whose entry has to stay null.
            if (const int id = NodeIdOf(location); id > 0)
                RegionOfNode[id] = region;
        }
    }
    // A location listed twice has a node for each listing.
    for (const CVKNode& node : Nodes)
        RegionOfNode[node.ID] = RegionOfNode[NodeIdOf(node.MetaData)];
}

// A binary search, so it works only once NodeIds is sorted. Among equal locations it lands on the
// lowest node number.
int MapLayout::NodeIdOf(const LocationData* location) const
{
    const auto found = std::ranges::lower_bound(NodeIds, location, std::less{}, &NodeId::first);
    return found != NodeIds.end() && found->first == location ? found->second : 0;
}

BaseGraph::BaseGraph(const MapData& map) : BaseGraph(std::make_shared<const MapLayout>(map)) {}

// The layout member is declared before the ways, so it is already set when the ways are copied
// from it.
BaseGraph::BaseGraph(std::shared_ptr<const MapLayout> layout) : _layout(std::move(layout)), _ways(_layout->Ways) {}

const CVKNode& BaseGraph::RequireNode(int id) const
{
    // Node 0 passes this check, although it is no place.
    Require<std::out_of_range>(id >= 0 && id < std::ssize(GetNodes()), "There is no node {} on the map", id);
    return GetNodes()[static_cast<std::size_t>(id)];
}

const CVKNode* BaseGraph::GetNodeFromMetaData(const LocationData* location) const
{
    if (!location)
        return &GetNodes().front();
    const int id = _layout->NodeIdOf(location);
    return id == 0 ? nullptr : &GetNodes()[static_cast<std::size_t>(id)];
}

NodeList BaseGraph::GetClosestNodes(BoardPoint position, std::optional<ConnectionType> type) const
{
    NodeList nodes;
    for (const CVKNode& node : GetNodes())
    {
        // Node 0 is left out for having no location. A blocked way still counts as a connection of
        // the type.
        if (node.MetaData && (!type || HasAnyConnectionByType(node, *type)))
            nodes.push_back(&node);
    }
    // Equal distances are ordered by node ID, so the result does not depend on how the sort treats
    // ties.
    std::ranges::sort(nodes, {},
                      [=](const CVKNode* node) { return std::pair(Distance(position, node->Position), node->ID); });
    return nodes;
}

const CVKNode& BaseGraph::GetClosestNode(BoardPoint position, std::optional<ConnectionType> type) const
{
    const NodeList nodes = GetClosestNodes(position, type);
    // Reached when no place has a connection of the requested type, or the map has no places.
    Require<std::out_of_range>(!nodes.empty(), "The map has no such node");
    return *nodes.front();
}

// The span looks into this graph's own ways: it must not outlive the graph, and it shows blocks
// changed after the call.
std::span<const AdjacencyInfo> BaseGraph::GetAdjacentNodes(const CVKNode& node) const
{
    const auto [first, count] = WaysOutOf(node.ID);
    return std::span(_ways).subspan(first, count);
}

std::pair<std::size_t, std::size_t> BaseGraph::WaysOutOf(int id) const
{
    Require<std::out_of_range>(id >= 0 && id < std::ssize(GetNodes()), "There is no node {} on the map", id);
    const std::vector<std::size_t>& firstWay = _layout->FirstWay;
    const auto index = static_cast<std::size_t>(id);
    // Gives the start and the count, not the end. With starts 0,0,2,3,4, node 1 gives 0 and 2.
    return {firstWay[index], firstWay[index + 1] - firstWay[index]};
}

std::vector<const CVKConnection*> BaseGraph::GetConnections(const CVKNode& node) const
{
    // Two places joined by connections of two types give two entries, one for each.
    return Select(GetAdjacentNodes(node), &AdjacencyInfo::ConnectionSource);
}

const CVKConnection* BaseGraph::FindConnection(const CVKNode& first, const CVKNode& second, ConnectionType type) const
{
    const AdjacencyInfo* way = FindWay(first, second, type);
    return way ? way->ConnectionSource : nullptr;
}

// Counts a connection of whatever type, blocked or open.
bool BaseGraph::HasConnection(const CVKNode& first, const CVKNode& second) const
{
    return std::ranges::count(GetAdjacentNodes(first), second.ID, &AdjacencyInfo::ConnectedNodeID) > 0;
}

bool BaseGraph::HasConnection(const CVKNode& first, const CVKNode& second, ConnectionType type) const
{
    return FindWay(first, second, type) != nullptr;
}

bool BaseGraph::HasAnyConnectionByType(const CVKNode& node, ConnectionType type) const
{
    return HasAnyConnectionByTypes(node, {type});
}

bool BaseGraph::HasAnyConnectionByTypes(const CVKNode& node, ConnectionTypes types) const
{
    return std::ranges::any_of(GetAdjacentNodes(node),
                               [=](const AdjacencyInfo& way) { return types.Contains(way.ConnectionType); });
}

bool BaseGraph::HasUnblockedConnectionByType(const CVKNode& node, ConnectionType type) const
{
    return HasUnblockedConnectionByTypes(node, {type});
}

bool BaseGraph::HasUnblockedConnectionByTypes(const CVKNode& node, ConnectionTypes types) const
{
    return std::ranges::any_of(GetAdjacentNodes(node), [=](const AdjacencyInfo& way) {
        return !way.Blocked && types.Contains(way.ConnectionType);
    });
}

// False also when no such way exists, so it does not by itself mean that the route can be
// travelled.
bool BaseGraph::IsBlocked(const CVKNode& from, const CVKNode& to, ConnectionType type) const
{
    const AdjacencyInfo* way = FindWay(from, to, type);
    return way && way->Blocked;
}

void BaseGraph::ChangeConnectionBlockStatus(int fromId, int toId, ConnectionType type, bool blocked)
{
    const auto [first, count] = WaysOutOf(fromId);
    for (AdjacencyInfo& way : std::span(_ways).subspan(first, count))
    {
        // The opposite direction is a way of the other node and stays as it was. An unknown target
        // or type changes nothing, while an unknown start throws in WaysOutOf.
        if (way.ConnectedNodeID == toId && way.ConnectionType == type)
            way.Blocked = blocked;
    }
}

// Looks only at the ways out of the first node, so the direction matters for the Blocked mark.
// Both directions lead to the same connection.
const AdjacencyInfo* BaseGraph::FindWay(const CVKNode& from, const CVKNode& to, ConnectionType type) const
{
    for (const AdjacencyInfo& way : GetAdjacentNodes(from))
    {
        if (way.ConnectedNodeID == to.ID && way.ConnectionType == type)
            return &way;
    }
    return nullptr;
}
}
