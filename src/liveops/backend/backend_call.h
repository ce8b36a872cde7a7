#pragma once

// Only the .cpp files of this folder include this: how the services start the calls of the backend.

#include "liveops/backend/backend_client.h"
#include "liveops/backend/json_fields.h"
#include "liveops/backend/live_ops_services.h"
#include "protocol/backend/backend_calls.h"
#include "runtime/log.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace Crovask::LiveOps::Backend
{
namespace Api = Protocol::Backend::Api;
namespace Codes = Protocol::Backend::BackendCodes;

/// The answer of a call, or why there is none.
template <class Answer>
class [[nodiscard]] Reply
{
public:
    Reply(Answer answer) : _outcome(std::in_place_index<0>, std::move(answer)) {}
    Reply(BackendError error) : _outcome(std::in_place_index<1>, std::move(error)) {}

    /// Whether the answer came.
    explicit operator bool() const { return _outcome.index() == 0; }
    Answer& operator*() { return std::get<0>(_outcome); }
    const Answer& operator*() const { return std::get<0>(_outcome); }
    Answer* operator->() { return &std::get<0>(_outcome); }
    const Answer* operator->() const { return &std::get<0>(_outcome); }
    /// Why there is no answer: the server's code and message, or `NoConnection`.
    const BackendError& Error() const { return std::get<1>(_outcome); }

private:
    std::variant<Answer, BackendError> _outcome;
};

namespace Detail
{
/// Posts a request and reads its answer as `Answer`; `what` names the call in the log when it cannot be read.
template <class Answer, class Request>
Task<Reply<Answer>> Post(BackendClient& client, std::string call, Request request, std::string what)
{
    const BackendAnswer answer = co_await client.Call(std::move(call), Protocol::Backend::WriteBody(request));
    if (answer.Error)
        co_return *answer.Error;
    try
    {
        co_return Protocol::Backend::ReadBody<Answer>(answer.Body);
    }
    catch (const DataError& error)
    {
        co_return client.Unreadable(what, error.what());
    }
}

/// Runs a server function: its value, which the functions that give nothing leave out, or why there is none. A
/// refusal inside the function is a failure with code 400, its name and its message joined by " - ". `playerEvent`
/// asks the server to record the run as an event of the player's.
Task<Reply<std::optional<Protocol::Backend::FunctionValue>>> RunFunction(BackendClient& client, std::string name,
                                                                         Protocol::Backend::FunctionArgument argument,
                                                                         bool playerEvent = true);
}

/// Starts a call of the backend (a descriptor of protocol/backend/backend_calls.h) and gives its answer in a later
/// frame, on the main thread. It never throws: what the network, the server or an answer that cannot be read says
/// instead is the reply's `Error()`.
///
///     const auto found = co_await Start<Api::FindPlayer>(client, {.DisplayName = name});
///     if (found)
///         Show(found->PlayerId);
///     else
///         Tell(found.Error().Code, found.Error().Message);
///
/// A server function is started the same way and its reply is its value. A friend change that answers a status
/// other than 200 fails with that status and the function's message; one that gives no value fails with 400.
template <class Call>
    requires(!Api::ServerFunction<Call>)
Task<Reply<typename Call::Answer>> Start(BackendClient& client, typename Call::Request request)
{
    return Detail::Post<typename Call::Answer>(client, std::string(Call::Name), std::move(request),
                                               std::string(Call::Name));
}

template <Api::ServerFunction Call>
Task<Reply<typename Call::Answer>> Start(BackendClient& client, typename Call::Request request)
{
    using Answer = typename Call::Answer;
    auto run = co_await Detail::RunFunction(client, std::string(Call::Name), request.Argument());
    if (!run)
        co_return run.Error();
    if constexpr (std::is_same_v<Answer, Protocol::Backend::Empty>)
    {
        co_return Answer{};
    }
    else
    {
        const std::optional<Protocol::Backend::FunctionValue>& value = *run;
        if (!value)
            co_return BackendError{Codes::BadRequest, "Unable to deserialize data", "Unable to deserialize data"};
        if (value->statusCode != Codes::Success)
            co_return BackendError{.Code = value->statusCode,
                                   .Message = value->message,
                                   .FullText = value->message,
                                   .Said = value->message};
        co_return *value;
    }
}

/// Thrown by a reading of an answer that finds, in a well-formed answer, a reason to fail: "not found" and the like.
struct Refusal
{
    FailureCallback Failure;
};

/// The server's code, with the whole text of its error, as the services answer it.
inline FailureCallback AsFailure(const BackendError& error)
{
    FailureCallback failure(error.Code, error.FullText);
    failure.Reported = error.Reported;
    failure.said = error.Said;
    return failure;
}
}
