#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Backend = Protocol::Backend;

namespace
{
Task<> FailNextFrame(Failure onFailure, FailureCallback failure)
{
    co_await NextFrame();
    onFailure(failure);
}

/// Runs the function and reads its answer; a failure of the call or of the reading is given instead.
Task<std::variant<Backend::ExecuteFunctionAnswer, BackendError>> Execute(BackendClient& client,
                                                                         Backend::ExecuteFunctionRequest request)
{
    const BackendAnswer answer =
        co_await client.Call(std::string(Backend::Calls::ExecuteFunction), Backend::WriteBody(request));
    if (answer.Error)
        co_return *answer.Error;
    try
    {
        co_return Backend::ReadBody<Backend::ExecuteFunctionAnswer>(answer.Body);
    }
    catch (const DataError& error)
    {
        co_return client.Unreadable(request.FunctionName, error.what());
    }
}
}

void BackendService::FailLocally(Failure onFailure, int code, std::string message)
{
    _calls.Run([&] { return FailNextFrame(std::move(onFailure), {code, std::move(message)}); }).Forget();
}

Task<std::optional<FailureCallback>> Utility::ExecuteVoidCloudScript(BackendClient& client, std::string functionName,
                                                                     Backend::FunctionArgument functionParam,
                                                                     bool generatePlayerEvent)
{
    auto result = co_await Execute(client, {.FunctionName = std::move(functionName),
                                            .FunctionParameter = std::move(functionParam),
                                            .GeneratePlayStreamEvent = generatePlayerEvent});
    if (auto* failure = std::get_if<BackendError>(&result))
        co_return GenerateFailure(*failure);
    // The function's value is of no interest.
    if (const auto& error = std::get<Backend::ExecuteFunctionAnswer>(result).Error)
        co_return GenerateScriptFailure(error->Error, error->Message);
    co_return std::nullopt;
}

Task<FriendChangeResult> Utility::ExecuteFriendCloudScript(BackendClient& client, std::string functionName,
                                                           std::string friendId)
{
    auto result = co_await Execute(client, {.FunctionName = std::move(functionName),
                                            .FunctionParameter = {.friendId = std::move(friendId)},
                                            .GeneratePlayStreamEvent = true});
    // The server's message alone, not the whole text.
    if (auto* failure = std::get_if<BackendError>(&result))
        co_return FriendChangeResult{failure->Message, failure->Code};
    const auto& answer = std::get<Backend::ExecuteFunctionAnswer>(result);
    if (answer.Error)
        co_return FriendChangeResult{answer.Error->Error + " - " + answer.Error->Message, 400};
    if (!answer.FunctionResult)
        co_return FriendChangeResult{"Unable to deserialize data", 400};
    co_return FriendChangeResult{answer.FunctionResult->message, answer.FunctionResult->statusCode};
}
}
