#pragma once

#include "server/relay/relay_limits.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Crovask::Server::Relay
{
/// The limits that are logged once a connection, however often they are reached.
enum class Limit : std::uint8_t
{
    BadMessage,
    TooMuch,
    FrameTooLarge,
    SlowReader,
    IdleTimeOut,
    HelloTimeOut,
    TooManyFailedJoins,
    NodeFull,
    MadeWay,
    Refused,
    Count
};

/// What becomes of a message that a connection sends.
enum class Admission : std::uint8_t
{
    Pass,
    /// Dropped, and the sender is told so: the first time he goes over his limit.
    Tell,
    /// Dropped without a word: he has been told.
    Drop,
    /// He went on after being told: the connection ends.
    End
};

/// Messages and bytes that refill with time, and are spent by each message that arrives.
class TokenBucket
{
public:
    using Clock = std::chrono::steady_clock;

    TokenBucket(double burst, double perSecond) : _tokens(burst), _burst(burst), _perSecond(perSecond) {}

    bool Take(double amount, Clock::time_point now);
    /// Whether the amount is there, without taking it.
    bool Has(double amount, Clock::time_point now);
    /// Takes the amount even when it is not there; what is missing is paid back before anything else is taken.
    void Spend(double amount, Clock::time_point now);
    /// Gives back what was taken for something that did not happen.
    void Refund(double amount) { _tokens = std::min(_burst, _tokens + amount); }
    /// Whether it is as full as it gets, which it is once it has refilled.
    bool Full(Clock::time_point now) { return Has(_burst, now); }

private:
    void Refill(Clock::time_point now);

    double _tokens;
    double _burst;
    double _perSecond;
    Clock::time_point _last = Clock::now();
};

/// What one connection may cost the relay, and the log of what it has tried: each limit it reaches is logged once
/// for the connection, and refusals of one kind once an interval for its address. It runs on the connection's own
/// thread only.
class ConnectionGuard
{
public:
    /// `readAfterCut` counts, for the whole node, the frames read after their connection was cut (`ReadAfterCut`).
    ConnectionGuard(const RelayLimits& limits, std::string remote, std::atomic<std::size_t>* readAfterCut = nullptr);

    void SetId(std::uint64_t id) { _id = id; }
    std::uint64_t Id() const { return _id; }
    const std::string& Remote() const { return _remote; }

    /// Spends what a message costs: one message, and the bytes it causes the relay to send or read. Over the limit,
    /// the first message is refused with a word and those after it without, until so many have come, or they have
    /// come for a second, that the connection is ended. A second with nothing refused ends such a run.
    Admission Admit(std::size_t bytes);
    /// Spends bytes that a message already admitted causes, such as its copies to the other members of a room.
    void Charge(std::size_t bytes);

    /// Logs the limit the first time the connection reaches it.
    void Note(Limit limit, std::string_view detail = {});
    bool Noted(Limit limit) const { return _logged[static_cast<std::size_t>(limit)]; }
    /// Logs a message that could not be read, once; true when the connection has sent so many that it should end.
    bool Bad(const std::string& reason);
    /// Logs a request that the relay refuses, once.
    void Refused(const std::string& reason);
    /// A frame of a connection past its budget has been read. Nothing more of it should be, but what the stream had
    /// taken off the socket before the cut: a flood goes on into the stream's buffer and no further.
    void ReadAfterCut()
    {
        if (_readAfterCut)
            _readAfterCut->fetch_add(1, std::memory_order_relaxed);
    }

private:
    std::uint64_t _id = 0;
    std::string _remote;
    std::atomic<std::size_t>* _readAfterCut;
    TokenBucket _messages;
    TokenBucket _bytes;
    std::bitset<static_cast<std::size_t>(Limit::Count)> _logged;
    int _badMessages = 0;
    /// Messages refused in this run of them, when it began, and when the last was refused.
    int _dropped = 0;
    TokenBucket::Clock::time_point _overSince;
    TokenBucket::Clock::time_point _lastDropped;
    TokenBucket::Clock::time_point _admitted;
};
}
