#pragma once

#include "protocol/relay/relay_limits.h"
#include "protocol/relay/relay_messages.h"

#include <string>
#include <string_view>

/// What the relay accepts of a client's names, properties and room settings. Each check gives why it refuses, or
/// nothing.
namespace Crovask::Server::Relay::Checks
{
using Protocol::Relay::MaxNameBytes;
inline constexpr std::size_t MaxProperties = 32;
inline constexpr int MaxMembers = 64;
/// An hour: longer than any game waits for a member.
inline constexpr int MaxMemberTimeToLive = 60 * 60 * 1000;
inline constexpr int MaxEmptyRoomTimeToLive = 5 * 60 * 1000;

std::string Name(std::string_view what, std::string_view text, bool mayBeEmpty = false);
std::string Properties(const Protocol::Relay::Properties& properties);
/// Holds a name that others are shown to the rule of display names.
std::string DisplayName(std::string_view what, std::string_view name);
std::string ListedProperties(const std::vector<std::string>& names);
std::string Options(const Protocol::Relay::RoomOptions& options);
std::string RoomChanges(const Protocol::Relay::SetRoomProperties& changes);
}
