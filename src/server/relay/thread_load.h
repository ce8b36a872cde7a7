#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Crovask::Server::Relay
{
/// What one I/O thread takes on, and whether it may take on a new room. A timer of its own runs a few times a second.
///
/// How late each run comes is how long anything handed to the thread waits behind the work before it: the delay that
/// every event read there meets. A thread that has run later than its lag bound for half a second is busy, until it
/// has run on time for a second.
///
/// Each run also reads how long the thread has been running or ready to run, waiting for its core: over the last half
/// second, its busy share. A thread makes no new room while that share is at its bound. The rooms it made lately,
/// whose load has not shown yet, are at most as many as it had before them, and no more than would take it to the
/// bound at what its older rooms cost; `RoomsAtOnce` of them may come on an idle thread, and fewer as its share nears
/// the bound. So a burst of new rooms meets the thread's limit as their load shows rather than after it, and overshoots
/// it by `RoomsAtOnce` rooms at most. The bound itself is held to the highest share of the last second and a half, so
/// that a crowd that keeps asking does not get past it in a moment's lull.
///
/// A room that closes leaves the recent ones at once: it will add no load. And of the `RoomsAtOnce` that come so,
/// one network (see `ShareKey`) takes `RoomsAtOncePerAddress` at most, so that no stranger spends them for everyone.
///
/// A room that the thread cannot take yet may wait in line for one, for `Wait` at most: each run gives rooms to those
/// who wait, a network's in turn with every other's, for as long as the thread takes them. So the rooms come as fast as
/// their load shows, whoever asks first and however often, and a crowd that waits asks no more meanwhile: a crowd that
/// is refused and asks again costs the thread as much as rooms would.
class ThreadLoad final : public std::enable_shared_from_this<ThreadLoad>
{
public:
    struct Bounds
    {
        /// How late the thread may run; 0: as late as it does.
        std::chrono::milliseconds Lag{0};
        /// The busy share in percent at which it makes no new rooms; 0: never for its share.
        std::size_t BusyPercent = 0;
        /// New rooms it may always make before their load shows, and those of them that one network may.
        std::size_t RoomsAtOnce = 100;
        std::size_t RoomsAtOncePerAddress = 10;
        /// How long a room that the thread does not take yet may wait in line for one; 0: not at all.
        std::chrono::milliseconds Wait{0};
    };

    using Clock = std::chrono::steady_clock;

    /// A room taken: when, and by which network, so that it can leave the recent ones when it closes.
    struct Ticket
    {
        Clock::time_point At;
        std::string Key;
    };

    /// `index` names the thread in the log.
    ThreadLoad(boost::asio::io_context& context, Bounds bounds, std::size_t index);
    ~ThreadLoad();
    ThreadLoad(const ThreadLoad&) = delete;
    ThreadLoad& operator=(const ThreadLoad&) = delete;

    /// Watches from the thread's next turn on.
    void Start();
    /// From any thread: stops watching once the thread comes to it.
    void Stop();

    /// From any thread: the thread runs later than its bound.
    bool Busy() const { return _busy.load(std::memory_order_relaxed); }
    /// From any thread: the share of the last half second that the thread ran or waited to, from 0 to 1.
    double Share() const { return _share.load(std::memory_order_relaxed); }
    /// From any thread: the highest of those shares over the last second and a half, which is held to the bound.
    double PeakShare() const { return _peak.load(std::memory_order_relaxed); }
    /// What waits in line for a room: called on the thread with the room once it is taken, or with none once the wait
    /// is over or the thread has stopped.
    using Awaiting = std::function<void(std::optional<Ticket>)>;
    /// A room taken at once, or none; and then whether the one who asked waits in line for it.
    struct Answer
    {
        std::optional<Ticket> Room;
        bool InLine = false;
    };

    /// From any thread: takes one new room on this thread for the network of `key`, or says that it takes no more now.
    /// Each taken is given back once its room has closed, or at once when it was not made. Where others wait in line
    /// for one, or where the thread takes none now, `awaiting` takes its place in line instead, if the thread has one;
    /// it is not called when the room was taken at once or refused.
    Answer TakeRoom(std::string key, Awaiting awaiting = {});
    void ReturnRoom(const Ticket& ticket);
    /// From any thread: how many wait in line.
    std::size_t Waiting();

    const boost::asio::io_context& Context() const { return _context; }

private:
    enum class Take
    {
        Taken,
        /// The thread takes no new room now.
        Full,
        /// The thread takes no more of this network's now, but may take others'.
        NetworkHasItsShare,
    };

    struct Sample
    {
        Clock::time_point At;
        std::chrono::nanoseconds Busy;
    };

    void Arm();
    void Ran(Clock::time_point due);
    void WatchLag(Clock::time_point due, Clock::time_point now);
    void WatchShare(Clock::time_point now);
    /// How long the thread has run or waited to run since it began; from the thread itself.
    std::chrono::nanoseconds BusyTime();

    boost::asio::io_context& _context;
    boost::asio::steady_timer _timer;
    const Bounds _bounds;
    const std::size_t _index;
    bool _stopped = false;

    /// Since when the thread has run late, or on time.
    std::optional<Clock::time_point> _lateSince;
    std::optional<Clock::time_point> _onTimeSince;
    std::atomic<bool> _busy = false;

    /// The thread's own scheduler figures, read at every run; -1 until the first, or where there are none.
    int _schedStat = -1;
    bool _schedStatTried = false;
    /// The last runs' busy time, oldest first from `_oldest`.
    std::array<Sample, 32> _samples{};
    std::size_t _oldest = 0;
    std::size_t _sampled = 0;
    std::atomic<double> _share = 0;
    /// The shares of the last runs, oldest first from `_oldestShare`, and the highest of those recent enough.
    std::array<std::pair<Clock::time_point, double>, 64> _shares{};
    std::size_t _oldestShare = 0;
    std::size_t _sharesKept = 0;
    std::atomic<double> _peak = 0;
    /// Whether the share is at its bound, as last logged.
    bool _full = false;

    std::mutex _mutex;
    /// Forgets the recent rooms whose load has had time to show.
    void Settle(Clock::time_point now);
    /// Takes a room for the network of `key` where the thread's load lets it, into `taken`; under the lock.
    Take TakeLocked(const std::string& key, Clock::time_point now, Ticket& taken);
    /// Gives rooms to those in line as the thread takes them, and tells those whose wait is over; from the thread.
    void Serve(Clock::time_point now);

    /// The rooms open on this thread; those of them whose load may not show yet, oldest first, and how many of those
    /// each network made.
    std::int64_t _rooms = 0;
    std::deque<Ticket> _recent;
    std::unordered_map<std::string, std::size_t> _recentOf;

    struct Waiter
    {
        Clock::time_point Until;
        Awaiting Then;
    };
    /// Those who wait for a room, each network's oldest first, the networks in the order of their turns; and whether
    /// the thread has stopped, after which nobody waits.
    std::unordered_map<std::string, std::deque<Waiter>> _line;
    std::deque<std::string> _turns;
    std::size_t _waiting = 0;
    bool _closed = false;
};
}
