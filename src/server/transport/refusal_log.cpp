/*
 * Puts refusals and failures into log lines, while the counting and its lock are in
 * OnceAnInterval. No timer runs here: a count that waits is written during a later call or by
 * Flush. Five refusals of one kind and address within an interval give one line at once and later
 * one that says 4 more times.
 */
#include "server/transport/refusal_log.h"

#include "server/transport/server_log.h"
#include "server/transport/share_key.h"

namespace Crovask::Server
{
namespace
{
/// `from` is the key the refusals were counted by: a network's share names every address of it.
void LogCount(const std::pair<std::string, std::string>& kindAndFrom, std::size_t count)
{
    ServerLog::Info("Refused {} from {} {} more times", kindAndFrom.first, kindAndFrom.second, count);
}

void LogFailures(const std::string& kind, std::size_t count)
{
    ServerLog::Error("Failed {} {} more times", kind, count);
}
}

RefusalLog& RefusalLog::Shared()
{
    static RefusalLog log;
    return log;
}

void RefusalLog::SetInterval(std::chrono::milliseconds interval)
{
    _counts.SetInterval(interval);
}

void RefusalLog::Refused(std::string_view kind, std::string_view address, std::string_view detail)
{
    // Counted by the `ShareKey` but first logged with the address itself. The callback runs inside
    // `Count` and under its lock, so it must not call this log again.
    _counts.Count(
        {std::string(kind), ShareKey(address)}, {std::string(kind), "other addresses"},
        [&] {
            if (detail.empty())
                ServerLog::Info("Refused {} from {}", kind, address);
            else
                ServerLog::Info("Refused {} from {}: {}", kind, address, detail);
        },
        LogCount);
}

void RefusalLog::Flush()
{
    _counts.Flush(LogCount);
}

FailureLog& FailureLog::Shared()
{
    static FailureLog log;
    return log;
}

void FailureLog::SetInterval(std::chrono::milliseconds interval)
{
    _counts.SetInterval(interval);
}

void FailureLog::Failed(std::string_view kind, std::string_view detail)
{
    // Kinds beyond `MostKinds` share one key, whose first is still logged with its own kind and
    // detail.
    _counts.Count(
        std::string(kind), "other failures",
        [&] {
            if (detail.empty())
                ServerLog::Error("Failed {}", kind);
            else
                ServerLog::Error("Failed {} ({})", kind, detail);
        },
        LogFailures);
}

void FailureLog::Flush()
{
    _counts.Flush(LogFailures);
}
}
