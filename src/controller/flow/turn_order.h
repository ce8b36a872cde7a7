#pragma once

#include "state/fwd.h"

namespace Crovask::Core
{
/// Whose turn it is. The hunters act in seat order; under "Speedy Telegraph" the seat that the view has selected goes
/// first, and the seats of this machine before the others.
int GetNextPlayerIdx(const GameState& state, const GameController& controller);
Player& GetNextPlayer(GameState& state, const GameController& controller);
}
