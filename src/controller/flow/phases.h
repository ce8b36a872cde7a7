#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

// What happens within each phase. The clock is the round's business.

namespace Crovask::Core
{
Task<> MoveAnyDefeatedHuntersToHospital(GameState& state);

/// Events in play, a card window, the combat at Morvane's location, and the removal of tokens.
Task<> RunDawnPhase(GameState& state, GameController& controller);
Task<> RunDuskPhase(GameState& state, GameController& controller);

/// The hunters act until all have finished and the marker that says so has been logged.
Task<> RunDayPhase(GameState& state, GameController& controller);
Task<> RunNightPhase(GameState& state, GameController& controller);

/// Morvane acts until he passes; a card window follows.
Task<> RunMorvanePhase(GameState& state, GameController& controller);
}
