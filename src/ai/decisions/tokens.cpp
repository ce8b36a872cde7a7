/*
 * Decides where a computer seat puts a token and which one it takes away. Tokens come in two
 * sorts, on a node or on a connection, and both methods ask the token which it is, since each sort
 * has its own reply action. Every pick is drawn from the controller's AIChance.
 */
#include "actions/tokens/token_actions.h"
#include "actions/tokens/token_room.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
/// The ways out of a node that a token of this kind could close, and that none closes yet.
std::vector<AdjacencyInfo> OpenRoutes(const CVKNode& node, const CVKConnectionBlocker& kind, const GameState& state)
{
    // The blockers checked are of every kind, so a way already closed by a different type of token
    // is left out too.
    return Where(state.Pathfinding.GetAdjacentNodes(node), [&](const AdjacencyInfo& way) {
        return kind.BlockableConnectionTypes().Contains(way.ConnectionType) &&
               std::ranges::none_of(state.BlockingManager.ConnectionBlockers(),
                                    [&](const auto& token) { return token->Blocks(*way.ConnectionSource); });
    });
}
}

Task<> AIDelegate::ChoosePlaceToken(int seat, TokenType tokenType, const NodeList& filteredNodes, int tokenOnNodeCount,
                                    GameState& state, GameController& controller)
{
    const IToken& kind = TokenTemplate(tokenType);
    IChance& chance = controller.AIChance();
    // The pick is dereferenced at once, so filteredNodes must hold at least one node with room for
    // this token.
    const CVKNode& node = *chance.Pick(
        Where(filteredNodes, [&](const CVKNode* candidate) { return HasRoomForToken(kind, *candidate, state); }));

    const CVKConnectionBlocker* routeToken = kind.AsConnectionBlocker();
    if (!routeToken)
        return Answer(controller, PlaceNodeTokenAction(seat, node.ID, tokenType, tokenOnNodeCount));

    // The node is drawn first and the way out second, so a node with many open ways is no likelier
    // than a node with one.
    const AdjacencyInfo route = chance.Pick(OpenRoutes(node, *routeToken, state));
    return Answer(controller,
                  PlaceConnectionTokenAction(seat, node.ID, route.ConnectedNodeID, route.ConnectionType, tokenType));
}

Task<> AIDelegate::ChooseRemoveToken(int seat, TokenType tokenType, const std::vector<TokenPtr>& tokens,
                                     GameController& controller)
{
    const TokenPtr token = controller.AIChance().Pick(tokens);
    // The replies below name tokenType, not the token's own type, so a mismatch has to stop here.
    Require<std::out_of_range>(token->Type() == tokenType, "Unknown TokenType in ChooseRemoveToken");

    if (const CVKNodeBlocker* onNode = token->AsNodeBlocker())
        return Answer(controller, RemoveNodeTokenAction(seat, tokenType, onNode->BlockedNode().ID));

    // A token that is not on a node is taken to be on a connection, which the reply identifies by
    // its type and two ends.
    const CVKConnection& route = token->AsConnectionBlocker()->BlockedConnection();
    return Answer(controller,
                  RemoveConnectionTokenAction(seat, tokenType, route.TypeOfConnection, route.NodeFrom, route.NodeTo));
}
}
