/*
 * Brings the drawn pieces into line with the game state: putting one back ends by spreading all
 * that stand at its location.
 */
#include "local_player/movement/pieces.h"

#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

void SpreadPieces(const CVKNode& location, GameState& state)
{
    PlayerList standing;
    for (Player& player : state.Players)
    {
        // Morvane at sea is left out of the count, so two hunters there are spread as two, with no
        // gap to betray him.
        const bool isHiddenAtSea = player.IsMorvane() && location.IsOcean();
        if (player.Location == &location && !player.InHospital && !player.IsDefeated() && !isHiddenAtSea)
            standing.push_back(&player);
    }

    const int count = static_cast<int>(standing.size());
    if (count == 1)
        standing.front()->ResetPositionAndScale();
    for (int index = 0; count > 1 && index < count; ++index)
        standing[index]->UpdatePositionAndScaleForIndexAtLocaton(index, count);
}

void PutPieceBack(Player& player, GameState& state)
{
    // A piece without a location has not been placed, so there is nowhere to return it.
    if (!player.Location)
        return;
    player.PathFinder.SetNode(player.Location);
    player.ResetPositionAndScale();
    SpreadPieces(*player.Location, state);
}
}
