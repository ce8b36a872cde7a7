#include "liveops/backend/service_calls.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace
{
Task<> ResolveFunction(BackendClient& client, std::string name, Protocol::Backend::FunctionArgument argument,
                       Success<> onSuccess, Failure onFailure)
{
    const std::optional<FailureCallback> fail =
        co_await Utility::ExecuteVoidCloudScript(client, std::move(name), std::move(argument), true);
    Utility::ResolveCloudScript(fail, onSuccess, onFailure);
}

Task<> ResolveFriendFunction(BackendClient& client, std::string name, std::string friendId,
                             Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    const FriendChangeResult result =
        co_await Utility::ExecuteFriendCloudScript(client, std::move(name), std::move(friendId));
    Utility::ResolveFriendCloudScript(result, onSuccess, onFailure);
}
}

void ServiceCalls::RunFunction(std::string name, Protocol::Backend::FunctionArgument argument, Success<> onSuccess,
                               Failure onFailure)
{
    _calls
        .Run([&] {
            return ResolveFunction(_client, std::move(name), std::move(argument), std::move(onSuccess),
                                   std::move(onFailure));
        })
        .Forget();
}

void ServiceCalls::RunFriendFunction(std::string name, std::string friendId,
                                     Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls
        .Run([&] {
            return ResolveFriendFunction(_client, std::move(name), std::move(friendId), std::move(onSuccess),
                                         std::move(onFailure));
        })
        .Forget();
}
}
