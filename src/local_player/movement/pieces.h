#pragma once

#include "state/fwd.h"

namespace Crovask::Gameplay
{
/// Fans out the pieces that stand on a location, or centres a lone one.
void SpreadPieces(const Core::CVKNode& location, Core::GameState& state);

/// Returns a piece that has walked ahead of its move to where the game state has it.
void PutPieceBack(Core::Player& player, Core::GameState& state);
}
