#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Fights the combat between the `PlayersInCombat`, from the fog check to Morvane's escape. The combat state is cleared
/// afterwards, unless there were fewer than two of them or the game has ended.
Task<> RunCombat(GameState& state, GameController& controller);
}
