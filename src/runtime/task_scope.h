#pragma once

#include "runtime/wait.h"

namespace Crovask
{
/// Ties tasks to the life of an owner, so that they unwind first and the owner is freed last.
///
/// A task joins the scope of the code that starts it. Declare the scope after the members that its tasks use, or
/// cancel it first thing in the destructor.
class TaskScope
{
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { Cancel(); }

    /// Calls `start`; the tasks that it starts, and all that those start, belong to this scope.
    template <class Start>
    decltype(auto) Run(Start&& start)
    {
        const Detail::ScopeSwitch inside(State());
        return std::forward<Start>(start)();
    }

    /// Throws `TaskCancelled` out of every wait in the scope and returns when those tasks have unwound. A task that is
    /// running at this moment unwinds at its next wait. The scope is then ready for new tasks.
    void Cancel();

private:
    friend class Scheduler;

    const Detail::ScopeHandle& State();

    Detail::ScopeHandle _state;
};
}
