#include "liveops/backend/backend_call.h"
#include "runtime/scheduler.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace
{
Task<> FailNextFrame(Failure onFailure, FailureCallback failure)
{
    co_await NextFrame();
    onFailure(failure);
}

/// A server function's error, when its answer carries one: {"Error": {"Error": name, "Message": text}}.
std::optional<FailureCallback> ScriptError(const Json::Value& answer)
{
    const Json::Reader reader(answer, "the function's answer");
    const Json::Value* error = reader.Find("Error");
    if (!error)
        return std::nullopt;
    std::string name;
    std::string message;
    Json::Reader details(*error, "the function's error");
    details("Error", name);
    details("Message", message);
    return Utility::GenerateScriptFailure(name, message);
}

Json::Value Execution(const std::string& functionName, Json::Value functionParam, bool generatePlayerEvent)
{
    return {{"FunctionName", functionName},
            {"FunctionParameter", std::move(functionParam)},
            {"GeneratePlayerEvent", generatePlayerEvent}};
}
}

void BackendService::FailLocally(Failure onFailure, int code, std::string message)
{
    _calls.Run([&] { return FailNextFrame(std::move(onFailure), {code, std::move(message)}); }).Forget();
}

Task<std::optional<FailureCallback>> Utility::ExecuteVoidCloudScript(BackendClient& client, std::string functionName,
                                                                     Json::Value functionParam,
                                                                     bool generatePlayerEvent)
{
    const BackendAnswer answer = co_await client.Call(
        "ExecuteFunction", Execution(functionName, std::move(functionParam), generatePlayerEvent).dump());
    if (answer.Error)
        co_return GenerateFailure(*answer.Error);
    try
    {
        co_return ScriptError(Json::Parse(answer.Body, "the answer to " + functionName));
    }
    catch (const DataError& error)
    {
        Log::Warning("LIVEOPS: The answer to {} could not be read: {}", functionName, error.what());
        co_return FailureCallback(400, "Unable to read the answer to " + functionName);
    }
}

Task<FriendChangeResult> Utility::ExecuteFriendCloudScript(BackendClient& client, std::string functionName,
                                                           std::string friendId)
{
    const BackendAnswer answer =
        co_await client.Call("ExecuteFunction", Execution(functionName, {{"friendId", friendId}}, true).dump());
    if (answer.Error)
        co_return FriendChangeResult{answer.Error->Message, answer.Error->Code};
    try
    {
        const Json::Value value = Json::Parse(answer.Body, "the answer to " + functionName);
        if (std::optional<FailureCallback> script = ScriptError(value))
            co_return FriendChangeResult{script->message, script->code};
        const Json::Reader reader(value, "the answer to " + functionName);
        const Json::Value* result = reader.Find("FunctionResult");
        if (result && result->is_object())
            co_return *FriendChangeResultFromJson(result->dump());
    }
    catch (const DataError& error)
    {
        Log::Warning("LIVEOPS: The answer to {} could not be read: {}", functionName, error.what());
    }
    co_return FriendChangeResult{"Unable to deserialize data", 400};
}
}
