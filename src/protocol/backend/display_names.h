#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// The rule for display names, which the server keeps and the game's forms check before they send one. Names are
/// UTF-8; their length is counted in characters (code points) of their composed form.
namespace Crovask::Protocol::Backend::DisplayNames
{
inline constexpr std::size_t MinLength = 3;
inline constexpr std::size_t MaxLength = 18;
/// Enough bytes for `MaxLength` characters of any kind, with their marks.
inline constexpr std::size_t MaxBytes = MaxLength * 16;

enum class Fault
{
    None,
    Missing,
    TooShort,
    TooLong,
    /// Not UTF-8, or holding a character that no name may hold: control and format characters (right-to-left
    /// overrides, zero-width characters, the byte-order mark), private or unassigned ones, and spaces other than the
    /// plain one.
    Unusable,
};

/// The name as it is kept: without leading and trailing spaces.
std::string_view Trimmed(std::string_view name);

/// What is wrong with the name once trimmed, if anything.
Fault Check(std::string_view name);

/// The key by which names are told apart, of a name that passes `Check`: its compatibility composition with case
/// folded, so that "ÄDMIN", "ädmin", a decomposed "ädmin" and a full-width "ＡＤＭＩＮ" all share one.
std::string Key(std::string_view name);
}
