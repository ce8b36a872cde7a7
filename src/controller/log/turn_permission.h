#pragma once

#include "state/fwd.h"

#include <string_view>

namespace Crovask::Core
{
/// Why the rules do not let its seat take this turn action now; empty when they do. Asked of a turn action from any
/// source (this machine's screen or computer, another machine, a saved log) before it is logged or run, in the state
/// in which it would run. The tests are the ones that light the buttons of the action bars.
///
/// Only the stretch and the permission are judged here: what an action names (its seat, its cards, its nodes) is
/// `IGameAction::Validate`'s, and what it does with them its own.
std::string_view TurnRefusal(const IGameAction& action, const GameState& state, const GameController& controller);
}
