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
/// Refusals counted by kind and address and logged once an interval for each: the first of a kind from an address
/// is logged at once, with the address and what it was; those that follow within the interval are only counted, and
/// their number is logged once the interval is over. So a flood of refusals writes a line or two an interval, not one
/// each. Addresses count by their `ShareKey`: an IPv6 client who speaks from every address of his /64 is one.
class RefusalLog
{
public:
    static constexpr std::chrono::milliseconds DefaultInterval = std::chrono::seconds(10);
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
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        Clock::time_point Logged;
        std::size_t Since = 0;
    };

    void Sweep(Clock::time_point now, bool all);

    std::mutex _mutex;
    std::chrono::milliseconds _interval = DefaultInterval;
    std::map<std::pair<std::string, std::string>, Entry, std::less<>> _entries;
    Clock::time_point _swept = Clock::now();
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
    using Clock = std::chrono::steady_clock;
    struct Entry
    {
        Clock::time_point Logged;
        std::size_t Since = 0;
    };

    void Sweep(Clock::time_point now, bool all);

    std::mutex _mutex;
    std::chrono::milliseconds _interval = RefusalLog::DefaultInterval;
    std::map<std::string, Entry, std::less<>> _entries;
    Clock::time_point _swept = Clock::now();
};
}
