#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace Crovask::Server::Relay
{
/// Whether one I/O thread keeps up with what it is given. A timer of its own runs a few times a second, and how late
/// each run comes is how long anything handed to the thread waits behind the work before it: the delay that every
/// event read there meets. A thread that has run later than its bound for half a second is busy, until it has run
/// on time for a second.
class ThreadLoad final : public std::enable_shared_from_this<ThreadLoad>
{
public:
    /// `index` names the thread in the log.
    ThreadLoad(boost::asio::io_context& context, std::chrono::milliseconds bound, std::size_t index);

    /// Watches from the thread's next turn on.
    void Start();
    /// From any thread: stops watching once the thread comes to it.
    void Stop();

    /// From any thread.
    bool Busy() const { return _busy.load(std::memory_order_relaxed); }
    const boost::asio::io_context& Context() const { return _context; }

private:
    using Clock = std::chrono::steady_clock;

    void Arm();
    void Ran(Clock::time_point due);

    boost::asio::io_context& _context;
    boost::asio::steady_timer _timer;
    const std::chrono::milliseconds _bound;
    const std::size_t _index;
    bool _stopped = false;
    /// Since when the thread has run late, or on time.
    std::optional<Clock::time_point> _lateSince;
    std::optional<Clock::time_point> _onTimeSince;
    std::atomic<bool> _busy = false;
};
}
