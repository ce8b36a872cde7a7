#include "server/relay/connection_guard.h"

#include "server/transport/server_log.h"

#include <algorithm>

namespace Crovask::Server::Relay
{
namespace
{
/// A client that sends this many messages that cannot be read is not trying to speak the protocol.
constexpr int MaxBadMessages = 50;

std::string WhatLimit(Limit limit)
{
    switch (limit)
    {
    case Limit::BadMessage: return "sent a message that could not be read";
    case Limit::TooMuch: return "sent faster than its limit";
    case Limit::FrameTooLarge: return "sent a message larger than its limit";
    case Limit::SlowReader: return "read too slowly and was dropped";
    case Limit::IdleTimeOut: return "fell silent, or began a message it never ended";
    case Limit::Refused: return "asked for something the relay refuses";
    case Limit::Count: break;
    }
    return "reached a limit";
}
}

bool TokenBucket::Take(double amount, Clock::time_point now)
{
    const std::chrono::duration<double> elapsed = now - _last;
    _last = now;
    _tokens = std::min(_burst, _tokens + elapsed.count() * _perSecond);
    if (_tokens < amount)
        return false;
    _tokens -= amount;
    return true;
}

ConnectionGuard::ConnectionGuard(const RelayLimits& limits, std::string remote)
    : _remote(std::move(remote)),
      _messages(limits.BurstMessages, limits.MessagesPerSecond),
      _bytes(limits.BurstBytes, limits.BytesPerSecond)
{}

bool ConnectionGuard::Admit(std::size_t bytes)
{
    const TokenBucket::Clock::time_point now = TokenBucket::Clock::now();
    return _messages.Take(1, now) && _bytes.Take(static_cast<double>(bytes), now);
}

void ConnectionGuard::Note(Limit limit)
{
    const auto bit = static_cast<std::size_t>(limit);
    if (_logged[bit])
        return;
    _logged[bit] = true;
    if (limit != Limit::Refused && limit != Limit::BadMessage)
        ServerLog::Info("Connection {} from {} {}", _id, _remote, WhatLimit(limit));
}

bool ConnectionGuard::Bad(const std::string& reason)
{
    if (!Noted(Limit::BadMessage))
        ServerLog::Info("Connection {} from {}: {}", _id, _remote, reason.substr(0, 160));
    Note(Limit::BadMessage);
    return ++_badMessages >= MaxBadMessages;
}

void ConnectionGuard::Refused(const std::string& reason)
{
    if (Noted(Limit::Refused))
        return;
    Note(Limit::Refused);
    ServerLog::Info("Connection {}: {}", _id, reason);
}
}
