/*
 * Links suspended tasks into a queue and their scope's list, and resumes them from whichever acts
 * first.
 */
#include "runtime/wait.h"

namespace Crovask::Detail
{
void WaitList::Add(WaitLink& link)
{
    link.Unlink();
    link._previous = _head._previous;
    link._next = &_head;
    _head._previous->_next = &link;
    _head._previous = &link;
}

void WaitList::TakeAllFrom(WaitList& other)
{
    while (!other.IsEmpty())
        Add(*other._head._next);
}

void WaitList::ResumeAll()
{
    while (!IsEmpty())
        _head._next->_owner->Resume();
}

bool Wait::Suspend(std::coroutine_handle<> task, ScopeState* scope, WaitList& queue)
{
    _task = task;
    _scope = scope;
    if (scope)
    {
        if (scope->Cancelled)
            return false;
        scope->Waits.Add(_inScope);
    }
    queue.Add(_inQueue);
    return true;
}

void Wait::Resume()
{
    // Both links go before the task runs: ResumeAll needs its head to advance, and resuming may
    // destroy this object with the frame.
    _inQueue.Unlink();
    _inScope.Unlink();
    const ScopeSwitch inside(_scope ? _scope->shared_from_this() : nullptr);
    _task.resume();
}
}
