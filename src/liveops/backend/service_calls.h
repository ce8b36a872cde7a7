#pragma once

// Only the .cpp files of this folder include this.

#include "liveops/backend/answer.h"
#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Detail
{
template <class Result>
using AnswerFor = Answer<std::conditional_t<std::is_same_v<Result, NoResult>, void, Result>>;

/// Posts the body and reads the answer as the call's record and then through `read`, which may refuse it.
template <class AnswerRecord, class Result, class Read>
Task<AnswerFor<Result>> AskAndRead(BackendClient& client, std::string call, std::string body, Read read)
{
    const BackendAnswer answer = co_await client.Call(call, std::move(body));
    if (answer.Error)
        co_return Utility::GenerateFailure(*answer.Error);
    std::variant<Result, FailureCallback> result = ReadAnswer<AnswerRecord, Result>(client, call, answer.Body, read);
    if (auto* failure = std::get_if<FailureCallback>(&result))
        co_return *failure;
    if constexpr (std::is_same_v<Result, NoResult>)
        co_return {};
    else
        co_return std::move(std::get<Result>(result));
}

template <class Result>
Task<Answer<Result>> FailNextFrame(FailureCallback failure)
{
    co_await NextFrame();
    co_return failure;
}
}

/// The calls of one service, which end with it: those of the server's records, and its server functions.
class ServiceCalls final : public BackendService
{
public:
    using BackendService::BackendService;

    BackendClient& Client() const { return _client; }

    /// Starts a task of the service's own, which ends with the service.
    template <class Start>
    decltype(auto) Own(Start&& start)
    {
        return _calls.Run(std::forward<Start>(start));
    }

    /// Posts `request` (a record of the protocol) to `call`, reads the answer as an `AnswerRecord` and answers with
    /// what `read` makes of it. The call belongs to the service: a caller that stops waiting does not end it.
    template <class AnswerRecord, class Result, class Request, class Read>
    Reply<Result> Ask(std::string_view call, const Request& request, Read read)
    {
        return _calls.Run([&] {
            return Detail::AskAndRead<AnswerRecord, Result>(_client, std::string(call),
                                                            Protocol::Backend::WriteBody(request), std::move(read));
        });
    }

    /// The same for a call whose answer holds nothing that the caller wants.
    template <class Request>
    Reply<> Tell(std::string_view call, const Request& request)
    {
        return _calls.Run([&] {
            return Detail::AskAndRead<AnyObject, NoResult>(_client, std::string(call),
                                                           Protocol::Backend::WriteBody(request),
                                                           [](const AnyObject&) { return NoResult{}; });
        });
    }

    /// Fails in the next frame, without a call: for a check made here.
    template <class Result = void>
    Reply<Result> Refuse(int code, std::string message)
    {
        return _calls.Run([&] { return Detail::FailNextFrame<Result>({code, std::move(message)}); });
    }

    /// A server function whose value is of no interest.
    Reply<> Function(std::string name, Protocol::Backend::FunctionArgument argument);
    /// One of the friendship functions: a status other than 200 is a failure with that code and its message.
    Reply<FriendChangeResult> FriendFunction(std::string name, std::string friendId);
};
}
