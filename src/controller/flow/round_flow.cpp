/*
 * Drives the round as a loop over the clock: each pass reads the phase and hands it to its
 * handler. The handler runs the phase, brings the view up to date and steps the clock itself, so
 * the next pass finds the phase that follows. The record of played actions is cleared and a
 * finished replay handed over between phases, not within them.
 */
#include "controller/flow/round_flow.h"

#include "controller/flow/phases.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
/// A game that ends at Dawn or Dusk leaves the clock there. The record of played actions is not cleared after them, so
/// a card that cost an action in their window counts against the phase that follows.
Task<> CloseTwilight(GameState& state, GameController& controller)
{
    co_await controller.UIDelegate().UpdateInfluenceIfRequired(true);
    if (controller.EndGameCriteriaMet())
        co_return;
    // The clock steps before the handover, so a replay that runs out here goes live already
    // standing in the next phase.
    co_await state.Turn.IncrementPhase();
    co_await controller.Pipeline().HandOverIfDue();
}

// Without `advanceClock` the phase stays but its record of played actions is still emptied, which
// gives a second turn in the same phase a fresh start.
Task<> CloseTurns(bool advanceClock, GameState& state, GameController& controller)
{
    if (advanceClock)
        co_await state.Turn.IncrementPhase();
    state.CurrentPhasePlayedActions.Clear();
    co_await controller.Pipeline().HandOverIfDue();
}

Task<> Dawn(GameState& state, GameController& controller)
{
    if (state.IsDarknessReturns())
    {
        co_await controller.UIDelegate().UpdateDayOfWeek();
        co_await state.Turn.IncrementPhase();
        co_return;
    }
    // Left unawaited for now, so that the day of the week is updated without waiting for the phase
    // display. Both must be done before any hunter is moved.
    Task<> phaseShown = controller.UIDelegate().UpdatePhase(true);
    co_await controller.UIDelegate().UpdateDayOfWeek();
    co_await phaseShown;
    co_await MoveAnyDefeatedHuntersToHospital(state);
    co_await RunDawnPhase(state, controller);
    co_await CloseTwilight(state, controller);
}

Task<> Dusk(GameState& state, GameController& controller)
{
    co_await controller.UIDelegate().UpdatePhase(true);
    co_await RunDuskPhase(state, controller);
    co_await CloseTwilight(state, controller);
}

Task<> DayOrNight(GameState& state, GameController& controller)
{
    const bool isDay = state.Turn.IsDayPhase();
    if (isDay && state.IsDarknessReturns())
    {
        co_await state.Turn.IncrementPhase();
        state.CurrentPhasePlayedActions.Clear();
        co_return;
    }
    co_await controller.UIDelegate().UpdatePhase(true);
    co_await (isDay ? RunDayPhase(state, controller) : RunNightPhase(state, controller));
    co_await controller.UIDelegate().UpdateInfluenceIfRequired(true);
    co_await CloseTurns(true, state, controller);
}

Task<> MorvaneActs(GameState& state, GameController& controller)
{
    co_await controller.UIDelegate().UpdatePhase(true);
    co_await RunMorvanePhase(state, controller);
    co_await controller.UIDelegate().UpdateInfluenceIfRequired(true);
}

Task<> MorvanePhases(GameState& state, GameController& controller)
{
    co_await MorvaneActs(state, controller);
    // The flag is read after Morvane has acted, so a change during his turn counts. With it set,
    // this call keeps the clock still and the one after his second turn makes the single step;
    // otherwise the step is made here.
    co_await CloseTurns(!state.IsUnearthlySwiftness(), state, controller);
    if (controller.EndGameCriteriaMet() || !state.IsUnearthlySwiftness())
        co_return;
    co_await controller.PauseOrExitIfRequired();
    co_await MorvaneActs(state, controller);
    co_await CloseTurns(true, state, controller);
}
}

Task<> RunRound(GameState& state, GameController& controller)
{
    do
    {
        co_await controller.PauseOrExitIfRequired();
        switch (state.Turn.Phase)
        {
        case TimePhase::Dawn: co_await Dawn(state, controller); break;
        case TimePhase::Dusk: co_await Dusk(state, controller); break;
        case TimePhase::Day:
        case TimePhase::Night: co_await DayOrNight(state, controller); break;
        case TimePhase::Morvane: co_await MorvanePhases(state, controller); co_return;
        }
    } while (!controller.EndGameCriteriaMet());
}
}
