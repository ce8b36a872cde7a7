#pragma once

#include "state/map/node.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Crovask::Core
{
/// What never changes of a map's graph: its nodes, its connections and the ways out of each node, all of them open.
/// It is the same for every game on the map, so the games share it, on whatever thread. The map must outlive it.
struct MapLayout
{
    explicit MapLayout(const MapData& map);
    MapLayout(const MapLayout&) = delete;
    MapLayout& operator=(const MapLayout&) = delete;

    /// 0 for a location that is not on this map.
    int NodeIdOf(const LocationData* location) const;

    using NodeId = std::pair<const LocationData*, int>;

    const MapData& Map;
    std::vector<CVKNode> Nodes;
    /// Every location's node, sorted by the location's address: looked up whenever a card names a place.
    std::vector<NodeId> NodeIds;
    std::vector<CVKConnection> Connections;
    /// The ways out of every node, node by node: those of node n start at FirstWay[n] and end at FirstWay[n + 1].
    std::vector<AdjacencyInfo> Ways;
    std::vector<std::size_t> FirstWay;
    /// Each node's region, the first of the map's that lists its location, or null: every move asks for two.
    std::vector<const RegionData*> RegionOfNode;
};

/// The map's nodes and connections, and which directions are blocked at the moment. Nothing else ever changes.
class BaseGraph
{
public:
    /// With a layout of its own.
    explicit BaseGraph(const MapData& map);
    explicit BaseGraph(std::shared_ptr<const MapLayout> layout);
    BaseGraph(const BaseGraph&) = delete;
    BaseGraph& operator=(const BaseGraph&) = delete;

    const MapData& Map() const { return _layout->Map; }
    const std::vector<CVKNode>& GetNodes() const { return _layout->Nodes; }
    const std::vector<CVKConnection>& GetAllConnections() const { return _layout->Connections; }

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

protected:
    const MapLayout& Layout() const { return *_layout; }

private:
    const AdjacencyInfo* FindWay(const CVKNode& from, const CVKNode& to, ConnectionType type) const;
    /// Where the node's ways lie in _ways; throws for an ID that is not on this map.
    std::pair<std::size_t, std::size_t> WaysOutOf(int id) const;

    std::shared_ptr<const MapLayout> _layout;
    /// The layout's ways, with this game's blocks.
    std::vector<AdjacencyInfo> _ways;
};
}
