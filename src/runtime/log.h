#pragma once

#include "runtime/subscription.h"

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The program's log. It is written from the main thread only, and a line that nobody listens to is not formatted.
namespace Crovask::Log
{
enum class Level
{
    /// How a part goes about its work, step by step: heard only by those who ask for it.
    Debug,
    Info,
    Warning,
    Error
};

using Listener = std::function<void(Level, std::string_view)>;

/// The listener hears every line of that level and above.
Subscription Listen(Level lowest, Listener listener);

/// Guards lines whose arguments are costly to work out.
bool IsHeard(Level level);

void Write(Level level, std::string_view line);

namespace Detail
{
void Format(Level level, fmt::string_view format, fmt::format_args args);
}

template <class... Args>
void Debug(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Level::Debug, format, fmt::make_format_args(args...));
}

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Level::Info, format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Level::Warning, format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args)
{
    Detail::Format(Level::Error, format, fmt::make_format_args(args...));
}
}
