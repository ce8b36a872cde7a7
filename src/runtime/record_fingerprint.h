#pragma once

#include "runtime/archive.h"

#include <functional>
#include <string>
#include <string_view>

namespace Crovask
{
namespace Detail
{
void WriteFingerprint(std::string& bytes, const std::function<void(Archive&)>& write);
bool MatchesFingerprint(std::string_view bytes, const std::function<void(Archive&)>& write);
}

/// What a value's saved text would hold, in a compact form: two values have the same fingerprint exactly when they
/// would be saved alike. It is not a format of its own and never leaves the process. `bytes` is cleared first, so
/// that a caller who compares often can keep one buffer and spare the allocations.
template <class T>
void WriteFingerprint(std::string& bytes, const T& value)
{
    // `Describe` serves both directions and so cannot be const, but a writer only looks.
    Detail::WriteFingerprint(bytes, [&](Archive& archive) { archive.Value(const_cast<T&>(value)); });
}

/// Whether the value's fingerprint is `bytes`. It takes no buffer of its own, and stops comparing at the first byte
/// that differs; a value that could not be written is refused all the same.
template <class T>
bool MatchesFingerprint(std::string_view bytes, const T& value)
{
    return Detail::MatchesFingerprint(bytes, [&](Archive& archive) { archive.Value(const_cast<T&>(value)); });
}
}
