/*
 * Keeps the node's adjustable limits in one table and works from it by name: finding a limit,
 * setting it, describing it for help and summing them all up. An entry joins a name, a help text
 * and a range with two functions that read and write one field of NodeLimits as a plain number, so
 * the code after the table needs no case for a single limit. ReadLimitsFile passes each value
 * through SetLimit and so keeps the same ranges. FitLimitsToMachine works on the finished record,
 * so it belongs after the last limit is set.
 */
#include "server/node_limits.h"

#include "server/transport/open_files.h"
#include "server/transport/plain_file.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <set>
#include <type_traits>

namespace Crovask::Server
{
namespace
{
// Gives a field as the number that a flag or a file would state. A type with count(), such as a
// std::chrono duration, yields its ticks in its own unit: half a minute is 30000 in a field of
// milliseconds and 30 in one of seconds. The ending of a limit's name, -ms or -s, therefore has to
// agree with the type of its field.
template <class T>
std::uint64_t ToNumber(const T& value)
{
    if constexpr (requires { value.count(); })
        return static_cast<std::uint64_t>(value.count());
    else
        return static_cast<std::uint64_t>(value);
}

// The way back from ToNumber, with the same unit, so writing back a number just read leaves the
// field as it was. The casts check nothing: the entry's range has to keep the number within what
// the field can hold.
template <class T>
void FromNumber(T& field, std::uint64_t value)
{
    if constexpr (requires { field.count(); })
        field = T(static_cast<typename T::rep>(value));
    else
        field = static_cast<T>(value);
}

/// One line of the table: the limit is `field` of the record's `part`.
template <class Part, class T>
LimitEntry Limit(std::string_view name, Part NodeLimits::* part, T Part::* field, std::string_view help,
                 std::uint64_t least = 1, std::uint64_t most = 0x7fffffff)
{
    // Only the two member pointers are captured, so an entry is tied to no particular record; each
    // call brings its own. The expression goes to the part first and then to the field within it.
    // An entry that names no range takes 1 to 0x7fffffff, which is 2147483647 and still fits a
    // signed field of 32 bits.
    return {.Name = name,
            .Help = help,
            .Get = [part, field](const NodeLimits& limits) { return ToNumber(limits.*part.*field); },
            .Set = [part, field](NodeLimits& limits, std::uint64_t value) { FromNumber(limits.*part.*field, value); },
            .Least = least,
            .Most = most};
}

/// The largest values of some kinds: threads, counts of things held, and times.
constexpr std::uint64_t MostThreads = 256;
// Also multiplied where more is allowed: 16 * MostHeld lets connections go up to 16000000.
constexpr std::uint64_t MostHeld = 1000000;
// The largest range in bytes that an entry states, 1024 * Mebibyte, is 1073741824 and so stays
// below the default of 0x7fffffff.
constexpr std::uint64_t Mebibyte = 1024 * 1024;
// Counts milliseconds, so it bounds only limits held in that unit: 24 * HourMs is 86400000, one
// day.
constexpr std::uint64_t HourMs = 3600 * 1000;
// Counts seconds, for the limits held in seconds: 7 * DaySeconds is 604800, a week. Using it for a
// limit in milliseconds would cap that at 86.4 seconds.
constexpr std::uint64_t DaySeconds = 24 * 3600;

/// The most bytes of a --config file: a few hundred names and numbers.
constexpr std::size_t MostConfigBytes = 64 * 1024;

// Builds the table at the first call and gives the same one ever after. Being local to the
// function, it is ready whenever it is asked for, even while other globals are still being set up.
// Nothing changes it later, and the pointers of FindLimit and the span of LimitTable rely on that:
// they point straight into it.
const std::vector<LimitEntry>& Table()
{
    // One line here is enough for a limit to be found, set, read from a file, described and summed
    // up. Names have to differ, since FindLimit stops at the first match. The order of the lines
    // is the order in the help and in the summary. A range starts at 0 only where 0 is to be
    // accepted, as for connections, where FitLimitsToMachine puts the machine's own figure in its
    // place.
    static const std::vector<LimitEntry> table = {
        Limit("connections", &NodeLimits::Listener, &ListenerLimits::MaxConnections,
              "connections held at once; 0 is as many as the open files allow", 0, 16 * MostHeld),
        Limit("connections-per-address", &NodeLimits::Listener, &ListenerLimits::ConnectionsPerAddress,
              "connections that one address may hold at once", 1, 16 * MostHeld),
        Limit("header-bytes", &NodeLimits::Listener, &ListenerLimits::HeaderBytes,
              "the longest headers of an HTTP request", 1, Mebibyte),
        Limit("body-bytes", &NodeLimits::Listener, &ListenerLimits::BodyBytes, "the longest body of an HTTP request", 1,
              64 * Mebibyte),
        Limit("request-seconds", &NodeLimits::Listener, &ListenerLimits::RequestSeconds,
              "seconds a request has to arrive whole, and a kept-alive connection to idle", 1, 3600),
        Limit("refusal-log-interval-ms", &NodeLimits::Listener, &ListenerLimits::RefusalLogInterval,
              "how often refusals of one kind from one address are logged", 1, 24 * HourMs),
        Limit("hello-frame-bytes", &NodeLimits::Relay, &Relay::RelayLimits::HelloFrameBytes,
              "the longest relay message before Hello", 1, Mebibyte),
        Limit("frame-bytes", &NodeLimits::Relay, &Relay::RelayLimits::FrameBytes,
              "the longest relay message after Hello", 1, 64 * Mebibyte),
        Limit("burst-messages", &NodeLimits::Relay, &Relay::RelayLimits::BurstMessages,
              "relay messages a connection may send at once", 1, MostHeld),
        Limit("messages-per-second", &NodeLimits::Relay, &Relay::RelayLimits::MessagesPerSecond,
              "relay messages a connection may send a second", 1, MostHeld),
        Limit("burst-bytes", &NodeLimits::Relay, &Relay::RelayLimits::BurstBytes,
              "bytes a connection's messages may cause at once", 1, 1024 * Mebibyte),
        Limit("bytes-per-second", &NodeLimits::Relay, &Relay::RelayLimits::BytesPerSecond,
              "bytes a connection's messages may cause a second", 1, 1024 * Mebibyte),
        Limit("ping-interval-ms", &NodeLimits::Relay, &Relay::RelayLimits::PingInterval,
              "how often the relay pings a connection", 1, HourMs),
        Limit("idle-timeout-ms", &NodeLimits::Relay, &Relay::RelayLimits::IdleTimeOut,
              "silence after which a relay connection is ended", 1, HourMs),
        Limit("hello-timeout-ms", &NodeLimits::Relay, &Relay::RelayLimits::HelloTimeOut,
              "how long a relay connection may take to say Hello", 1, HourMs),
        Limit("send-queue-bytes", &NodeLimits::Relay, &Relay::RelayLimits::SendQueueBytes,
              "what may wait for a slow reader before he is dropped", 1, 1024 * Mebibyte),
        Limit("node-send-queue-bytes", &NodeLimits::Relay, &Relay::RelayLimits::NodeSendQueueBytes,
              "what may wait beyond 256 KiB a reader, for every slow reader of the node together"),
        Limit("room-cache-bytes", &NodeLimits::Relay, &Relay::RelayLimits::CachedEventBytes,
              "the bytes of events one room keeps for joiners", 1, 1024 * Mebibyte),
        Limit("room-cache-events", &NodeLimits::Relay, &Relay::RelayLimits::CachedEvents,
              "the events one room keeps for joiners", 1, 10 * MostHeld),
        Limit("node-cache-bytes", &NodeLimits::Relay, &Relay::RelayLimits::NodeCachedBytes,
              "the bytes of events that every room of the node keeps together"),
        Limit("roomless-connections-per-address", &NodeLimits::Relay,
              &Relay::RelayLimits::RoomlessConnectionsPerAddress,
              "relay connections of one address in no room for long that it may hold; near the cap they go first", 1,
              MostHeld),
        Limit("roomless-after-ms", &NodeLimits::Relay, &Relay::RelayLimits::RoomlessAfter,
              "how long a relay connection in no room is one that holds none for long", 0, HourMs),
        Limit("connections-per-player", &NodeLimits::Relay, &Relay::RelayLimits::ConnectionsPerPlayer,
              "relay connections that one signed-in player may hold; a new one takes the place of his oldest", 1, 64),
        Limit("rooms-per-connection", &NodeLimits::Relay, &Relay::RelayLimits::RoomsPerConnection,
              "rooms that one connection may hold open", 1, MostHeld),
        Limit("rooms-per-address", &NodeLimits::Relay, &Relay::RelayLimits::RoomsPerAddress,
              "rooms that the connections of one address may hold open", 1, MostHeld),
        Limit("new-rooms-per-connection", &NodeLimits::Relay, &Relay::RelayLimits::NewRoomsPerConnection,
              "new rooms that one connection may make at once", 1, MostHeld),
        Limit("new-rooms-per-connection-a-minute", &NodeLimits::Relay,
              &Relay::RelayLimits::NewRoomsPerConnectionAMinute,
              "new rooms that one connection may make a minute once those at once are made", 1, MostHeld),
        Limit("new-rooms-per-address", &NodeLimits::Relay, &Relay::RelayLimits::NewRoomsPerAddress,
              "new rooms that the connections of one address may make at once", 1, MostHeld),
        Limit("new-rooms-per-address-a-minute", &NodeLimits::Relay, &Relay::RelayLimits::NewRoomsPerAddressAMinute,
              "new rooms that the connections of one address may make a minute once those at once are made", 1,
              MostHeld),
        Limit("failed-joins-per-connection", &NodeLimits::Relay, &Relay::RelayLimits::FailedJoinsPerConnection,
              "joins finding no room after which a connection is ended", 1, MostHeld),
        Limit("failed-joins-per-minute", &NodeLimits::Relay, &Relay::RelayLimits::FailedJoinsPerMinute,
              "joins finding no room that one address may make a minute", 1, MostHeld),
        Limit("failed-joins-per-network-an-hour", &NodeLimits::Relay, &Relay::RelayLimits::FailedJoinsPerNetworkAnHour,
              "joins finding no room that the addresses of one IPv6 /48 may make an hour", 1, MostHeld),
        Limit("failed-joins-per-node-a-minute", &NodeLimits::Relay, &Relay::RelayLimits::FailedJoinsPerNodeAMinute,
              "joins finding no room that the whole node takes a minute", 1, 100 * MostHeld),
        Limit("session-lookups-per-network", &NodeLimits::Relay, &Relay::RelayLimits::SessionLookupsPerNetwork,
              "relay Hellos of one IPv6 /48, or one other address, whose session is being looked up or waits to be", 1,
              MostHeld),
        Limit("session-lookups-per-node", &NodeLimits::Relay, &Relay::RelayLimits::SessionLookupsPerNode,
              "relay Hellos of the whole node whose session is being looked up or waits to be", 1, 100 * MostHeld),
        Limit("rooms-per-thread", &NodeLimits::Relay, &Relay::RelayLimits::RoomsPerThread,
              "rooms the node holds open at once for each I/O thread; 0 is no cap", 0, MostHeld),
        Limit("busy-lag-ms", &NodeLimits::Relay, &Relay::RelayLimits::BusyLag,
              "how late a relay thread may run, for half a second, before it makes no new rooms; 0 never refuses", 0,
              60 * 1000),
        Limit("busy-percent", &NodeLimits::Relay, &Relay::RelayLimits::BusyPercent,
              "how busy a relay thread may be, in percent of its time, before it makes no new rooms; 0 never refuses",
              0, 100),
        Limit("rooms-at-once", &NodeLimits::Relay, &Relay::RelayLimits::RoomsAtOnce,
              "new rooms a relay thread may always make before their load shows", 1, MostHeld),
        Limit("rooms-at-once-per-address", &NodeLimits::Relay, &Relay::RelayLimits::RoomsAtOncePerAddress,
              "of the rooms a relay thread always makes, those that one address may have made in 1.5 s", 1, MostHeld),
        Limit("listed-rooms", &NodeLimits::Relay, &Relay::RelayLimits::ListedRooms, "rooms in the lobby's list", 1,
              MostHeld),
        Limit("list-interval-ms", &NodeLimits::Relay, &Relay::RelayLimits::ListInterval,
              "how often the lobby's list is pushed at most", 1, 60 * 1000),
        Limit("shutdown-grace-ms", &NodeLimits::Relay, &Relay::RelayLimits::ShutdownGrace,
              "how long a shutdown waits for connections to close", 1, HourMs),
        Limit("session-lifetime-s", &NodeLimits::Backend, &Backend::BackendSettings::SessionLifetime,
              "how long a sign-in lasts", 1, 365 * DaySeconds),
        Limit("recovery-lifetime-s", &NodeLimits::Backend, &Backend::BackendSettings::RecoveryLifetime,
              "how long an account recovery code lasts", 1, 7 * DaySeconds),
        Limit("failures-per-account", &NodeLimits::Backend, &Backend::BackendSettings::FailuresPerAccount,
              "failed sign-ins to one account from everywhere within the window before new addresses wait", 1,
              MostHeld),
        Limit("failures-per-account-and-address", &NodeLimits::Backend,
              &Backend::BackendSettings::FailuresPerAccountAndAddress,
              "failed sign-ins from one address to one account within the window before it is refused", 1, MostHeld),
        Limit("failures-per-address", &NodeLimits::Backend, &Backend::BackendSettings::FailuresPerAddress,
              "failed sign-ins from one address within the window", 1, MostHeld),
        Limit("first-sign-in-delay-s", &NodeLimits::Backend, &Backend::BackendSettings::FirstSignInDelay,
              "the first wait of a sign-in past the account's allowance; it doubles from there", 1, DaySeconds),
        Limit("longest-sign-in-delay-s", &NodeLimits::Backend, &Backend::BackendSettings::LongestSignInDelay,
              "the longest wait of a sign-in past the account's allowance", 1, 7 * DaySeconds),
        Limit("known-address-lifetime-s", &NodeLimits::Backend, &Backend::BackendSettings::KnownAddressLifetime,
              "how long an address that an account signed in from never waits", 1, 3650 * DaySeconds),
        Limit("accounts-per-address", &NodeLimits::Backend, &Backend::BackendSettings::AccountsPerAddress,
              "new accounts from one address within the window", 1, MostHeld),
        Limit("resets-per-address", &NodeLimits::Backend, &Backend::BackendSettings::ResetsPerAddress,
              "password-reset tries from one address within the window", 1, MostHeld),
        Limit("hash-threads", &NodeLimits::Backend, &Backend::BackendSettings::HashThreads,
              "threads that hash passwords and device secrets", 1, MostThreads),
        Limit("hash-queue", &NodeLimits::Backend, &Backend::BackendSettings::HashQueue,
              "hashes that may wait for a thread before more are answered 503", 1, 65536),
        Limit("hashes-per-address", &NodeLimits::Backend, &Backend::BackendSettings::HashesPerAddress,
              "hashes that the calls of one address may hold running or waiting before more are answered 503", 1,
              65536),
        Limit("no-account-failures-per-minute", &NodeLimits::Backend,
              &Backend::BackendSettings::NoAccountFailuresPerMinute,
              "failed sign-ins to e-mail addresses with no account, from everywhere, before strangers get 503", 1,
              100 * MostHeld),
        Limit("recovery-mails-per-account", &NodeLimits::Backend, &Backend::BackendSettings::RecoveryMailsPerAccount,
              "recovery mails to one account within the window", 1, MostHeld),
        Limit("limit-window-s", &NodeLimits::Backend, &Backend::BackendSettings::LimitWindow,
              "the window that failed sign-ins are counted in", 1, 7 * DaySeconds),
        Limit("max-friends", &NodeLimits::Backend, &Backend::BackendSettings::MaxFriends,
              "friend entries one player may hold", 1, MostHeld),
        Limit("max-friend-requests", &NodeLimits::Backend, &Backend::BackendSettings::MaxFriendRequests,
              "strangers' friend requests that may wait in one player's list", 1, MostHeld),
        Limit("max-statistic-step", &NodeLimits::Backend, &Backend::BackendSettings::MaxStatisticStepPerGame,
              "the most that one game adds to a count or a distance"),
        Limit("max-games-per-write", &NodeLimits::Backend, &Backend::BackendSettings::MaxGamesPerWrite,
              "the games that one write of statistics may carry", 1, 100000),
        Limit("max-games-per-hour", &NodeLimits::Backend, &Backend::BackendSettings::MaxGamesPerHour,
              "the games whose rise one statistic of a player takes within an hour", 1, 100000),
        Limit("invite-lifetime-s", &NodeLimits::Backend, &Backend::BackendSettings::InviteLifetime,
              "how long a game invitation waits to be fetched", 1, 7 * DaySeconds),
    };
    return table;
}
}

// A view of the table itself, not a copy, in the order of its lines.
std::span<const LimitEntry> LimitTable()
{
    return Table();
}

// Compares the whole name exactly, capitals included, and without the leading dashes of a flag.
// The result is null when there is no such limit, so test it before use; otherwise it stays valid
// for as long as the table does.
const LimitEntry* FindLimit(std::string_view name)
{
    const auto found = std::ranges::find(Table(), name, &LimitEntry::Name);
    return found != Table().end() ? &*found : nullptr;
}

std::string DescribeLimits()
{
    // A fresh record supplies the defaults that the help shows, so the text follows when a default
    // in NodeLimits changes.
    const NodeLimits defaults;
    // The help of every limit starts in one column, past the longest flag.
    std::size_t width = 0;
    for (const LimitEntry& entry : Table())
        width = std::max(width, entry.Name.size());
    std::string text;
    // The 4 added to the width is for the two dashes before a name and the " N" after it. The
    // longest name, new-rooms-per-connection-a-minute, has 33 characters and fills the 37 of the
    // column; "--hash-queue N" has 14 and is padded with 23 spaces.
    for (const LimitEntry& entry : Table())
        text += fmt::format("  {:<{}}  {} (default {})\n", fmt::format("--{} N", entry.Name), width + 4, entry.Help,
                            entry.Get(defaults));
    return text;
}

// Puts every limit on one line as name and value, changed or not, with a comma before each but the
// first. It shows the record as it is at the time: called before FitLimitsToMachine, it may still
// say "connections 0".
std::string SummariseLimits(const NodeLimits& limits)
{
    std::string text;
    for (const LimitEntry& entry : Table())
        text += fmt::format("{}{} {}", text.empty() ? "" : ", ", entry.Name, entry.Get(limits));
    return text;
}

// Returns an empty text when the limit was set, and otherwise a sentence saying why not. The field
// is written only after every check has passed, so a refused value leaves the record as it was.
std::string SetLimit(NodeLimits& limits, std::string_view name, std::string_view value)
{
    const LimitEntry* entry = FindLimit(name);
    if (!entry)
        return fmt::format("there is no limit '{}'", name);
    std::uint64_t number = 0;
    // Reads decimal digits only: a sign, a space in front or an empty text is an error, and so is
    // a number too large for 64 bits.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The test of end refuses a number with something after it, such as "12x", where reading stops
    // at the x without an error. The range includes both its ends: busy-percent takes 0 and 100
    // but not 101, and rooms-per-address does not take 0.
    if (error != std::errc() || end != value.data() + value.size() || number < entry->Least || number > entry->Most)
        return fmt::format("the limit {} takes a whole number from {} to {}, not '{}'", name, entry->Least, entry->Most,
                           value);
    entry->Set(limits, number);
    return {};
}

// Returns an empty text when every limit in the file was set, and otherwise the first reason it
// was not. Limits are set one after another, so after a refusal those set before it keep their new
// values; a caller that goes on needs a record of its own to fall back on. Limits that the file
// does not name stay as they were, and an empty object changes nothing.
std::string ReadLimitsFile(NodeLimits& limits, const std::filesystem::path& file)
{
    std::string why;
    // An empty result means that the file was not read, and why then holds the reason.
    const std::optional<std::string> text = ReadPlainFile(file, MostConfigBytes, why);
    if (!text)
        return fmt::format("the limits file: {}", why);
    // A name given twice is a slip whichever value was meant: the parser would keep the last without a word.
    std::string twice;
    std::set<std::string> seen;
    const nlohmann::json json = nlohmann::json::parse(
        *text,
        [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            // Depth 1 is the outermost object, where the names of limits stand. A repeat can be
            // noticed only here, because the finished object holds each name once. insert reports
            // whether the name is new, and the first one repeated is kept for the message.
            if (event == nlohmann::json::parse_event_t::key && depth == 1 &&
                !seen.insert(parsed.get<std::string>()).second && twice.empty())
                twice = parsed.get<std::string>();
            // True keeps what was parsed; the callback only watches and takes nothing out.
            return true;
        },
        false);
    // The false given to parse turns a syntax error into a discarded value instead of an
    // exception. That is no object either, so broken JSON and a well-formed list end in the same
    // message.
    if (!json.is_object())
        return fmt::format("{} is not a JSON object of limits by name", file.string());
    // Checked before the first limit is set, so a file with a repeated name changes nothing.
    if (!twice.empty())
        return fmt::format("the limit {} is given twice in {}", twice, file.string());
    for (const auto& [name, value] : json.items())
    {
        // The parser marks as unsigned only whole numbers without a minus sign that fit 64 bits.
        // So -1, 1.5, 1e3 and "5" in quotes are all turned away here, as is a nested object.
        if (!value.is_number_unsigned())
            return fmt::format("the limit {} in {} is not a whole number", name, file.string());
        // Goes back through text so that SetLimit does the lookup and the range check for files
        // too. A value of 101 for busy-percent is refused with its range of 0 to 100 and the
        // file's name.
        if (std::string why = SetLimit(limits, name, std::to_string(value.get<std::uint64_t>())); !why.empty())
            return fmt::format("{} in {}", why, file.string());
    }
    return {};
}

// Brings the limits down to what the process can carry, given how many files it may open, and
// returns one sentence for each limit it lowered, or none. It has to come after the flags and the
// file have been applied: a limit set later would undo its work, and the 0 of connections gets its
// real value only here.
std::vector<std::string> FitLimitsToMachine(NodeLimits& limits, std::uint64_t openFiles)
{
    std::vector<std::string> lowered;
    const std::size_t most = ConnectionsForOpenFiles(openFiles);
    // 0 asks for as many as possible, so filling it in lowers nothing and gives no message.
    if (limits.Listener.MaxConnections == 0)
    {
        limits.Listener.MaxConnections = most;
    }
    else if (limits.Listener.MaxConnections > most)
    {
        // The message is made before the field is overwritten, since it names the old value.
        lowered.push_back(fmt::format("connections lowered from {} to {}: the process may open {} files",
                                      limits.Listener.MaxConnections, most, openFiles));
        limits.Listener.MaxConnections = most;
    }
    // A joiner is sent a room's whole cache; one that would not fit his queue could never join.
    Relay::RelayLimits& relay = limits.Relay;
    // Equal sizes count as too large as well, so that a full cache leaves some of the queue free.
    if (relay.CachedEventBytes >= relay.SendQueueBytes)
    {
        // Three quarters of the queue: with a send queue of 1048576 bytes, a room's cache is
        // lowered to 786432, which leaves 262144 for whatever else waits for the joiner.
        const std::size_t below = relay.SendQueueBytes - relay.SendQueueBytes / 4;
        lowered.push_back(fmt::format("room-cache-bytes lowered from {} to {}: a joiner's send queue holds {}",
                                      relay.CachedEventBytes, below, relay.SendQueueBytes));
        relay.CachedEventBytes = below;
    }
    return lowered;
}
}
