/*
 * Keeps the rare paths of a finished task out of line: logging a failure nobody took, rethrowing
 * one and queueing an awaiter of another scope.
 */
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

void PromiseBase::LogUnseenFailure() const noexcept
{
    LogUnlessCancelled(_failure);
}

void PromiseBase::RethrowSeenFailure()
{
    // Set before the throw, so that Release does not log a failure that Result already delivered.
    _failureSeen = true;
    std::rethrow_exception(_failure);
}

void PromiseBase::QueueAwaiterOfAnotherScope() noexcept
{
    Scheduler::Current().Queue(AwaiterOfAnotherScope);
}

void FailUnfinished()
{
    Fail<std::logic_error>("The result of a task was asked for before the task finished");
}
}
