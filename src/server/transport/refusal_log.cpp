#include "server/transport/refusal_log.h"

#include "server/transport/server_log.h"
#include "server/transport/share_key.h"

namespace Crovask::Server
{
namespace
{
/// `from` is the key the refusals were counted by: a network's share names every address of it.
void LogCount(const std::string& kind, const std::string& from, std::size_t count)
{
    ServerLog::Info("Refused {} from {} {} more times", kind, from, count);
}
}

RefusalLog& RefusalLog::Shared()
{
    static RefusalLog log;
    return log;
}

void RefusalLog::SetInterval(std::chrono::milliseconds interval)
{
    const std::scoped_lock lock(_mutex);
    _interval = interval;
}

void RefusalLog::Refused(std::string_view kind, std::string_view address, std::string_view detail)
{
    std::pair<std::string, std::string> key{kind, ShareKey(address)};
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(_mutex);
    if (now - _swept >= _interval)
        Sweep(now, false);
    auto found = _entries.find(key);
    if (found == _entries.end() && _entries.size() >= MostAddresses)
    {
        key.second = "other addresses";
        found = _entries.find(key);
    }
    if (found != _entries.end())
    {
        ++found->second.Since;
        return;
    }
    _entries.emplace(std::move(key), Entry{.Logged = now});
    if (detail.empty())
        ServerLog::Info("Refused {} from {}", kind, address);
    else
        ServerLog::Info("Refused {} from {}: {}", kind, address, detail);
}

void RefusalLog::Flush()
{
    const std::scoped_lock lock(_mutex);
    Sweep(Clock::now(), true);
}

void RefusalLog::Sweep(Clock::time_point now, bool all)
{
    _swept = now;
    for (auto entry = _entries.begin(); entry != _entries.end();)
    {
        if (!all && now - entry->second.Logged < _interval)
        {
            ++entry;
            continue;
        }
        if (entry->second.Since > 0)
            LogCount(entry->first.first, entry->first.second, entry->second.Since);
        entry = _entries.erase(entry);
    }
}

FailureLog& FailureLog::Shared()
{
    static FailureLog log;
    return log;
}

void FailureLog::SetInterval(std::chrono::milliseconds interval)
{
    const std::scoped_lock lock(_mutex);
    _interval = interval;
}

void FailureLog::Failed(std::string_view kind, std::string_view detail)
{
    std::string key(kind);
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(_mutex);
    if (now - _swept >= _interval)
        Sweep(now, false);
    auto found = _entries.find(key);
    if (found == _entries.end() && _entries.size() >= MostKinds)
    {
        key = "other failures";
        found = _entries.find(key);
    }
    if (found != _entries.end())
    {
        ++found->second.Since;
        return;
    }
    _entries.emplace(std::move(key), Entry{.Logged = now});
    if (detail.empty())
        ServerLog::Error("Failed {}", kind);
    else
        ServerLog::Error("Failed {} ({})", kind, detail);
}

void FailureLog::Flush()
{
    const std::scoped_lock lock(_mutex);
    Sweep(Clock::now(), true);
}

void FailureLog::Sweep(Clock::time_point now, bool all)
{
    _swept = now;
    for (auto entry = _entries.begin(); entry != _entries.end();)
    {
        if (!all && now - entry->second.Logged < _interval)
        {
            ++entry;
            continue;
        }
        if (entry->second.Since > 0)
            ServerLog::Error("Failed {} {} more times", entry->first, entry->second.Since);
        entry = _entries.erase(entry);
    }
}
}
