/*
 * Writes each line under one lock, to the listener that a Capture has set or else to standard
 * error with the time and level.
 */
#include "server/transport/server_log.h"

#include <fmt/chrono.h>

#include <chrono>
#include <cstdio>
#include <mutex>

namespace Crovask::Server::ServerLog
{
namespace
{
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

Listener& Current()
{
    static Listener listener;
    return listener;
}

std::string_view Name(Level level)
{
    switch (level)
    {
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    }
    return "?";
}
}

Capture::Capture(Listener listener)
{
    std::scoped_lock guard(Lock());
    Current() = std::move(listener);
}

Capture::~Capture()
{
    // Waits for a line being written, so the listener is not called after the guard has ended.
    std::scoped_lock guard(Lock());
    Current() = nullptr;
}

void Write(Level level, std::string_view line)
{
    // Held while the listener runs, so a listener must not log a line itself.
    std::scoped_lock guard(Lock());
    if (Current())
    {
        Current()(level, line);
        return;
    }
    const auto now = std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
    fmt::print(stderr, "{:%Y-%m-%d %H:%M:%S} {}: {}\n", now, Name(level), line);
}
}
