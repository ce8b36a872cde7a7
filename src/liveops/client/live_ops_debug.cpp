/*
 * Formats each account-layer message with the prefix and the current player id, writes it to the
 * runtime log and passes it to the listeners of OnDebugMessage. The public methods differ in level
 * and go through Write, except for a failure already reported, which reaches the listeners alone.
 */
#include "liveops/client/live_ops_debug.h"

#include "liveops/backend/live_ops_records.h"
#include "runtime/log.h"

namespace Crovask::LiveOps
{
namespace
{
void Write(Log::Level level, LiveOpsDebug::Severity severity, const std::string& message)
{
    Log::Write(level, message);
    if (LiveOpsDebug::OnDebugMessage.HasSubscribers())
        LiveOpsDebug::OnDebugMessage.Raise(severity, message);
}

std::string Compose(std::string_view info)
{
    // The id is read at the time of the call, so "Signed out" with UserID "p7" gives "LIVEOPS:
    // Signed out. User ID: p7."
    return fmt::format("LIVEOPS: {}. User ID: {}.", info, LiveOpsDebug::UserID);
}
}

void LiveOpsDebug::Log(std::string_view info)
{
    Write(Log::Level::Info, Severity::Normal, Compose(info));
}

void LiveOpsDebug::LogWarning(std::string_view message)
{
    Write(Log::Level::Warning, Severity::Warning, Compose(message));
}

void LiveOpsDebug::LogError(std::string_view message)
{
    Write(Log::Level::Error, Severity::Error, Compose(message));
}

void LiveOpsDebug::LogError(const LiveOps::Backend::FailureCallback& fail, std::string_view method)
{
    const std::string message =
        fmt::format("LIVEOPS: Failed the method {} with fail code: {} and message: {}. User ID: {}.", method, fail.code,
                    fail.message, UserID);
    if (fail.Reported)
        OnDebugMessage.Raise(Severity::Warning, message);
    else
        Write(Log::Level::Error, Severity::Error, message);
}

// The arguments are taken by value because the coroutine can outlive the caller's statement, and
// references to temporaries would dangle after the co_await.
Task<> LiveOpsDebug::LogWhenDone(Task<LiveOps::Backend::Answer<>> request, std::string done, std::string method)
{
    const LiveOps::Backend::Answer<> answer = co_await request;
    if (answer)
        Log(done);
    else
        LogError(answer.Failure(), method);
}
}
