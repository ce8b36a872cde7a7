/*
 * Tests what a client sends against the relay's limits before a connection acts on it. An empty
 * string means that the input passed; otherwise the text is the reason that goes back with the
 * refusal, and the first failure found is the one reported. The checks of a new room's options and
 * of later changes to a room share the smaller checks, so both are held to the same ranges.
 */
#include "server/relay/relay_checks.h"

#include "protocol/backend/display_names.h"

#include <fmt/format.h>

#include <algorithm>

namespace Crovask::Server::Relay::Checks
{
std::string Name(std::string_view what, std::string_view text, bool mayBeEmpty)
{
    if (text.empty() && !mayBeEmpty)
        return fmt::format("{} is empty", what);
    if (text.size() > MaxNameBytes)
        return fmt::format("{} is longer than {} bytes", what, MaxNameBytes);
    // The cast is needed where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // there and count as control characters. A tab (0x09) is refused, a space (0x20) passes.
    if (std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return fmt::format("{} holds a control character", what);
    return {};
}

std::string Properties(const Protocol::Relay::Properties& properties)
{
    if (properties.size() > MaxProperties)
        return fmt::format("more than {} properties", MaxProperties);
    for (const auto& [key, value] : properties)
    {
        // Name is left at its default of refusing empty text, so a property without a key is
        // refused too.
        if (std::string reason = Name("a property's key", key); !reason.empty())
            return reason;
    }
    return {};
}

std::string DisplayName(std::string_view what, std::string_view name)
{
    namespace Names = Protocol::Backend::DisplayNames;
    switch (Names::Check(name))
    {
    case Names::Fault::None: return {};
    case Names::Fault::Missing: return fmt::format("{} is empty", what);
    case Names::Fault::TooShort:
    case Names::Fault::TooLong:
        return fmt::format("{} has {} to {} characters", what, Names::MinLength, Names::MaxLength);
    case Names::Fault::Unusable: return fmt::format("{} holds a character that no name may hold", what);
    }
    return {};
}

std::string ListedProperties(const std::vector<std::string>& names)
{
    if (names.size() > MaxProperties)
        return fmt::format("more than {} listed properties", MaxProperties);
    for (const std::string& name : names)
    {
        if (std::string reason = Name("a listed property", name); !reason.empty())
            return reason;
    }
    return {};
}

namespace
{
std::string Capacity(int maxMembers)
{
    if (maxMembers < 1 || maxMembers > MaxMembers)
        return fmt::format("a room holds from 1 to {} members", MaxMembers);
    return {};
}

std::string MemberTimeToLive(int milliseconds)
{
    // Both ends are allowed: 0 and 3600000 pass, 3600001 does not.
    if (milliseconds < 0 || milliseconds > MaxMemberTimeToLive)
        return fmt::format("a member's time-to-live is from 0 to {} ms", MaxMemberTimeToLive);
    return {};
}
}

std::string Options(const Protocol::Relay::RoomOptions& options)
{
    if (std::string reason = Capacity(options.MaxMembers); !reason.empty())
        return reason;
    if (std::string reason = MemberTimeToLive(options.MemberTimeToLive); !reason.empty())
        return reason;
    if (options.EmptyRoomTimeToLive < 0 || options.EmptyRoomTimeToLive > MaxEmptyRoomTimeToLive)
        return fmt::format("an empty room is kept from 0 to {} ms", MaxEmptyRoomTimeToLive);
    if (std::string reason = Properties(options.RoomProperties); !reason.empty())
        return reason;
    return ListedProperties(options.ListedProperties);
}

std::string RoomChanges(const Protocol::Relay::SetRoomProperties& changes)
{
    // A setting that the request leaves out is neither checked nor refused. One that is present
    // gets the same check as at creation, so a later change cannot go past what a new room may ask
    // for.
    if (changes.MaxMembers)
    {
        if (std::string reason = Capacity(*changes.MaxMembers); !reason.empty())
            return reason;
    }
    if (changes.MemberTimeToLive)
    {
        if (std::string reason = MemberTimeToLive(*changes.MemberTimeToLive); !reason.empty())
            return reason;
    }
    if (changes.ListedProperties)
    {
        if (std::string reason = ListedProperties(*changes.ListedProperties); !reason.empty())
            return reason;
    }
    return Properties(changes.Changes);
}
}
