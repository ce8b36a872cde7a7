#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace Crovask::Server
{
/// What the logs below share: keys counted by interval, so that the first of each in an interval is said at once and
/// those that follow it only by their number once the interval is over. Keys beyond a most in one interval are counted
/// together under one the log names. Safe to call from any thread; what it says, it says under its lock.
template <class Key>
class OnceAnInterval
{
public:
    static constexpr std::chrono::milliseconds DefaultInterval = std::chrono::seconds(10);

    explicit OnceAnInterval(std::size_t mostKeys) : _mostKeys(mostKeys) {}

    void SetInterval(std::chrono::milliseconds interval)
    {
        const std::scoped_lock lock(_mutex);
        _interval = interval;
    }

    /// Counts one of `key`, or of `others` once the interval holds its most of keys: `first()` when it is the first
    /// of its key in the interval, and `repeated(key, count)` for each key whose interval has ended with more.
    template <class First, class Repeated>
    void Count(Key key, const Key& others, First&& first, Repeated&& repeated)
    {
        const Clock::time_point now = Clock::now();
        const std::scoped_lock lock(_mutex);
        if (now - _swept >= _interval)
            Sweep(now, false, repeated);
        auto found = _entries.find(key);
        if (found == _entries.end() && _entries.size() >= _mostKeys)
        {
            key = others;
            found = _entries.find(key);
        }
        if (found != _entries.end())
        {
            ++found->second.Since;
            return;
        }
        _entries.emplace(std::move(key), Entry{.Logged = now});
        first();
    }

    /// Says the counts that wait, whether or not their interval is over.
    template <class Repeated>
    void Flush(Repeated&& repeated)
    {
        const std::scoped_lock lock(_mutex);
        Sweep(Clock::now(), true, repeated);
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        Clock::time_point Logged;
        std::size_t Since = 0;
    };

    template <class Repeated>
    void Sweep(Clock::time_point now, bool all, Repeated& repeated)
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
                repeated(entry->first, entry->second.Since);
            entry = _entries.erase(entry);
        }
    }

    const std::size_t _mostKeys;
    std::mutex _mutex;
    std::chrono::milliseconds _interval = DefaultInterval;
    std::map<Key, Entry, std::less<>> _entries;
    Clock::time_point _swept = Clock::now();
};

/// Refusals counted by kind and address and logged once an interval for each: the first of a kind from an address
/// is logged at once, with the address and what it was; those that follow within the interval are only counted, and
/// their number is logged once the interval is over. So a flood of refusals writes a line or two an interval, not one
/// each. Addresses count by their `ShareKey`: an IPv6 client who speaks from every address of his /64 is one.
class RefusalLog
{
public:
    static constexpr std::chrono::milliseconds DefaultInterval = OnceAnInterval<std::string>::DefaultInterval;
    /// Addresses (by their key) beyond this many in one interval are counted together.
    static constexpr std::size_t MostAddresses = 4096;

    /// The one log of the process, which the relay and the backend share.
    static RefusalLog& Shared();

    /// `kind` says what was refused, such as "a connection beyond the cap"; `detail` is logged with the first only.
    void Refused(std::string_view kind, std::string_view address, std::string_view detail = {});
    void SetInterval(std::chrono::milliseconds interval);
    /// Logs the counts that wait, whether or not their interval is over.
    void Flush();

private:
    OnceAnInterval<std::pair<std::string, std::string>> _counts{MostAddresses};
};

/// The node's own failures that come again and again, such as a write that a full disk refuses, logged as the
/// refusals are: the first of a kind at once, as an error, with what it was; those that follow within the interval
/// only counted, and their number logged once the interval is over. Kinds beyond `MostKinds` in one interval are
/// counted together.
class FailureLog
{
public:
    static constexpr std::size_t MostKinds = 64;

    /// The one log of the process.
    static FailureLog& Shared();

    /// `kind` says what failed and why, such as "a write to the database: disk full"; `detail`, such as the call
    /// that failed, is logged with the first only.
    void Failed(std::string_view kind, std::string_view detail = {});
    void SetInterval(std::chrono::milliseconds interval);
    /// Logs the counts that wait, whether or not their interval is over.
    void Flush();

private:
    OnceAnInterval<std::string> _counts{MostKinds};
};
}
