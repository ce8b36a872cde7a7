#pragma once

#include "state/fwd.h"
#include "state/localisation.h"
#include "state/map/map_data.h"
#include "state/map/token_type.h"

#include <string>
#include <vector>

namespace Crovask::Core
{
/// A place in the map graph. Node 0 has no location: it stands for nowhere.
class CVKNode final : public ILocalisedObject
{
public:
    CVKNode(int id, const LocationData* location);

    /// MetaData, for a node that must be somewhere.
    const LocationData& Data() const;
    bool IsLand() const { return MetaData && MetaData->IsLand(); }
    bool IsOcean() const { return MetaData && MetaData->IsOcean(); }

    bool HasBlockerOfType(const NodeTokens& nodeBlockers, TokenType tokenType) const;
    /// Whether the given tokens already sit on each of this node's connections of the given types.
    bool IsFullyBlockedOnConnectionTypesBy(const ConnectionTokens& connectionBlockers,
                                           ConnectionTypes blockableConnectionTypes, const BaseGraph& graph) const;

    std::string GetName(const ILocalisationService& localisation, const GameState& state) const override;
    std::string ToString() const;

    /// The position in the graph's list of nodes. Actions name places by it.
    int ID;
    std::string Name;
    BoardPoint Position;
    const LocationData* MetaData;
};

class CVKConnection
{
public:
    /// Whether it runs between the two nodes, in either direction.
    bool Joins(int oneId, int otherId) const
    {
        return (NodeFrom == oneId && NodeTo == otherId) || (NodeFrom == otherId && NodeTo == oneId);
    }

    int NodeFrom;
    int NodeTo;
    ConnectionType TypeOfConnection;
    const ConnectionData* Data;
};

/// One direction of a connection, as seen from the node it leaves.
struct AdjacencyInfo
{
    const CVKConnection* ConnectionSource;
    int ConnectedNodeID;
    Core::ConnectionType ConnectionType;
    bool Blocked = false;
};

/// A place to go and the way to get there, as an entry of a menu.
class AdjacencyChoice final : public ILocalisedObject
{
public:
    AdjacencyChoice(const CVKNode& location, Core::ConnectionType type) : Location(&location), ConnectionType(type) {}

    std::string GetName(const ILocalisationService& localisation, const GameState& state) const override;

    const CVKNode* Location;
    Core::ConnectionType ConnectionType;
};

/// The nodes of a journey, both ends included. It is empty when there is no way.
struct Path
{
    NodeList Nodes;

    bool IsEmpty() const { return Nodes.empty(); }
    /// The measure the rules use for distance: it counts nodes, so it is one more than the steps, and 0 for no way.
    int Connections() const { return static_cast<int>(Nodes.size()); }
    bool Contains(const CVKNode* node) const;
    std::string ToString() const;
};

/// The nodes within reach, and the connection by which each was first reached.
struct NodeAndConnectionInfo
{
    NodeList Nodes;
    std::vector<const CVKConnection*> Connections;
};
}
