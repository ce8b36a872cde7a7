#pragma once

#include "protocol/relay/relay_limits.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The rules of what a request may hold, which the server checks and the game keeps to: sizes, keys, passwords and
/// room keys. Each check gives the reason it refuses, for people, or nothing when the text passes. (Display names have
/// a rule of their own, display_names.h.)
namespace Crovask::Protocol::Backend
{
/// The most statistic names or values in one request; more go in batches.
inline constexpr std::size_t MaxStatistics = 25;
/// The longest statistic name, in bytes.
inline constexpr std::size_t MaxStatisticNameBytes = 64;
/// The most keys of user, publisher or title data in one request, and the longest key.
inline constexpr std::size_t MaxDataKeys = 25;
inline constexpr std::size_t MaxDataKeyBytes = 64;
/// The longest user-data, publisher-data or title-data value in bytes.
inline constexpr std::size_t MaxDataValueBytes = 32 * 1024;
/// The most rows of one leaderboard page.
inline constexpr int MaxLeaderboardRows = 100;
inline constexpr std::size_t MinPasswordLength = 6;
inline constexpr std::size_t MaxPasswordLength = 100;
/// A device secret is at least this long: 32 random bytes, in hexadecimal or Base64.
inline constexpr std::size_t MinDeviceSecretLength = 32;
/// The longest key of a room that an invitation carries: the relay takes no longer room names.
inline constexpr std::size_t MaxRoomKeyBytes = Relay::MaxNameBytes;
/// The most invitations that wait for one player; a newer one pushes out the oldest.
inline constexpr std::size_t MaxPendingGameInvites = 8;
/// How often a signed-in game tells the server that its player is online ("timestamp" in `UpdateStatistics`), and
/// how long after the last beat his friends still see him online: the beat's interval and a margin, so that a beat a
/// little late, or a list read just before the next beat, does not show him offline for a moment.
inline constexpr std::string_view HeartbeatStatistic = "timestamp";
inline constexpr std::chrono::minutes HeartbeatInterval{5};
inline constexpr std::chrono::minutes OnlineWithin = HeartbeatInterval + std::chrono::minutes(2);
static_assert(OnlineWithin > HeartbeatInterval, "a friend who stays online would show offline before each beat");

namespace Rules
{
/// At most `most` bytes of UTF-8 with no control characters; `what` names the text in the reason.
std::string TextFault(std::string_view text, std::size_t most, std::string_view what);
/// Not empty, at most `most` bytes, and only letters, digits and "_-.:".
std::string KeyFault(std::string_view text, std::size_t most, std::string_view what);
/// `MinPasswordLength` to `MaxPasswordLength` characters of text.
std::string PasswordFault(std::string_view password);
/// A room key as the lobby makes them: the six digits of a private room or the name of an open one, whose spaces the
/// lobby has turned into underscores.
std::string RoomKeyFault(std::string_view key);
/// At most `MaxStatistics` names, each a key.
std::string StatisticNamesFault(const std::vector<std::string>& names);
}
}
