#pragma once

#include "liveops/backend/live_ops_records.h"
#include "runtime/task.h"

#include <optional>
#include <utility>
#include <variant>

namespace Crovask::LiveOps::Backend
{
/// What a call to the online services ended with: its result, or the failure with the code and message that callers
/// show or log. A call is never left without one.
template <class T = void>
class [[nodiscard]] Answer
{
public:
    Answer(T value) : _outcome(std::in_place_index<0>, std::move(value)) {}
    Answer(FailureCallback failure) : _outcome(std::in_place_index<1>, std::move(failure)) {}

    explicit operator bool() const { return _outcome.index() == 0; }
    const T& operator*() const { return std::get<0>(_outcome); }
    T& operator*() { return std::get<0>(_outcome); }
    const T* operator->() const { return &std::get<0>(_outcome); }
    /// Only of an answer that is no success.
    const FailureCallback& Failure() const { return std::get<1>(_outcome); }

private:
    std::variant<T, FailureCallback> _outcome;
};

template <>
class [[nodiscard]] Answer<void>
{
public:
    Answer() = default;
    Answer(FailureCallback failure) : _failure(std::move(failure)) {}

    explicit operator bool() const { return !_failure; }
    const FailureCallback& Failure() const { return *_failure; }

private:
    std::optional<FailureCallback> _failure;
};
}
