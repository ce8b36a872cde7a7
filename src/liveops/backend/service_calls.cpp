/*
 * Runs server functions by name as tasks in the service's own scope and turns their outcomes into
 * answers, with one helper for functions without a result and one for changes of friendship.
 */
#include "liveops/backend/service_calls.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace
{
Task<Answer<>> RunVoidFunction(BackendClient& client, std::string name, Protocol::Backend::FunctionArgument argument)
{
    const std::optional<FailureCallback> fail =
        co_await Utility::ExecuteVoidCloudScript(client, std::move(name), std::move(argument), true);
    // A value here means failure; an empty optional is success.
    if (fail)
        co_return *fail;
    co_return {};
}

Task<Answer<FriendChangeResult>> RunFriendFunction(BackendClient& client, std::string name, std::string friendId)
{
    FriendChangeResult result =
        co_await Utility::ExecuteFriendCloudScript(client, std::move(name), std::move(friendId));
    // The status doubles as the failure code: 404 becomes a failure 404 with the server's message,
    // while 200 hands the whole result on.
    if (result.statusCode != 200)
        co_return FailureCallback(result.statusCode, std::move(result.message));
    co_return result;
}
}

Reply<> ServiceCalls::Function(std::string name, Protocol::Backend::FunctionArgument argument)
{
    return _calls.Run([&] { return RunVoidFunction(_client, std::move(name), std::move(argument)); });
}

Reply<FriendChangeResult> ServiceCalls::FriendFunction(std::string name, std::string friendId)
{
    return _calls.Run([&] { return RunFriendFunction(_client, std::move(name), std::move(friendId)); });
}
}
