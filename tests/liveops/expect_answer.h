#pragma once

#include "liveops/backend/answer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace Crovask::Tests
{
/// Waits, as `wait` runs the game until a condition holds, for the operation's success and gives its result; a
/// failure, or no answer at all, fails the test.
template <class T>
auto ExpectAnswer(Task<LiveOps::Backend::Answer<T>> reply, const std::function<void(std::function<bool()>)>& wait)
{
    using LiveOps::Backend::Answer;
    wait([&] { return reply.IsDone(); });
    Answer<T> answer = reply.IsDone() ? reply.Result() : Answer<T>(LiveOps::Backend::FailureCallback(0, "no answer"));
    EXPECT_TRUE(answer) << (answer ? "" : std::to_string(answer.Failure().code) + " " + answer.Failure().message);
    if constexpr (!std::is_void_v<T>)
        return answer ? std::move(*answer) : T{};
}
}
