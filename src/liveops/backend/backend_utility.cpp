/*
 * Runs named functions on the backend and turns the answers into simpler results. RunFunction
 * posts the request and merges two kinds of failure into one reply, which the Utility wrappers
 * reduce to an optional failure or a friend result. FailLocally reports an error without posting.
 */
#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Backend = Protocol::Backend;

namespace
{
// Takes its parameters by value because it outlives the call that starts it; the wait lets that
// caller finish before its handler runs.
Task<> FailNextFrame(Failure onFailure, FailureCallback failure)
{
    co_await NextFrame();
    onFailure(failure);
}
}

Task<Reply<std::optional<Backend::FunctionValue>>> Detail::RunFunction(BackendClient& client, std::string name,
                                                                       Backend::FunctionArgument argument,
                                                                       bool playerEvent)
{
    // The name is copied, not moved, because the last argument needs it too and evaluation order
    // is unspecified.
    auto run = co_await Post<Backend::ExecuteFunctionAnswer>(client, std::string(Api::ExecuteFunction::Name),
                                                             Backend::ExecuteFunctionRequest{
                                                                 .FunctionName = name,
                                                                 .FunctionParameter = std::move(argument),
                                                                 .GeneratePlayStreamEvent = playerEvent,
                                                             },
                                                             name);
    if (!run)
        co_return run.Error();
    // The post can succeed although the function failed: "NotFound" and "no friend" become
    // "NotFound - no friend".
    if (const auto& error = run->Error)
    {
        const std::string text = error->Error + " - " + error->Message;
        co_return BackendError{Codes::BadRequest, text, text};
    }
    co_return std::move(run->FunctionResult);
}

void BackendService::FailLocally(Failure onFailure, int code, std::string message)
{
    // Capturing by reference requires Run to invoke the lambda before this method returns.
    _calls.Run([&] { return FailNextFrame(std::move(onFailure), {code, std::move(message)}); }).Forget();
}

// An empty optional means success, even when the function returned no value.
Task<std::optional<FailureCallback>> Utility::ExecuteVoidCloudScript(BackendClient& client, std::string functionName,
                                                                     Backend::FunctionArgument functionParam,
                                                                     bool generatePlayerEvent)
{
    // The function's value is of no interest.
    const auto run =
        co_await Detail::RunFunction(client, std::move(functionName), std::move(functionParam), generatePlayerEvent);
    if (!run)
        co_return GenerateFailure(run.Error());
    co_return std::nullopt;
}

// Failures are folded into the result, so callers must check its code.
Task<FriendChangeResult> Utility::ExecuteFriendCloudScript(BackendClient& client, std::string functionName,
                                                           std::string friendId)
{
    const auto run = co_await Detail::RunFunction(client, std::move(functionName), {.friendId = std::move(friendId)});
    // The server's message alone, not the whole text.
    if (!run)
        co_return FriendChangeResult{run.Error().Message, run.Error().Code};
    if (!*run)
        co_return FriendChangeResult{"Unable to deserialize data", Codes::BadRequest};
    co_return FriendChangeResult{(*run)->message, (*run)->statusCode};
}
}
