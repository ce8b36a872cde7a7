#pragma once

#include "liveops/backend/answer.h"
#include "runtime/event.h"

#include <string>
#include <string_view>

namespace Crovask::LiveOps
{
/// The log of the account layer: each line starts "LIVEOPS: " and ends with the signed-in player's id, and each is
/// offered to the debug window too. No line carries a credential, an e-mail address or a device id.
struct LiveOpsDebug
{
    enum class Severity
    {
        Normal = 0,
        Warning = 1,
        Error = 2,
    };

    static void Log(std::string_view info);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// Names the operation that failed, with the failure's code and message. A server that cannot be reached or read
    /// is not written again: the client has said so once.
    static void LogError(const LiveOps::Backend::FailureCallback& fail, std::string_view method);
    /// Waits for a request that nothing else waits for, and logs `done` or its failure.
    static Task<> LogWhenDone(Task<LiveOps::Backend::Answer<>> request, std::string done, std::string method);

    static inline Event<Severity, const std::string&> OnDebugMessage;
    /// The server's id of the signed-in player; empty before the first sign-in.
    static inline std::string UserID;
};
}
