#pragma once

#include "runtime/frame_pool.h"
#include "runtime/wait.h"

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace Crovask
{
template <class T = void>
class Task;

namespace Detail
{
struct Nothing
{};

template <class T>
using ValueOf = std::conditional_t<std::is_void_v<T>, Nothing, T>;

class PromiseBase
{
public:
    struct Finish
    {
        PromiseBase& Promise;

        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> self) const noexcept
        {
            return Promise.Finished(self);
        }
        void await_resume() const noexcept {}
    };

    static void* operator new(std::size_t size) { return FramePool::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Give(frame, size); }

    std::suspend_never initial_suspend() const noexcept { return {}; }
    Finish final_suspend() noexcept { return {*this}; }
    void unhandled_exception() noexcept { _failure = std::current_exception(); }

    // Every action of a game starts and finishes a dozen tasks or so, so their common paths are inline and only the
    // rare ones are calls.

    /// The `Task` lets go: a finished frame is freed now, a running one when it finishes.
    void Release(std::coroutine_handle<> self) noexcept
    {
        _released = true;
        if (!self.done())
            return;
        if (_failure && !_failureSeen) [[unlikely]]
            LogUnseenFailure();
        self.destroy();
    }
    void RethrowFailure()
    {
        if (_failure) [[unlikely]]
            RethrowSeenFailure();
    }

    ScopeHandle Scope = RunningScope;
    std::coroutine_handle<> Awaiter;
    WaitList AwaiterOfAnotherScope;

private:
    std::coroutine_handle<> Finished(std::coroutine_handle<> self) noexcept
    {
        if (!AwaiterOfAnotherScope.IsEmpty()) [[unlikely]]
            QueueAwaiterOfAnotherScope();

        const std::coroutine_handle<> next = Awaiter ? Awaiter : std::noop_coroutine();
        if (_released)
            Release(self);
        return next;
    }
    void LogUnseenFailure() const noexcept;
    [[noreturn]] void RethrowSeenFailure();
    void QueueAwaiterOfAnotherScope() noexcept;

    std::exception_ptr _failure;
    bool _failureSeen = false;
    bool _released = false;
};

template <class T>
struct Promise : PromiseBase
{
    Task<T> get_return_object();
    void return_value(T value) { Value.emplace(std::move(value)); }

    std::optional<T> Value;
};

template <>
struct Promise<void> : PromiseBase
{
    Task<> get_return_object();
    void return_void() const noexcept {}
};

[[noreturn]] void FailUnfinished();
}

/// An operation that may take several frames.
///
/// A task starts at once and runs to its first real wait, and awaiting a finished task does not yield. It has one
/// awaiter at most. A task that is dropped keeps running, and a failure that nobody saw is logged.
template <class T>
class [[nodiscard]] Task
{
public:
    using promise_type = Detail::Promise<T>;

    /// Finished tasks that cost no allocation, for operations that have nothing to wait for.
    static Task Completed()
        requires std::is_void_v<T>
    {
        return Task();
    }
    static Task FromResult(Detail::ValueOf<T> value)
    {
        Task task;
        task._ready.emplace(std::move(value));
        return task;
    }

    Task(Task&& other) noexcept : _frame(std::exchange(other._frame, {})), _ready(std::move(other._ready)) {}
    Task& operator=(Task other) noexcept
    {
        std::swap(_frame, other._frame);
        std::swap(_ready, other._ready);
        return *this;
    }
    ~Task()
    {
        if (_frame)
            _frame.promise().Release(_frame);
    }

    bool IsDone() const { return !_frame || _frame.done(); }

    /// Takes the value of a finished task, or throws its failure.
    T Result()
    {
        if (!IsDone())
            Detail::FailUnfinished();
        if (_frame)
            _frame.promise().RethrowFailure();
        if constexpr (!std::is_void_v<T>)
            return std::move(_frame ? _frame.promise().Value : _ready).value();
    }

    /// Says that nobody will wait for this task.
    void Forget() && { const Task dropped = std::move(*this); }

    auto operator co_await() noexcept { return Awaiter(*this); }

private:
    friend promise_type;

    class Awaiter : public Detail::Wait
    {
    public:
        explicit Awaiter(Task& task) : _task(task) {}

        bool await_ready() const noexcept { return _task.IsDone(); }
        template <class Promise>
        bool await_suspend(std::coroutine_handle<Promise> awaiter)
        {
            promise_type& awaited = _task._frame.promise();
            if (awaited.Scope != awaiter.promise().Scope)
                return Suspend(awaiter, awaiter.promise().Scope.get(), awaited.AwaiterOfAnotherScope);

            // Within one scope, cancellation starts at the innermost wait and arrives here as a failure.
            awaited.Awaiter = awaiter;
            return true;
        }
        T await_resume()
        {
            ThrowIfCancelled();
            return _task.Result();
        }

    private:
        Task& _task;
    };

    Task() = default;
    explicit Task(std::coroutine_handle<promise_type> frame) : _frame(frame) {}

    std::coroutine_handle<promise_type> _frame;
    std::optional<Detail::ValueOf<T>> _ready;
};

template <class T>
Task<T> Detail::Promise<T>::get_return_object()
{
    return Task<T>(std::coroutine_handle<Promise>::from_promise(*this));
}

inline Task<> Detail::Promise<void>::get_return_object()
{
    return Task<>(std::coroutine_handle<Promise>::from_promise(*this));
}
}
