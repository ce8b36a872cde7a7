#pragma once

#include "runtime/task.h"
#include "runtime/task_scope.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace Crovask
{
using Seconds = std::chrono::duration<double>;

/// Resumes waiting tasks, on one thread, in frames and on a clock of its own that are stepped from outside: by a timer
/// in the game, in a tight loop by tests and tools.
///
/// The scheduler made last is the current one. Tasks started outside any `TaskScope` are cancelled with it.
class Scheduler
{
public:
    static constexpr Seconds DefaultFrameTime{1.0 / 60.0};

    Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    static Scheduler& Current();

    Seconds Now() const { return _now; }
    Seconds DeltaTime() const { return _deltaTime; }
    std::uint64_t Frame() const { return _frame; }

    /// One whole frame: the four stages below, in order.
    void Step(Seconds deltaTime = DefaultFrameTime);

    /// Steps until the condition holds; false when it still does not after `maxFrames`.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 100'000);

    /// Steps until the task is done and gives its result; fails when it is still waiting after `maxFrames`.
    template <class T>
    T RunToEnd(Task<T> task, int maxFrames = 100'000)
    {
        RunUntil([&] { return task.IsDone(); }, maxFrames);
        return task.Result();
    }

    /// For a host that must unwind the tasks outside any scope before it frees what they use.
    void CancelUnscopedTasks() { _rootScope.Cancel(); }

    // The stages, for a host that does work of its own between them.
    void BeginFrame(Seconds deltaTime);
    void ResumeFrameWaits();
    void ResumeQueued();
    void ResumeEndOfFrameWaits();

    /// Hands over waits that have ended. They resume in the next queued stage, or later in the one that is running.
    void Queue(Detail::WaitList& waits) { _queued.TakeAllFrom(waits); }

private:
    friend Detail::WaitIn NextFrame();
    friend Detail::WaitIn EndOfFrame();

    Scheduler* _outer;
    Seconds _now{};
    Seconds _deltaTime{};
    std::uint64_t _frame = 0;
    Detail::WaitList _nextFrame;
    Detail::WaitList _thisFrame;
    Detail::WaitList _queued;
    Detail::WaitList _endOfFrame;
    TaskScope _rootScope;
    Detail::ScopeSwitch _insideRoot;
};

[[nodiscard]] Detail::WaitIn NextFrame();
[[nodiscard]] Detail::WaitIn EndOfFrame();

/// Ends in the first frame at which that much of the scheduler's time has passed.
Task<> Delay(Seconds duration);

/// Tests the condition now, and then once a frame.
Task<> WaitUntil(std::function<bool()> condition);
}
