#pragma once

#include "state/map/node.h"

#include <optional>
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
    const std::vector<AdjacencyInfo>& GetAdjacentNodes(const CVKNode& node) const;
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
    const AdjacencyInfo* FindWay(const CVKNode& from, const CVKNode& to, ConnectionType type) const;
    /// 0 for a location that is not on this map.
    int NodeIdOf(const LocationData* location) const;

    using NodeId = std::pair<const LocationData*, int>;

    const MapData& _map;
    std::vector<CVKNode> _nodes;
    /// Every location's node, sorted by the location's address: looked up whenever a card names a place.
    std::vector<NodeId> _nodeIds;
    std::vector<CVKConnection> _connections;
    std::vector<std::vector<AdjacencyInfo>> _adjacencyList;
};
}
