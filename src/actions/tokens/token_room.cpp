/*
 * Answers whether a token could be laid, without changing the state. For location tokens it
 * applies the same rule on duplicates that PlaceNodeTokenAction enforces, so the two must be
 * changed together.
 */
#include "actions/tokens/token_room.h"

#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
bool HasRoomForToken(const IToken& kind, const CVKNode& node, const GameState& state)
{
    const CVKBlockingManager& board = state.BlockingManager;
    if (!kind.IsPlaceableOn(node, state.Pathfinding))
        return false;
    // A route token is judged by the connections it is able to block: there is room until all of
    // those at this node are blocked.
    if (const CVKConnectionBlocker* routeToken = kind.AsConnectionBlocker())
        return !node.IsFullyBlockedOnConnectionTypesBy(board.ConnectionBlockers(),
                                                       routeToken->BlockableConnectionTypes(), state.Pathfinding);
    // Only fog piles up.
    return kind.Type() == TokenType::Fog || !node.HasBlockerOfType(board.NodeBlockers(), kind.Type());
}
}
