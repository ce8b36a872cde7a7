#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Closes Dawn and Dusk: takes off the map, newest first, the tokens that are due, and has Morvane pick one of each
/// kind that goes one at a time.
Task<> CheckTokensToRemove(GameState& state, GameController& controller);
}
