#pragma once

// Only the .cpp files of this folder include this.

#include "liveops/backend/answer.h"
#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"
#include "runtime/task_scope.h"

namespace Crovask::LiveOps::Backend
{
namespace Detail
{
/// Starts the call and answers with what `read` makes of its answer. `read` may refuse it with a failure of its own;
/// anything else that it throws is an answer that cannot be read, 400, which the log hears of once.
template <class Call, class Result, class Read>
Task<Answer<Result>> AskAndRead(BackendClient& client, typename Call::Request request, Read read)
{
    auto reply = co_await Start<Call>(client, std::move(request));
    if (!reply)
        co_return AsFailure(reply.Error());
    FailureCallback failure;
    try
    {
        if constexpr (std::is_void_v<Result>)
        {
            read(*reply);
            co_return {};
        }
        else
            co_return read(std::move(*reply));
    }
    catch (const Refusal& refusal)
    {
        failure = refusal.Failure;
    }
    catch (const std::exception& error)
    {
        failure = AsFailure(client.Unreadable(std::string(Call::Name), error.what()));
    }
    co_return failure;
}

/// A friendship function's failure carries the server's message alone, not the whole text.
template <class Call>
Task<Answer<FriendChangeResult>> ChangeFriendship(BackendClient& client, std::string friendId)
{
    auto reply = co_await Start<Call>(client, {.friendId = std::move(friendId)});
    if (!reply)
        co_return FailureCallback(reply.Error().Code, reply.Error().Message);
    co_return std::move(*reply);
}

template <class Result>
Task<Answer<Result>> FailNextFrame(FailureCallback failure)
{
    co_await NextFrame();
    co_return failure;
}
}

/// A time that the server sends as milliseconds since the epoch, where it may send none.
inline OptionalDateTime FromMilliseconds(std::optional<std::int64_t> milliseconds)
{
    if (!milliseconds)
        return std::nullopt;
    return DateTime(std::chrono::milliseconds(*milliseconds));
}

/// The calls of one service, which belong to it and end with it: a caller that stops waiting does not cut one short.
class ServiceCalls
{
public:
    explicit ServiceCalls(BackendClient& client) : _client(client) {}

    BackendClient& Client() const { return _client; }

    /// Starts a task of the service's own.
    template <class Start>
    decltype(auto) Own(Start&& start)
    {
        return _calls.Run(std::forward<Start>(start));
    }

    /// Starts `Call` and answers with what `read` makes of its answer.
    template <class Call, class Result, class Read>
    Task<Answer<Result>> Ask(typename Call::Request request, Read read)
    {
        return Own([&] { return Detail::AskAndRead<Call, Result>(_client, std::move(request), std::move(read)); });
    }

    /// Starts a call whose answer holds nothing that the caller wants.
    template <class Call>
    Task<Answer<>> Tell(typename Call::Request request)
    {
        return Ask<Call, void>(std::move(request), [](const typename Call::Answer&) {});
    }

    /// Starts a friendship function: a status other than 200 is a failure with that code and its message.
    template <class Call>
    Task<Answer<FriendChangeResult>> ChangeFriendship(std::string friendId)
    {
        return Own([&] { return Detail::ChangeFriendship<Call>(_client, std::move(friendId)); });
    }

    /// Fails in the next frame, without a call: for a check made here.
    template <class Result = void>
    Task<Answer<Result>> Refuse(int code, std::string message)
    {
        return Own([&] { return Detail::FailNextFrame<Result>({code, std::move(message)}); });
    }

private:
    BackendClient& _client;
    TaskScope _calls;
};
}
