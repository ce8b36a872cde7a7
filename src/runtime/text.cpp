/*
 * Works on raw bytes without asking the locale: folding case, replacing, trimming and making text
 * printable. Printable consumes its input from the front and relies on SequenceAt to tell whole
 * UTF-8 characters from stray bytes. Trimmed returns a view into its argument, while the others
 * build new strings.
 */
#include "runtime/text.h"

#include <fmt/format.h>

namespace Crovask
{
std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::string ReplaceAll(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    std::string result;
    // An empty pattern would be found at 0 for ever without shortening the text, so it skips the
    // loop.
    for (std::size_t found = 0; !pattern.empty() && (found = text.find(pattern)) != std::string_view::npos;)
    {
        result.append(text.substr(0, found)).append(replacement);
        text.remove_prefix(found + pattern.size());
    }
    return result.append(text);
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view Space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Space);
    return first == std::string_view::npos ? std::string_view()
                                           : text.substr(first, text.find_last_not_of(Space) + 1 - first);
}

namespace
{
/// The length of the well-formed UTF-8 sequence of two bytes or more at the start of the text, or else 0.
std::size_t SequenceAt(std::string_view text)
{
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const unsigned char lead = byte(0);
    // Continuation bytes, and C0 and C1, which could only begin overlong forms, get length 0.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length)
        return 0;
    for (std::size_t index = 1; index < length; ++index)
    {
        if ((byte(index) & 0xC0) != 0x80)
            return 0;
    }
    // Neither an overlong form, a surrogate, nor beyond the last code point.
    const unsigned char second = byte(1);
    // For example, E0 80 80 is overlong, ED A0 80 is the surrogate D800 and F4 90 80 80 is 110000,
    // one past the end.
    const bool sound = (lead != 0xE0 || second >= 0xA0) && (lead != 0xED || second < 0xA0) &&
                       (lead != 0xF0 || second >= 0x90) && (lead != 0xF4 || second < 0x90);
    return sound ? length : 0;
}
}

std::string Printable(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty())
    {
        const auto lead = static_cast<unsigned char>(text.front());
        std::size_t length = lead >= 0x20 && lead < 0x7F ? 1 : SequenceAt(text);
        if (length == 0)
        {
            result += fmt::format("\\x{:02X}", lead);
            // Only the lead is escaped, so C3 41 gives \xC3 and then a plain A.
            length = 1;
        }
        else
            result.append(text.substr(0, length));
        text.remove_prefix(length);
    }
    return result;
}
}
