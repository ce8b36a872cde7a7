/*
 * Lays and lifts tokens on locations and on the connections between them. Validate checks the IDs
 * and that the token type suits the place; Execute looks the same IDs up again and changes the
 * board through the state's BlockingManager, testing there whether a token of the type is already
 * in the way. The two connection actions share their route checks, their archive fields and the
 * predicate that recognises a token. Laying a holy token on a hideout also reveals what is there.
 */
#include "actions/tokens/token_actions.h"

#include "actions/shared/checks.h"
#include "runtime/archive.h"
#include "runtime/enum.h"
#include "runtime/error.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
namespace
{
/// Far more than any card lays, and few enough that a forged count cannot flood the board.
constexpr int MostTokensAtOnce = 16;

// Doubles as a check: the conversion gives null for a type that is no location token, and the
// action then fails here. Validate calls it for that alone, Execute for the template it returns.
const CVKNodeBlocker& NodeTokenTemplate(TokenType type)
{
    const CVKNodeBlocker* token = TokenTemplate(type).AsNodeBlocker();
    Require(token != nullptr, "A {} token does not go on a location", EnumName(type));
    return *token;
}

// The counterpart for connections; a type that belongs on locations gives null and is refused.
const CVKConnectionBlocker& ConnectionTokenTemplate(TokenType type)
{
    const CVKConnectionBlocker* token = TokenTemplate(type).AsConnectionBlocker();
    Require(token != nullptr, "A {} token does not go on a connection", EnumName(type));
    return *token;
}

// Reveals the location card first and the encounter cards after it, leaving alone whatever is face
// up already. The caller must have ruled out a null hideout.
Task<> Expose(HideoutPtr space, GameState& state, GameController& controller)
{
    if (!space->IsLocationCardRevealed())
        co_await space->RevealLocationCard(controller);
    // Loops over a copy, so the space's own list may change while its cards are revealed without
    // upsetting the loop.
    for (const EncounterCardRef card : std::vector(space->EncounterCards))
    {
        if (!card.GetCard(state).Revealed)
            space->RevealEncounterCard(card);
    }
}

// Placing and removing a connection token name the route and the token alike.

template <class Action>
auto IsNamedBy(const Action& action, const GameState& state)
{
    // The lambda refers to the action and the state, so it must not outlive either. The type is
    // compared first, which spares the node lookups for tokens of other types.
    return [&](const auto& token) {
        return token->Type() == action.TokenType &&
               token->Blocks(state.RequireNode(action.NodeFromID), state.RequireNode(action.NodeToID),
                             action.TypeOfConnection);
    };
}

template <class Action>
void ValidateRoute(const Action& action, const GameState& state)
{
    // The result is dropped: the lookup serves as the check on the seat, just as the template
    // lookup at the end serves as the check on the token type.
    state.PlayerAt(action.PlayerIdx);
    RequireNodes({action.NodeFromID, action.NodeToID}, state);
    RequireConnectionType(action.TypeOfConnection);
    ConnectionTokenTemplate(action.TokenType);
}

template <class Action>
void DescribeRoute(Action& action, Archive& archive)
{
    // The qualified name calls the base version directly. A plain action.Describe would land in
    // the override, which calls this function again without end.
    action.IGameAction::Describe(archive);
    archive.Member("NodeFromID", action.NodeFromID);
    archive.Member("NodeToID", action.NodeToID);
    archive.Member("TypeOfConnection", action.TypeOfConnection);
    archive.Member("TokenType", action.TokenType);
}
}

PlaceNodeTokenAction::PlaceNodeTokenAction(int playerIdx, int nodeId, Core::TokenType token, int tokenCount)
    : IGameAction(playerIdx), NodeID(nodeId), TokenType(token), TokenCount(tokenCount)
{}

Task<> PlaceNodeTokenAction::Execute(GameState& state, GameController& controller)
{
    const CVKNode& node = state.RequireNode(NodeID);
    const CVKNodeBlocker& kind = NodeTokenTemplate(TokenType);
    // The larger of the two amounts counts: 0 asked with a default of 2 lays 2, and 3 asked with a
    // default of 1 lays 3. It is worked out once, before the first token is down, so the tokens
    // being laid cannot alter it.
    for (int left = std::max(TokenCount, kind.GetDefaultAmountOfTokensToPlace(node)); left > 0; --left)
    {
        // Only fog piles up.
        Require(TokenType == TokenType::Fog || !node.HasBlockerOfType(state.BlockingManager.NodeBlockers(), TokenType),
                "Location {} already has a {} token on", node.Name, EnumName(TokenType));
        state.BlockingManager.PlaceNodeBlocker(kind, node, state.PlayerAt(PlayerIdx));
    }

    const bool isHoly = TokenType == TokenType::HeavenlyHost || TokenType == TokenType::Consecrated;
    // Comes after the loop, so the tokens are down before anything is revealed. A location without
    // a hideout gives null here, and nothing more happens.
    if (const HideoutPtr space = state.TryGetHideout(node.MetaData); space && isHoly)
        co_await Expose(space, state, controller);
}

void PlaceNodeTokenAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequirePlace(NodeID, state);
    NodeTokenTemplate(TokenType);
    // An upper bound is enough: for zero or a negative count, Execute takes the token's default
    // amount instead.
    Require(TokenCount <= MostTokensAtOnce, "{} tokens are too many to place at once", TokenCount);
}

void PlaceNodeTokenAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("NodeID", NodeID);
    archive.Member("TokenType", TokenType);
    archive.Member("TokenCount", TokenCount);
}

PlaceConnectionTokenAction::PlaceConnectionTokenAction(int playerIdx, int nodeFromId, int nodeToId,
                                                       ConnectionType typeOfConnection, Core::TokenType tokenType)
    : IGameAction(playerIdx),
      NodeFromID(nodeFromId),
      NodeToID(nodeToId),
      TypeOfConnection(typeOfConnection),
      TokenType(tokenType)
{}

Task<> PlaceConnectionTokenAction::Execute(GameState& state, GameController&)
{
    const CVKNode& from = state.RequireNode(NodeFromID);
    const CVKNode& to = state.RequireNode(NodeToID);
    const CVKConnectionBlocker& kind = ConnectionTokenTemplate(TokenType);
    // The amount comes from the token kind for this very route and not from the action. An amount
    // of 0 lays nothing and is no failure.
    for (int left = kind.GetAmountOfTokens(from, to, TypeOfConnection); left > 0; --left)
    {
        Require(std::ranges::none_of(state.BlockingManager.ConnectionBlockers(), IsNamedBy(*this, state)),
                "{} between {} and {} already has a {} token on", EnumName(TypeOfConnection), from.Name, to.Name,
                EnumName(TokenType));
        state.BlockingManager.PlaceConnectionBlocker(kind, from, to, TypeOfConnection, state.PlayerAt(PlayerIdx));
    }
    // Nothing is awaited in this function; the co_return is what makes it a coroutine and so
    // provides its Task.
    co_return;
}

void PlaceConnectionTokenAction::Validate(const GameState& state) const
{
    ValidateRoute(*this, state);
}

void PlaceConnectionTokenAction::Describe(Archive& archive)
{
    DescribeRoute(*this, archive);
}

RemoveNodeTokenAction::RemoveNodeTokenAction(int playerIdx, Core::TokenType tokenType, int nodeId)
    : IGameAction(playerIdx), TokenType(tokenType), NodeId(nodeId)
{}

Task<> RemoveNodeTokenAction::Execute(GameState& state, GameController&)
{
    // Compares node IDs and needs no node lookup. Several fog tokens can match on one location;
    // one of them is lifted and the others stay.
    const auto isNamed = [&](const auto& token) {
        return token->Type() == TokenType && token->BlockedNode().ID == NodeId;
    };
    state.BlockingManager.Remove(First(state.BlockingManager.NodeBlockers(), isNamed));
    co_return;
}

void RemoveNodeTokenAction::Validate(const GameState& state) const
{
    state.PlayerAt(PlayerIdx);
    RequirePlace(NodeId, state);
    NodeTokenTemplate(TokenType);
}

void RemoveNodeTokenAction::Describe(Archive& archive)
{
    IGameAction::Describe(archive);
    archive.Member("TokenType", TokenType);
    // Spelled NodeId, where the placing action has NodeID. The name goes into the archive, so
    // evening out the two would change what is archived.
    archive.Member("NodeId", NodeId);
}

RemoveConnectionTokenAction::RemoveConnectionTokenAction(int playerIdx, Core::TokenType tokenType,
                                                         ConnectionType typeOfConnection, int nodeFromId, int nodeToId)
    : IGameAction(playerIdx),
      NodeFromID(nodeFromId),
      NodeToID(nodeToId),
      TypeOfConnection(typeOfConnection),
      TokenType(tokenType)
{}

Task<> RemoveConnectionTokenAction::Execute(GameState& state, GameController&)
{
    // Uses the same predicate as the placing action, so what can be lifted from a route is exactly
    // what would stop another token of the type from being laid there.
    state.BlockingManager.Remove(First(state.BlockingManager.ConnectionBlockers(), IsNamedBy(*this, state)));
    co_return;
}

void RemoveConnectionTokenAction::Validate(const GameState& state) const
{
    ValidateRoute(*this, state);
}

void RemoveConnectionTokenAction::Describe(Archive& archive)
{
    DescribeRoute(*this, archive);
}
}
