/*
 * Steps the clock, with day count and weekly despair following Dawn's listeners, and builds text
 * keys.
 */
#include "state/turn.h"

#include "state/game_state.h"

namespace Crovask::Core
{
Task<> Turn::IncrementPhase()
{
    Phase = static_cast<TimePhase>((ToNumber(Phase) + 1) % PhaseCount);
    co_await OnPhaseChanged.Raise(Phase);
    if (!IsDawnPhase())
        co_return;

    ++DayNum;
    OnDayChanged.Raise(DayNum);
    // Day 8 gives 7 % 7 = 0, the first rise in a game begun on day 1.
    if ((DayNum - 1) % WEEK_LENGTH == 0)
        co_await _state.IncreaseDespair(1);
}

std::string Turn::PhaseNameKey(TimePhase phase)
{
    return fmt::format("phase_{}", EnumName(phase));
}

std::string Turn::ShortDayNameKey(int dayNum)
{
    return fmt::format("day_short_{}", (dayNum - 1) % WEEK_LENGTH);
}
}
