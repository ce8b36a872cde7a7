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
    /// overrides, zero-width characters, the byte-order mark), private or unassigned ones, spaces other than the
    /// plain one, and characters that show as a blank (the blank Braille pattern, the fillers); or a name that shows
    /// nothing but marks.
    Unusable,
};

/// Without leading and trailing spaces.
std::string_view Trimmed(std::string_view name);

/// The name as it is kept: trimmed, and each run of spaces within it one space.
std::string Kept(std::string_view name);

/// What is wrong with the name as it is kept, if anything.
Fault Check(std::string_view name);

/// The key by which names are told apart, of a name that passes `Check`: its compatibility composition with case
/// folded, so that "ÄDMIN", "ädmin", a decomposed "ädmin" and a full-width "ＡＤＭＩＮ" all share one.
std::string Key(std::string_view name);

/// The confusable skeleton of the name's key, by which names that look alike whatever their case are told apart too:
/// "АDMIN" with a Cyrillic А, "ΑDMIN" with a Greek Α, "ADM1N", "adm1n", "adrnin" and "admin" share one. Empty when it
/// cannot be made.
std::string Skeleton(std::string_view name);
}
