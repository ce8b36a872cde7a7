#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// The whole game: the placements, the rounds, the victory and the request to leave.
Task<> RunGame(GameState& state, GameController& controller);
}
