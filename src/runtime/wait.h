#pragma once

// The machinery under tasks, scopes and the scheduler. Game code has no need of it.

#include <coroutine>
#include <memory>
#include <utility>

namespace Crovask
{
/// Thrown out of every wait of a cancelled task. It is no `std::exception`, so error handlers let it pass.
struct TaskCancelled
{};
}

namespace Crovask::Detail
{
class Wait;

/// A place in a ring of waits. It leaves its ring when it is destroyed, so a ring never dangles.
class WaitLink
{
public:
    explicit WaitLink(Wait* owner = nullptr) : _owner(owner) {}
    WaitLink(const WaitLink&) = delete;
    WaitLink& operator=(const WaitLink&) = delete;
    ~WaitLink() { Unlink(); }

    void Unlink()
    {
        _previous->_next = _next;
        _next->_previous = _previous;
        _previous = _next = this;
    }

private:
    friend class WaitList;

    Wait* _owner;
    WaitLink* _previous = this;
    WaitLink* _next = this;
};

/// Suspended tasks in the order they came. The links live in the tasks' own frames, so waiting allocates nothing.
class WaitList
{
public:
    bool IsEmpty() const { return _head._next == &_head; }
    void Add(WaitLink& link);
    void TakeAllFrom(WaitList& other);

    /// Resumes the first wait until none is left, those that join meanwhile included.
    void ResumeAll();

private:
    WaitLink _head;
};

/// What the tasks of one `TaskScope` share. They keep it alive, so a task may outlive the scope that it cancels.
struct ScopeState : std::enable_shared_from_this<ScopeState>
{
    bool Cancelled = false;
    WaitList Waits;
};

using ScopeHandle = std::shared_ptr<ScopeState>;

/// The scope of the code that is running: a task that starts now joins it. Empty while there is no scheduler.
inline constinit ScopeHandle RunningScope;

/// Makes a scope the running one for the length of a block.
class ScopeSwitch
{
public:
    explicit ScopeSwitch(ScopeHandle scope) : _outer(std::exchange(RunningScope, std::move(scope))) {}
    ScopeSwitch(const ScopeSwitch&) = delete;
    ScopeSwitch& operator=(const ScopeSwitch&) = delete;
    ~ScopeSwitch() { RunningScope = std::move(_outer); }

private:
    ScopeHandle _outer;
};

/// One suspension of one task, known both to whatever will end it and to the scope that may cancel it.
class Wait
{
public:
    Wait() = default;
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;

    /// Leaves both lists and continues the task inside its own scope.
    void Resume();

protected:
    /// False when the scope is already cancelled: the task must go on at once, into `ThrowIfCancelled`.
    bool Suspend(std::coroutine_handle<> task, ScopeState* scope, WaitList& queue);
    /// Inline, as every await of a task ends here.
    void ThrowIfCancelled() const
    {
        if (_scope && _scope->Cancelled) [[unlikely]]
            throw TaskCancelled{};
    }

private:
    std::coroutine_handle<> _task;
    ScopeState* _scope = nullptr;
    WaitLink _inQueue{this};
    WaitLink _inScope{this};
};

/// Awaitable: suspends the task in a list until that list is resumed.
class WaitIn : public Wait
{
public:
    explicit WaitIn(WaitList& queue) : _queue(queue) {}

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> task)
    {
        return Suspend(task, task.promise().Scope.get(), _queue);
    }
    void await_resume() const { ThrowIfCancelled(); }

private:
    WaitList& _queue;
};
}
