#include "server/relay/connection_guard.h"

#include "server/transport/refusal_log.h"

#include <fmt/format.h>

#include <algorithm>

namespace Crovask::Server::Relay
{
namespace
{
/// A client that sends this many messages that cannot be read is not trying to speak the protocol.
constexpr int MaxBadMessages = 50;

/// Past its limit, a connection that goes on sending this many messages after being told, or goes on for this long,
/// is ended; what it sent meanwhile is dropped unread.
constexpr int MaxDropped = 50;
constexpr auto LongestOver = std::chrono::seconds(1);

std::string_view WhatLimit(Limit limit)
{
    switch (limit)
    {
    case Limit::BadMessage: return "a connection that sent a message that could not be read";
    case Limit::TooMuch: return "a connection that sent faster than its limit";
    case Limit::FrameTooLarge: return "a connection that sent a message larger than its limit";
    case Limit::SlowReader: return "a connection that read too slowly and was dropped";
    case Limit::IdleTimeOut: return "a connection that fell silent, or began a message it never ended";
    case Limit::HelloTimeOut: return "a connection that never said Hello";
    case Limit::TooManyFailedJoins: return "a join by name from an address whose joins found no room too often";
    case Limit::NodeFull: return "a new room while the node held all it may, or fell behind";
    case Limit::MadeWay:
        return "a connection that had long been in no room, ended to make way for a newcomer or beyond its address's "
               "share";
    case Limit::Refused: return "a request that the relay refuses";
    case Limit::Count: break;
    }
    return "a connection that reached a limit";
}
}

void TokenBucket::Refill(Clock::time_point now)
{
    const std::chrono::duration<double> elapsed = now - _last;
    _last = now;
    _tokens = std::min(_burst, _tokens + elapsed.count() * _perSecond);
}

bool TokenBucket::Take(double amount, Clock::time_point now)
{
    Refill(now);
    if (_tokens < amount)
        return false;
    _tokens -= amount;
    return true;
}

bool TokenBucket::Has(double amount, Clock::time_point now)
{
    Refill(now);
    return _tokens >= amount;
}

void TokenBucket::Spend(double amount, Clock::time_point now)
{
    Refill(now);
    _tokens -= amount;
}

ConnectionGuard::ConnectionGuard(const RelayLimits& limits, std::string remote, std::atomic<std::size_t>* readAfterCut)
    : _remote(std::move(remote)),
      _readAfterCut(readAfterCut),
      _messages(limits.BurstMessages, limits.MessagesPerSecond),
      _bytes(limits.BurstBytes, limits.BytesPerSecond)
{}

Admission ConnectionGuard::Admit(std::size_t bytes)
{
    const TokenBucket::Clock::time_point now = TokenBucket::Clock::now();
    _admitted = now;
    if (_messages.Take(1, now) && _bytes.Take(static_cast<double>(bytes), now))
        return Admission::Pass;
    if (_dropped == 0 || now - _lastDropped >= LongestOver)
    {
        _dropped = 0;
        _overSince = now;
    }
    _lastDropped = now;
    ++_dropped;
    if (!Noted(Limit::TooMuch))
    {
        Note(Limit::TooMuch);
        return Admission::Tell;
    }
    return _dropped >= MaxDropped || now - _overSince >= LongestOver ? Admission::End : Admission::Drop;
}

void ConnectionGuard::Charge(std::size_t bytes)
{
    // What is spent beyond the bucket is owed: the next messages wait for it. The message was admitted a moment ago,
    // and the clock is not read again for it.
    _bytes.Spend(static_cast<double>(bytes), _admitted);
}

void ConnectionGuard::Note(Limit limit, std::string_view detail)
{
    const auto bit = static_cast<std::size_t>(limit);
    if (_logged[bit])
        return;
    _logged[bit] = true;
    if (detail.empty())
        RefusalLog::Shared().Refused(WhatLimit(limit), _remote, fmt::format("connection {}", _id));
    else
        RefusalLog::Shared().Refused(WhatLimit(limit), _remote, fmt::format("connection {}: {}", _id, detail));
}

bool ConnectionGuard::Bad(const std::string& reason)
{
    Note(Limit::BadMessage, std::string_view(reason).substr(0, 160));
    return ++_badMessages >= MaxBadMessages;
}

void ConnectionGuard::Refused(const std::string& reason)
{
    Note(Limit::Refused, reason);
}
}
