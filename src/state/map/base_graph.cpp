#include "state/map/base_graph.h"

#include "state/sequences.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Crovask::Core
{
BaseGraph::BaseGraph(const MapData& map) : _map(map), _adjacencyList(map.Locations.size() + 1)
{
    // Every game builds its own graph, so the building takes one sorted look-up table and no growing lists.
    _nodes.reserve(map.Locations.size() + 1);
    _nodes.emplace_back(0, nullptr);
    _nodeIds.reserve(map.Locations.size());
    for (const LocationData* location : map.Locations)
    {
        const int id = static_cast<int>(_nodes.size());
        _nodes.emplace_back(id, location);
        _nodeIds.emplace_back(location, id);
    }
    // Sorted by node as well, a location listed twice keeps its first node.
    std::ranges::sort(_nodeIds);

    _connections.reserve(map.Connections.size());
    std::vector<int> ways(_nodes.size());
    for (const ConnectionData& data : map.Connections)
    {
        const int from = NodeIdOf(data.LocationA);
        const int to = NodeIdOf(data.LocationB);
        Require(from > 0 && to > 0, "A connection of the map \"{}\" leads off it", map.Name);
        _connections.push_back({from, to, data.Type, &data});
        ++ways[from];
        ++ways[to];
    }

    for (std::size_t node = 0; node < _nodes.size(); ++node)
        _adjacencyList[node].reserve(ways[node]);
    for (const CVKConnection& connection : _connections)
    {
        _adjacencyList[connection.NodeFrom].push_back({&connection, connection.NodeTo, connection.TypeOfConnection});
        _adjacencyList[connection.NodeTo].push_back({&connection, connection.NodeFrom, connection.TypeOfConnection});
    }
}

const CVKNode& BaseGraph::RequireNode(int id) const
{
    Require<std::out_of_range>(id >= 0 && id < std::ssize(_nodes), "There is no node {} on the map", id);
    return _nodes[id];
}

int BaseGraph::NodeIdOf(const LocationData* location) const
{
    const auto found = std::ranges::lower_bound(_nodeIds, location, std::less{}, &NodeId::first);
    return found != _nodeIds.end() && found->first == location ? found->second : 0;
}

const CVKNode* BaseGraph::GetNodeFromMetaData(const LocationData* location) const
{
    if (!location)
        return &_nodes.front();
    const int id = NodeIdOf(location);
    return id == 0 ? nullptr : &_nodes[static_cast<std::size_t>(id)];
}

NodeList BaseGraph::GetClosestNodes(BoardPoint position, std::optional<ConnectionType> type) const
{
    NodeList nodes;
    for (const CVKNode& node : _nodes)
    {
        if (node.MetaData && (!type || HasAnyConnectionByType(node, *type)))
            nodes.push_back(&node);
    }
    std::ranges::sort(nodes, {},
                      [=](const CVKNode* node) { return std::pair(Distance(position, node->Position), node->ID); });
    return nodes;
}

const CVKNode& BaseGraph::GetClosestNode(BoardPoint position, std::optional<ConnectionType> type) const
{
    const NodeList nodes = GetClosestNodes(position, type);
    Require<std::out_of_range>(!nodes.empty(), "The map has no such node");
    return *nodes.front();
}

const std::vector<AdjacencyInfo>& BaseGraph::GetAdjacentNodes(const CVKNode& node) const
{
    return _adjacencyList.at(node.ID);
}

std::vector<const CVKConnection*> BaseGraph::GetConnections(const CVKNode& node) const
{
    return Select(GetAdjacentNodes(node), &AdjacencyInfo::ConnectionSource);
}

const CVKConnection* BaseGraph::FindConnection(const CVKNode& first, const CVKNode& second, ConnectionType type) const
{
    const AdjacencyInfo* way = FindWay(first, second, type);
    return way ? way->ConnectionSource : nullptr;
}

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

bool BaseGraph::IsBlocked(const CVKNode& from, const CVKNode& to, ConnectionType type) const
{
    const AdjacencyInfo* way = FindWay(from, to, type);
    return way && way->Blocked;
}

void BaseGraph::ChangeConnectionBlockStatus(int fromId, int toId, ConnectionType type, bool blocked)
{
    for (AdjacencyInfo& way : _adjacencyList.at(fromId))
    {
        if (way.ConnectedNodeID == toId && way.ConnectionType == type)
            way.Blocked = blocked;
    }
}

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
