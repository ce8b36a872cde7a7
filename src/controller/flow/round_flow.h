#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Walks the clock from where it stands to the end of Morvane's phase, or to the end of the game.
Task<> RunRound(GameState& state, GameController& controller);
}
