#include "state/map/base_graph.h"

#include "state/sequences.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace Crovask::Core
{
BaseGraph::BaseGraph(const MapData& map) : _map(map)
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
    _firstWay.assign(_nodes.size() + 1, 0);
    for (const ConnectionData& data : map.Connections)
    {
        const int from = NodeIdOf(data.LocationA);
        const int to = NodeIdOf(data.LocationB);
        Require(from > 0 && to > 0, "A connection of the map \"{}\" leads off it", map.Name);
        _connections.push_back({from, to, data.Type, &data});
        ++_firstWay[from + 1];
        ++_firstWay[to + 1];
    }

    for (std::size_t node = 1; node < _firstWay.size(); ++node)
        _firstWay[node] += _firstWay[node - 1];
    _ways.resize(_firstWay.back());
    // Each node's ways in the order of the connections.
    std::vector<std::size_t> next(_firstWay.begin(), _firstWay.end() - 1);
    for (const CVKConnection& connection : _connections)
    {
        _ways[next[connection.NodeFrom]++] = {&connection, connection.NodeTo, connection.TypeOfConnection};
        _ways[next[connection.NodeTo]++] = {&connection, connection.NodeFrom, connection.TypeOfConnection};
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

std::span<const AdjacencyInfo> BaseGraph::GetAdjacentNodes(const CVKNode& node) const
{
    const auto [first, count] = WaysOutOf(node.ID);
    return std::span(_ways).subspan(first, count);
}

std::pair<std::size_t, std::size_t> BaseGraph::WaysOutOf(int id) const
{
    Require<std::out_of_range>(id >= 0 && id < std::ssize(_nodes), "There is no node {} on the map", id);
    const auto index = static_cast<std::size_t>(id);
    return {_firstWay[index], _firstWay[index + 1] - _firstWay[index]};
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
    const auto [first, count] = WaysOutOf(fromId);
    for (AdjacencyInfo& way : std::span(_ways).subspan(first, count))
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
