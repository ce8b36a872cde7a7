#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The server's log: one line an event, written whole from any thread, to standard error unless someone listens.
/// Lines never hold a credential: callers log who and what, not secrets or bodies.
namespace Crovask::Server::ServerLog
{
enum class Level
{
    Info,
    Warning,
    Error
};

using Listener = std::function<void(Level, std::string_view)>;

/// Replaces where lines go until the returned guard ends; tests catch them this way. Empty: standard error again.
class Capture
{
public:
    explicit Capture(Listener listener);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
};

void Write(Level level, std::string_view line);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}
}
