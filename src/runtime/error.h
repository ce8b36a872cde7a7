#pragma once

#include <fmt/core.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace Crovask
{
/// Throws an `Error` with a formatted message.
template <class Error = std::runtime_error, class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args)
{
    throw Error(fmt::format(format, std::forward<Args>(args)...));
}

/// Fails unless the condition holds. Unlike an assertion it stays in release builds, so it may guard outside data.
template <class Error = std::runtime_error, class... Args>
void Require(bool condition, fmt::format_string<Args...> format, Args&&... args)
{
    if (!condition) [[unlikely]]
        Fail<Error>(format, std::forward<Args>(args)...);
}

/// What went wrong, in words fit for a log or a report.
std::string MessageOf(const std::exception_ptr& failure);
}
