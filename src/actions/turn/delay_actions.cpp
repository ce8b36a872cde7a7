/*
 * Sets or clears a hunter's delayed flag in the state before the UI hears of it; only the recovery
 * then goes through FinishTurnAction.
 */
#include "actions/turn/delay_actions.h"

#include "actions/shared/turn_end.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
Task<> BecomeDelayedAction::Execute(GameState& state, GameController& controller)
{
    if (PlayerIdx == NoSeat)
        co_return;
    state.HunterAt(PlayerIdx).SetDelayed(true);
    co_await controller.UIDelegate().RunBecomeDelayedDialog(PlayerIdx);
}

void BecomeDelayedAction::Validate(const GameState& state) const
{
    // A declined delay carries NoSeat, which names no hunter, so the lookup is skipped here just
    // as Execute skips its work.
    if (PlayerIdx != NoSeat)
        state.HunterAt(PlayerIdx);
}

Task<> BecomeUndelayedAction::Execute(GameState& state, GameController& controller)
{
    state.HunterAt(PlayerIdx).SetDelayed(false);
    co_await FinishTurnAction(*this, state, controller, &IUIDelegate::UndelayActionComplete);
}

void BecomeUndelayedAction::Validate(const GameState& state) const
{
    state.HunterAt(PlayerIdx);
}
}
