#pragma once

// Only the .cpp files of this folder include this.

#include "liveops/backend/backend_call.h"

namespace Crovask::LiveOpsPlatformInterface
{
/// The calls of one service, which end with it: those of the server's records, and its server functions.
class ServiceCalls final : public BackendService
{
public:
    using BackendService::BackendService;
    using BackendService::FailLocally;
    using BackendService::Start;
    using BackendService::StartVoid;

    BackendClient& Client() const { return _client; }

    /// A server function whose value is of no interest.
    void RunFunction(std::string name, Protocol::Backend::FunctionArgument argument, Success<> onSuccess,
                     Failure onFailure);
    /// One of the friendship functions, which answer with a status of their own.
    void RunFriendFunction(std::string name, std::string friendId, Success<const FriendChangeResult&> onSuccess,
                           Failure onFailure);
};
}
