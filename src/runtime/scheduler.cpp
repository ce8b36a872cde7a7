/*
 * Resumes waiting tasks frame by frame, on a clock that moves only in `BeginFrame`. `NextFrame`
 * and `EndOfFrame` wait on lists of the current scheduler, which the stages empty in a fixed
 * order.
 */
#include "runtime/scheduler.h"

#include "runtime/error.h"

namespace Crovask
{
namespace
{
Scheduler* current = nullptr;
}

Scheduler::Scheduler() : _outer(std::exchange(current, this)), _insideRoot(_rootScope.State()) {}

Scheduler::~Scheduler()
{
    // The tasks are cancelled while `Current` still gives this scheduler.
    _rootScope.Cancel();
    current = _outer;
}

Scheduler& Scheduler::Current()
{
    Require<std::logic_error>(current != nullptr, "A task waits, but there is no scheduler");
    return *current;
}

void Scheduler::Step(Seconds deltaTime)
{
    BeginFrame(deltaTime);
    ResumeFrameWaits();
    ResumeQueued();
    ResumeEndOfFrameWaits();
}

bool Scheduler::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int frame = 0; !condition(); ++frame)
    {
        if (frame == maxFrames)
            return false;
        Step();
    }
    return true;
}

void Scheduler::BeginFrame(Seconds deltaTime)
{
    ++_frame;
    _deltaTime = deltaTime;
    _now += deltaTime;
    // Waits added from here on go to `_nextFrame`, so a task that loops on `NextFrame` resumes
    // once a frame, not endlessly in this one.
    _thisFrame.TakeAllFrom(_nextFrame);
}

void Scheduler::ResumeFrameWaits()
{
    _thisFrame.ResumeAll();
}

void Scheduler::ResumeQueued()
{
    _queued.ResumeAll();
}

void Scheduler::ResumeEndOfFrameWaits()
{
    // A task that waits for the end of the frame again means the next frame's.
    Detail::WaitList due;
    due.TakeAllFrom(_endOfFrame);
    due.ResumeAll();
}

Detail::WaitIn NextFrame()
{
    return Detail::WaitIn(Scheduler::Current()._nextFrame);
}

Detail::WaitIn EndOfFrame()
{
    return Detail::WaitIn(Scheduler::Current()._endOfFrame);
}

Task<> Delay(Seconds duration)
{
    // With frames of 0.25 s, a delay of 0.6 s ends 0.75 s later; zero or less does not wait.
    const Seconds deadline = Scheduler::Current().Now() + duration;
    while (Scheduler::Current().Now() < deadline)
        co_await NextFrame();
}

Task<> WaitUntil(std::function<bool()> condition)
{
    while (!condition())
        co_await NextFrame();
}
}
