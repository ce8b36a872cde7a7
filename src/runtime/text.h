#pragma once

#include <string>
#include <string_view>

namespace Crovask
{
/// One pass from the left: what a replacement brings in is not searched again. An empty pattern matches nothing.
std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement);

std::string_view Trimmed(std::string_view text);

/// The text with A to Z made a to z and every other byte left as it is, as names of headers and e-mail addresses are
/// compared.
std::string AsciiLower(std::string_view text);

/// The text fit for a log or a message: control characters and bytes that are not UTF-8 become "\xNN".
std::string Printable(std::string_view text);
}
