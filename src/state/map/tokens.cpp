/*
 * Holds the rules that set the kinds of token apart: where one may be placed, in which phase it
 * may be removed, and how many fog tokens a place takes. A new token has no place yet, and
 * BlockedNode and BlockedConnection throw until its private node or routes are filled in, to which
 * CVKBlockingManager has access as a friend. The placement tests read only the node and the graph,
 * so a shared template can answer them.
 */
#include "state/map/tokens.h"

#include "state/game_state.h"
#include "state/map/vertex_path.h"
#include "state/sequences.h"

namespace Crovask::Core
{
IToken::NodeTest IToken::IsPlaceable(const BaseGraph& graph) const
{
    return [this, &graph](const CVKNode& node) { return IsPlaceableOn(node, graph); };
}

const CVKNode& CVKNodeBlocker::BlockedNode() const
{
    Require(_blockedNode != nullptr, "The token is not on the board");
    return *_blockedNode;
}

std::string CVKNodeBlocker::GetName(const ILocalisationService&, const GameState&) const
{
    return fmt::format("{} token on {}", EnumName(Type()), BlockedNode().Name);
}

const CVKConnection& CVKConnectionBlocker::BlockedConnection() const
{
    // The check must come before front(), which is undefined on an empty list.
    Require(!BlockedRoutes().empty(), "The token is not on the board");
    return *BlockedRoutes().front().RouteConnection;
}

bool CVKConnectionBlocker::Blocks(const CVKConnection& connection) const
{
    // This goes by identity: a second connection between the same two nodes is not blocked by this
    // token. The overload below goes by type and end nodes instead, in either direction.
    return &BlockedConnection() == &connection;
}

bool CVKConnectionBlocker::Blocks(const CVKNode& from, const CVKNode& to, ConnectionType type) const
{
    return BlockedConnection().TypeOfConnection == type && BlockedConnection().Joins(from.ID, to.ID);
}

bool CVKConnectionBlocker::IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const
{
    // One connection of a blockable type is enough here; whether it already carries a token is not
    // looked at.
    return node.IsLand() && graph.HasAnyConnectionByTypes(node, BlockableConnectionTypes());
}

BoardPoint CVKConnectionBlocker::Position() const
{
    return VertexPath::Along(*BlockedConnection().Data).GetMidpoint();
}

std::string CVKConnectionBlocker::GetName(const ILocalisationService& localisation, const GameState&) const
{
    const ConnectionData& connection = *BlockedConnection().Data;
    return fmt::format("{} token on {} from {} to {}", EnumName(Type()), EnumName(connection.Type),
                       connection.LocationA->GetLocalisedName(localisation),
                       connection.LocationB->GetLocalisedName(localisation));
}

bool FogToken::CanBeRemoved(const GameState& state) const
{
    return state.Turn.IsDuskPhase();
}

bool FogToken::IsPlaceableOn(const CVKNode& node, const BaseGraph&) const
{
    return node.IsLand();
}

int FogToken::GetDefaultAmountOfTokensToPlace(const CVKNode& node) const
{
    // A port takes two tokens, other places one. Data throws for the node that stands for nowhere.
    return node.Data().HasPort ? 2 : 1;
}

bool ConsecratedGroundToken::IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const
{
    // IsLand is false without a location, so the list of exceptions is never searched for a null
    // pointer.
    return node.IsLand() && !Contains(graph.Map().ConsecratedGroundExceptions, node.MetaData);
}

bool RoadblockToken::CanBeRemoved(const GameState& state) const
{
    return state.Turn.IsDuskPhase();
}

ConnectionTypes RoadblockToken::BlockableConnectionTypes() const
{
    return {ConnectionType::Road, ConnectionType::RailWhite, ConnectionType::RailYellow};
}

bool StormToken::CanBeRemoved(const GameState& state) const
{
    return state.Turn.IsDuskPhase();
}

bool StormToken::IsPlaceableOn(const CVKNode& node, const BaseGraph&) const
{
    return node.IsOcean();
}

bool HeavenlyHostToken::CanBeRemoved(const GameState& state) const
{
    return state.Turn.IsDawnPhase();
}

bool HeavenlyHostToken::IsPlaceableOn(const CVKNode& node, const BaseGraph& graph) const
{
    return node.IsLand() && !Contains(graph.Map().HeavenlyHostExceptions, node.MetaData);
}

TokenPtr MakeToken(TokenType type)
{
    // A new kind needs a case here and an entry in the array of TokenTemplate, or one of the two
    // will refuse it.
    switch (type)
    {
    case TokenType::Fog: return std::make_shared<FogToken>();
    case TokenType::Consecrated: return std::make_shared<ConsecratedGroundToken>();
    case TokenType::Roadblock: return std::make_shared<RoadblockToken>();
    case TokenType::Storm: return std::make_shared<StormToken>();
    case TokenType::HeavenlyHost: return std::make_shared<HeavenlyHostToken>();
    case TokenType::None: break;
    }
    // None ends up here, and so does a number outside the enumeration.
    Fail("There is no token of type {}", ToNumber(type));
}

const IToken& TokenTemplate(TokenType type)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. These tokens are shared and must never be put on the board.
    static const std::array templates{MakeToken(TokenType::Fog), MakeToken(TokenType::Consecrated),
                                      MakeToken(TokenType::Roadblock), MakeToken(TokenType::Storm),
                                      MakeToken(TokenType::HeavenlyHost)};
    // The projection calls the virtual Type through each pointer, so a token is found by its kind
    // and the order of the array does not matter.
    const auto found = std::ranges::find(templates, type, &IToken::Type);
    Require(found != templates.end(), "There is no token of type {}", ToNumber(type));
    return **found;
}
}
