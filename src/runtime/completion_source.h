#pragma once

#include "runtime/scheduler.h"
#include "runtime/task.h"

#include <memory>

namespace Crovask
{
/// An answer that will be given later, such as a player's pick. Copies share one outcome, and the first outcome stands.
///
/// Waiters are queued, never resumed inside the call that ends their wait: otherwise the next prompt would open inside
/// the clean-up of the last.
template <class T = void>
class CompletionSource
{
public:
    // Each of these answers false, and changes nothing, when there already is an outcome.
    bool Complete()
        requires std::is_void_v<T>
    {
        return Settle(Detail::Nothing{}, nullptr);
    }
    bool Complete(Detail::ValueOf<T> value) { return Settle(std::move(value), nullptr); }
    bool Fail(std::exception_ptr failure) { return Settle(std::nullopt, std::move(failure)); }
    bool Cancel() { return Fail(std::make_exception_ptr(TaskCancelled{})); }

    bool IsCompleted() const { return _state->IsSettled(); }

    /// Any number of tasks may wait, before or after the outcome.
    Task<T> Wait() const { return WaitFor(_state); }

private:
    struct State
    {
        bool IsSettled() const { return Value || Failure; }

        std::optional<Detail::ValueOf<T>> Value;
        std::exception_ptr Failure;
        Detail::WaitList Waiters;
    };

    bool Settle(std::optional<Detail::ValueOf<T>> value, std::exception_ptr failure)
    {
        if (IsCompleted())
            return false;
        _state->Value = std::move(value);
        _state->Failure = std::move(failure);
        if (!_state->Waiters.IsEmpty())
            Scheduler::Current().Queue(_state->Waiters);
        return true;
    }

    static Task<T> WaitFor(std::shared_ptr<State> state)
    {
        if (!state->IsSettled())
            co_await Detail::WaitIn(state->Waiters);
        if (state->Failure)
            std::rethrow_exception(state->Failure);
        if constexpr (!std::is_void_v<T>)
            co_return *state->Value;
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};
}
