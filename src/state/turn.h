#pragma once

#include "runtime/event.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <string>

namespace Crovask::Core
{
/// The clock. A game begins in the Day phase of day 1, so its first Dawn is that of day 2.
class Turn
{
public:
    enum class TimePhase
    {
        Dawn,
        Day,
        Dusk,
        Night,
        Morvane,
    };

    static constexpr int PhaseCount = 5;
    static constexpr int WEEK_LENGTH = 7;

    /// Listeners to a Dawn still see yesterday's DayNum, and hold the clock until their task ends.
    static inline TaskEvent<TimePhase> OnPhaseChanged;
    static inline Event<TimePhase> OnPhaseEnd;
    static inline Event<int> OnDayChanged;

    explicit Turn(GameState& state) : _state(state) {}

    bool IsDawnPhase() const { return Phase == TimePhase::Dawn; }
    bool IsDayPhase() const { return Phase == TimePhase::Day; }
    bool IsDuskPhase() const { return Phase == TimePhase::Dusk; }
    bool IsNightPhase() const { return Phase == TimePhase::Night; }
    bool IsMorvanePhase() const { return Phase == TimePhase::Morvane; }

    /// Moves on by one phase. Despair rises at the Dawn of each new week.
    Task<> IncrementPhase();
    /// Only announces: the clock stays where it is.
    static void EndPhase(TimePhase phase) { OnPhaseEnd.Raise(phase); }

    static std::string PhaseNameKey(TimePhase phase);
    static std::string ShortDayNameKey(int dayNum);

    TimePhase Phase = TimePhase::Day;
    int DayNum = 1;

private:
    GameState& _state;
};

using TimePhase = Turn::TimePhase;
}
