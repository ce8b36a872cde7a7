#pragma once

#include "state/map/node.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Crovask::Core
{
/// The map's nodes and connections, and which directions are blocked at the moment. Nothing else ever changes.
class BaseGraph
{
public:
    explicit BaseGraph(const MapData& map);
    BaseGraph(const BaseGraph&) = delete;
    BaseGraph& operator=(const BaseGraph&) = delete;

    const MapData& Map() const { return _map; }
    const std::vector<CVKNode>& GetNodes() const { return _nodes; }
    const std::vector<CVKConnection>& GetAllConnections() const { return _connections; }

    /// Throws for an ID that is not on this map.
    const CVKNode& RequireNode(int id) const;
    /// Null when the location is not on this map. No location gives node 0.
    const CVKNode* GetNodeFromMetaData(const LocationData* location) const;
    /// The places, nearest first. With a type, only the nodes that have such a connection.
    NodeList GetClosestNodes(BoardPoint position, std::optional<ConnectionType> type = {}) const;
    const CVKNode& GetClosestNode(BoardPoint position, std::optional<ConnectionType> type = {}) const;

    /// The ways out of a node, blocked or not, in the map's order of connections.
    std::span<const AdjacencyInfo> GetAdjacentNodes(const CVKNode& node) const;
    std::vector<const CVKConnection*> GetConnections(const CVKNode& node) const;
    /// Null when no connection of exactly this type joins the two.
    const CVKConnection* FindConnection(const CVKNode& first, const CVKNode& second, ConnectionType type) const;

    bool HasConnection(const CVKNode& first, const CVKNode& second) const;
    bool HasConnection(const CVKNode& first, const CVKNode& second, ConnectionType type) const;
    bool HasAnyConnectionByType(const CVKNode& node, ConnectionType type) const;
    bool HasAnyConnectionByTypes(const CVKNode& node, ConnectionTypes types) const;
    bool HasUnblockedConnectionByType(const CVKNode& node, ConnectionType type) const;
    bool HasUnblockedConnectionByTypes(const CVKNode& node, ConnectionTypes types) const;

    bool IsBlocked(const CVKNode& from, const CVKNode& to, ConnectionType type) const;
    /// Closes or opens one direction only. In a game this is the blocking manager's business.
    void ChangeConnectionBlockStatus(int fromId, int toId, ConnectionType type, bool blocked);

private:
    /// Where the node's ways lie in _ways; throws for an ID that is not on this map.
    std::pair<std::size_t, std::size_t> WaysOutOf(int id) const;
    const AdjacencyInfo* FindWay(const CVKNode& from, const CVKNode& to, ConnectionType type) const;
    /// 0 for a location that is not on this map.
    int NodeIdOf(const LocationData* location) const;

    using NodeId = std::pair<const LocationData*, int>;

    const MapData& _map;
    std::vector<CVKNode> _nodes;
    /// Every location's node, sorted by the location's address: looked up whenever a card names a place.
    std::vector<NodeId> _nodeIds;
    std::vector<CVKConnection> _connections;
    /// The ways out of every node, node by node: those of node n start at _firstWay[n] and end at _firstWay[n + 1].
    /// One list rather than one a node, since every game builds its own.
    std::vector<AdjacencyInfo> _ways;
    std::vector<std::size_t> _firstWay;
};
}
