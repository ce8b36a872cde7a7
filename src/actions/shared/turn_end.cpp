/*
 * Closes a turn action in a fixed order: record it in the state, await the view's completion
 * prompt, then pass the turn if the seat has no action left. The action, state and controller are
 * held by reference across the awaits, so they must outlive the returned task.
 */
#include "actions/shared/turn_end.h"

#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
Task<> FinishTurnAction(const IGameAction& action, GameState& state, GameController& controller,
                        std::function<Task<>(IUIDelegate&)> showCompletion)
{
    // Recorded before the first await, so the prompt and the check after it both meet a state that
    // includes this action.
    state.RecordPlayerAction(action, controller.SaveVersion());
    co_await showCompletion(controller.UIDelegate());
    co_await PassTurnIfFinished(action.PlayerIdx, state, controller);
}

// As above, without a function object: nearly every turn ends here, and wrapping the prompt took an allocation.
Task<> FinishTurnAction(const IGameAction& action, GameState& state, GameController& controller,
                        Task<> (IUIDelegate::*showCompletion)(int))
{
    state.RecordPlayerAction(action, controller.SaveVersion());
    co_await (controller.UIDelegate().*showCompletion)(action.PlayerIdx);
    co_await PassTurnIfFinished(action.PlayerIdx, state, controller);
}

Task<> PassTurnIfFinished(int seat, const GameState& state, GameController& controller)
{
    // This is no coroutine: the check is made when the function is called, not when its task is
    // awaited.
    return state.PlayerFinishedActions(seat) ? controller.UIDelegate().GoToNextPlayer() : Task<>::Completed();
}
}
