/*
 * Checks the texts of a request and answers with a reason to show, or an empty string when the
 * text passes. TextFault and KeyFault are the two base checks, for free text and for plain keys;
 * the password, room key and statistic checks add their own limits to one of them. The first fault
 * found ends a check.
 */
#include "protocol/backend/backend_rules.h"

#include <fmt/format.h>

#include <cctype>

namespace Crovask::Protocol::Backend::Rules
{
// An empty text passes; a caller that needs one has to test for it, as RoomKeyFault does.
std::string TextFault(std::string_view text, std::size_t most, std::string_view what)
{
    if (text.size() > most)
        return fmt::format("{} is longer than {} bytes", what, most);
    for (std::size_t index = 0; index < text.size();)
    {
        const auto c = static_cast<unsigned char>(text[index]);
        if (c < 0x20 || c == 0x7f)
            return fmt::format("{} holds a control character", what);
        std::size_t length = 1;
        if (c >= 0xf0 && c <= 0xf4)
            length = 4;
        else if (c >= 0xe0)
            length = 3;
        else if (c >= 0xc2 && c < 0xe0)
            length = 2;
        else if (c >= 0x80)
            return fmt::format("{} is not UTF-8", what);
        // This has to come before the loop below, which reads the following bytes. With 0xe2 as
        // the last of 5 bytes, 4 + 3 exceeds 5.
        if (index + length > text.size())
            return fmt::format("{} is not UTF-8", what);
        for (std::size_t next = 1; next < length; ++next)
            if ((static_cast<unsigned char>(text[index + next]) & 0xc0) != 0x80)
                return fmt::format("{} is not UTF-8", what);
        index += length;
    }
    return {};
}

std::string KeyFault(std::string_view text, std::size_t most, std::string_view what)
{
    if (text.empty())
        return fmt::format("{} is missing", what);
    if (text.size() > most)
        return fmt::format("{} is longer than {}", what, most);
    // The cast matters: isalnum is undefined for the negative values that a plain char may have.
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != ':')
            return fmt::format("{} may hold only letters, digits and _-.:", what);
    return {};
}

std::string PasswordFault(std::string_view password)
{
    if (password.size() < MinPasswordLength || password.size() > MaxPasswordLength)
        return fmt::format("A password has {} to {} characters", MinPasswordLength, MaxPasswordLength);
    // The length is settled by now, so this adds the control character and encoding checks.
    return TextFault(password, MaxPasswordLength, "The password");
}

std::string RoomKeyFault(std::string_view key)
{
    if (key.empty())
        return "RoomKey is missing";
    if (std::string reason = TextFault(key, MaxRoomKeyBytes, "RoomKey"); !reason.empty())
        return reason;
    if (key.find(' ') != std::string_view::npos)
        return "RoomKey holds a space";
    return {};
}

// An empty list passes, but an empty name in it does not.
std::string StatisticNamesFault(const std::vector<std::string>& names)
{
    if (names.size() > MaxStatistics)
        return fmt::format("At most {} statistics a request", MaxStatistics);
    for (const std::string& name : names)
        if (std::string reason = KeyFault(name, MaxStatisticNameBytes, "A statistic name"); !reason.empty())
            return reason;
    return {};
}
}
