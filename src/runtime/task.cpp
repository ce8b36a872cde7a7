#include "runtime/task.h"

#include "runtime/error.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"

namespace Crovask::Detail
{
namespace
{
void LogUnlessCancelled(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const TaskCancelled&)
    {
        return;
    }
    catch (...)
    {
        Log::Error("Failed async method: {}", MessageOf(failure));
    }
}
}

void PromiseBase::Release(std::coroutine_handle<> self) noexcept
{
    _released = true;
    if (!self.done())
        return;
    if (_failure && !_failureSeen)
        LogUnlessCancelled(_failure);
    self.destroy();
}

void PromiseBase::RethrowFailure()
{
    if (!_failure)
        return;
    _failureSeen = true;
    std::rethrow_exception(_failure);
}

std::coroutine_handle<> PromiseBase::Finished(std::coroutine_handle<> self) noexcept
{
    if (!AwaiterOfAnotherScope.IsEmpty())
        Scheduler::Current().Queue(AwaiterOfAnotherScope);

    const std::coroutine_handle<> next = Awaiter ? Awaiter : std::noop_coroutine();
    if (_released)
        Release(self);
    return next;
}

void FailUnfinished()
{
    Fail<std::logic_error>("The result of a task was asked for before the task finished");
}
}
