/*
 * Keeps the tokens that close routes and carries their effect into the graph's blocked marks. A
 * placed token is listed by kind and by its owner's seat, and counts as applied at once.
 * ApplyBlockersForPlayer later chooses which tokens apply, depending on the side of the player it
 * is given. The applied flags live in the tokens and the marks in the graph, so the two agree only
 * while changes to either pass through this class.
 */
#include "state/map/blocking_manager.h"

#include "state/map/base_graph.h"
#include "state/players/player.h"

namespace Crovask::Core
{
namespace
{
std::vector<BlockedRoute> FindBlockableRoutes(const CVKNode& node, bool blockOutgoing, const BaseGraph& graph)
{
    std::vector<BlockedRoute> routes;
    for (const AdjacencyInfo& way : graph.GetAdjacentNodes(node))
    {
        // A route's directions are those of its connection, which may start or end here.
        const bool startsHere = way.ConnectionSource->NodeFrom == node.ID;
        // The fields are the connection, Incoming and Outgoing, and the direction into the node is
        // closed in either case. For a connection from 3 to 5 with the token on 5 and
        // blockOutgoing false, only Outgoing is set, which closes 3 to 5 and leaves 5 to 3 open.
        routes.push_back({way.ConnectionSource, startsHere || blockOutgoing, !startsHere || blockOutgoing});
    }
    return routes;
}
}

const std::vector<TokenPtr>& CVKBlockingManager::PlacedBlockers(int ownerSeat) const
{
    return _placedBlockers.at(ownerSeat);
}

TokenPtr CVKBlockingManager::PlaceNodeBlocker(const IToken& kind, const CVKNode& location, const Player& owner)
{
    Require(kind.AsNodeBlocker() != nullptr, "A {} token cannot stand on a location", EnumName(kind.Type()));
    Require(location.MetaData != nullptr, "A token cannot stand on node {}", location.ID);

    // The kind passed in is only a pattern: a new token of its type is made. The cast relies on
    // the first check above.
    const auto token = std::static_pointer_cast<CVKNodeBlocker>(MakeToken(kind.Type()));
    token->_blockedNode = &location;
    token->_blockedRoutes = FindBlockableRoutes(location, token->BlockOutgoing(), _graph);
    _nodeBlockers.push_back(token);
    Place(token, owner);
    return token;
}

TokenPtr CVKBlockingManager::PlaceConnectionBlocker(const IToken& kind, const CVKNode& from, const CVKNode& to,
                                                    ConnectionType type, const Player& owner)
{
    Require(kind.AsConnectionBlocker() != nullptr, "A {} token cannot stand on a connection", EnumName(kind.Type()));
    const CVKConnection* connection = _graph.FindConnection(from, to, type);
    Require(connection != nullptr, "No {} connection joins {} and {}", EnumName(type), from.Name, to.Name);

    const auto token = std::static_pointer_cast<CVKConnectionBlocker>(MakeToken(kind.Type()));
    // Both directions are closed, so it makes no difference which end the caller names first.
    token->_blockedRoutes = {{.RouteConnection = connection, .Incoming = true, .Outgoing = true}};
    _connectionBlockers.push_back(token);
    Place(token, owner);
    return token;
}

// Taken by value on purpose of lifetime: the caller may pass an element of the very lists erased
// from here, and the token must last until the event.
void CVKBlockingManager::Remove(TokenPtr token)
{
    Require(token != nullptr, "There is no token to remove");
    std::erase(_nodeBlockers, token);
    std::erase(_connectionBlockers, token);
    for (std::vector<TokenPtr>& owned : _placedBlockers)
        std::erase(owned, token);

    // The token is off the lists before its routes open, so the closing pass cannot close them
    // again on its behalf. If two tokens close 3 to 5, removing one opens it briefly and the other
    // closes it again.
    token->_applied = false;
    SetRoutesBlocked(*token, false);
    CloseAppliedRoutes();
    TokenRemoved.Raise(token);
}

void CVKBlockingManager::ApplyBlockersForPlayer(const Player& player) const
{
    bool changed = false;
    for (int owner = 0; owner < SeatCount; ++owner)
    {
        // For Morvane the hunters' tokens apply, and for a hunter only Morvane's do. A hunter is
        // thus not held up by another hunter's token.
        const bool isOpponent = (owner == MorvaneSeat) != player.IsMorvane();
        for (const TokenPtr& token : _placedBlockers[owner])
        {
            // Stores the new flag and compares the old one. Asking again for the same side finds
            // nothing to change and raises no event.
            if (std::exchange(token->_applied, isOpponent) == isOpponent)
                continue;
            SetRoutesBlocked(*token, isOpponent);
            changed = true;
        }
    }
    if (changed)
        CloseAppliedRoutes();
}

void CVKBlockingManager::CalculateHash(Hasher& hasher) const
{
    for (int owner = 0; owner < SeatCount; ++owner)
    {
        // The seat is added even when it has no tokens, which ties the tokens that follow to their
        // owner. They are hashed in the order they were placed, without the applied flag.
        hasher.Add(owner);
        for (const TokenPtr& token : _placedBlockers[owner])
        {
            hasher.Add(ToNumber(token->Type()));
            if (const CVKConnectionBlocker* onConnection = token->AsConnectionBlocker())
                hasher.Add({onConnection->BlockedConnection().NodeFrom, onConnection->BlockedConnection().NodeTo});
            else
                hasher.Add(token->AsNodeBlocker()->BlockedNode().ID);
        }
    }
}

void CVKBlockingManager::Place(const TokenPtr& token, const Player& owner)
{
    _placedBlockers[owner.Seat].push_back(token);
    // The token must be listed and flagged first, because the closing pass finds it through both.
    // OnBlockerChanged is raised before TokenPlaced.
    token->_applied = true;
    CloseAppliedRoutes();
    TokenPlaced.Raise(token);
}

void CVKBlockingManager::SetRoutesBlocked(const IToken& token, bool blocked) const
{
    for (const BlockedRoute& route : token.BlockedRoutes())
    {
        // Outgoing and Incoming follow the connection's own direction, not the token's position:
        // for a connection from 3 to 5, Outgoing sets 3 to 5 and Incoming sets 5 to 3.
        const auto& [from, to, type, data] = *route.RouteConnection;
        if (route.Outgoing)
            _graph.ChangeConnectionBlockStatus(from, to, type, blocked);
        if (route.Incoming)
            _graph.ChangeConnectionBlockStatus(to, from, type, blocked);
    }
}

/// Ends every change: opening one token's routes may have opened a direction that another still closes.
void CVKBlockingManager::CloseAppliedRoutes() const
{
    for (const std::vector<TokenPtr>& owned : _placedBlockers)
    {
        for (const TokenPtr& token : owned)
        {
            // This pass only closes, so the order of the tokens does not matter and closing a
            // direction twice does no harm.
            if (token->_applied)
                SetRoutesBlocked(*token, true);
        }
    }
    OnBlockerChanged.Raise();
}
}
