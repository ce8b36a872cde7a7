#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Closes Dawn and Dusk: takes off the map, newest first, the tokens that are due, and has Morvane pick one of each
/// kind that goes one at a time.
Task<> CheckTokensToRemove(GameState& state, GameController& controller);

/// Has the seat take one of the tokens off the map. They are all of one type, and there is at least one.
Task<> AskToRemoveToken(int seat, std::vector<TokenPtr> tokens, GameController& controller);
}
