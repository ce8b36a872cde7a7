#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

#include <functional>

namespace Crovask::Core::GameActions
{
/// Ends a hunter's turn action: records it for the phase, shows its completion, and passes the turn if it was his last.
Task<> FinishTurnAction(const IGameAction& action, GameState& state, GameController& controller,
                        std::function<Task<>(IUIDelegate&)> showCompletion);

/// The same, for a completion that takes nothing but the seat.
Task<> FinishTurnAction(const IGameAction& action, GameState& state, GameController& controller,
                        Task<> (IUIDelegate::*showCompletion)(int));

/// Moves the view on to the next seat once this one has no action left.
Task<> PassTurnIfFinished(int seat, const GameState& state, GameController& controller);
}
