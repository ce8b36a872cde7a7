/*
 * Answers questions about a place in the map graph, and turns places, menu entries and journeys
 * into text. The blocker checks take their token lists from the caller, since a node keeps no
 * tokens itself. Localised names go through Data, so they throw for a node without a location,
 * while ToString works there too.
 */
#include "state/map/node.h"

#include "runtime/enum.h"
#include "state/map/base_graph.h"
#include "state/map/tokens.h"
#include "state/sequences.h"

#include <fmt/format.h>

namespace Crovask::Core
{
CVKNode::CVKNode(int id, const LocationData* location)
    : ID(id),
      Name(location ? location->Name : "Nowhere"),
      Position(location ? location->Position : BoardPoint{}),
      MetaData(location)
{}

const LocationData& CVKNode::Data() const
{
    Require(MetaData != nullptr, "Node {} is no place on the map", ID);
    return *MetaData;
}

bool CVKNode::HasBlockerOfType(const NodeTokens& nodeBlockers, TokenType tokenType) const
{
    // Nodes are compared by address, so this must be the very node the token points to; a copy
    // with the same ID finds nothing.
    return std::ranges::any_of(
        nodeBlockers, [&](const auto& token) { return token->Type() == tokenType && &token->BlockedNode() == this; });
}

bool CVKNode::IsFullyBlockedOnConnectionTypesBy(const ConnectionTokens& connectionBlockers,
                                                ConnectionTypes blockableConnectionTypes, const BaseGraph& graph) const
{
    // Ways of other types are passed over, so a node with no connection of the given types counts
    // as fully blocked.
    return std::ranges::all_of(graph.GetAdjacentNodes(*this), [&](const AdjacencyInfo& way) {
        return !blockableConnectionTypes.Contains(way.ConnectionType) ||
               std::ranges::any_of(connectionBlockers,
                                   [&](const auto& token) { return token->Blocks(*way.ConnectionSource); });
    });
}

std::string CVKNode::GetName(const ILocalisationService& localisation, const GameState&) const
{
    return Data().GetLocalisedName(localisation);
}

std::string CVKNode::ToString() const
{
    return fmt::format("{}:{}({})", ID, Name, MetaData ? MetaData->Name : "");
}

std::string AdjacencyChoice::GetName(const ILocalisationService& localisation, const GameState& state) const
{
    return fmt::format("{} via {}", Location->GetName(localisation, state), EnumName(ConnectionType));
}

bool Path::Contains(const CVKNode* node) const
{
    return Core::Contains(Nodes, node);
}

std::string Path::ToString() const
{
    // The length counts nodes: a journey over three places prints 3, though it takes two steps.
    return fmt::format("Nodes: {}\nLength: {}", fmt::join(Select(Nodes, &CVKNode::Name), ", "), Connections());
}
}
