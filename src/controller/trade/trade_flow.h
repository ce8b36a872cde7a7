#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Negotiates a trade that the tradee has agreed to, from the trader's first proposal to the closing marker.
Task<> StartTrade(int traderIdx, int tradeeIdx, bool tradeEventCards, GameState& state, GameController& controller);
}
