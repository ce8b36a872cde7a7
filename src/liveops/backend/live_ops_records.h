#pragma once

#include "front_end/statistics/statistics_records.h"
#include "protocol/backend/backend_messages.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What travels between the game and its online services: plain records. Nothing here talks to the network.
namespace Crovask::LiveOps::Backend
{
using DateTime = std::chrono::system_clock::time_point;
using OptionalDateTime = std::optional<DateTime>;

/// The value given to every failure callback.
struct FailureCallback
{
    FailureCallback() = default;
    FailureCallback(int code, std::string message) : code(code), message(std::move(message)) {}

    int code = 0;
    std::string message;
    /// The client has written it to the log already, as it does once for a server that cannot be reached or read:
    /// those who log failures leave it out.
    bool Reported = false;
    /// The server's own words for the player, without the call's name and the code that `message` holds for the log;
    /// empty when it said none.
    std::string said;
};

/// The result of signing in with a device: the player's id, and whether that sign-in made the account.
struct AnonymousUser
{
    std::string AnonymousId;
    bool NewlyCreated = false;
};

/// The result of signing in with e-mail and password.
struct Token
{
    Token() = default;
    Token(std::string sessionTicket, OptionalDateTime expiration)
        : SessionTicket(std::move(sessionTicket)), Expiration(expiration)
    {}

    std::string SessionTicket;
    OptionalDateTime Expiration;
};

/// The numbers are the server's own for its ways of signing in, and pass through unchanged; those the game has no
/// use for keep their numbers without a name.
enum class LinkedAccountPlatform : std::int32_t
{
    Unknown = 0,
    /// A user name, e-mail and password.
    UserAccount = 1,
    Custom = 2,
    AndroidDevice = 11,
};

/// One way of signing in that belongs to the account.
struct LinkedAccount
{
    LinkedAccount() = default;
    LinkedAccount(LinkedAccountPlatform platform, std::string platformUserId, std::string username)
        : Platform(platform), PlatformUserId(std::move(platformUserId)), Username(std::move(username))
    {}

    LinkedAccountPlatform Platform = LinkedAccountPlatform::Unknown;
    std::string PlatformUserId;
    std::string Username;
};

struct PlayerProfile
{
    std::string PlayerId;
    OptionalDateTime Created;
    OptionalDateTime LastLogin;
    std::string DisplayName;
    std::string AvatarUrl;
    std::string CustomId;
    std::vector<LinkedAccount> LinkedAccounts;
};

struct FriendProfile
{
    enum class FriendStatus : std::int32_t
    {
        None = 0,
        Requestee = 1,
        Requester = 2,
        Confirmed = 3,
        Declinee = 4,
        Decliner = 5,
    };

    /// Whether the friends screen lists him: not for no relation, nor for one whose request this player declined.
    bool ShouldShow() const { return Status != FriendStatus::None && Status != FriendStatus::Declinee; }

    std::string PlayerId;
    OptionalDateTime Created;
    OptionalDateTime LastLogin;
    std::string DisplayName;
    std::string AvatarUrl;
    bool Online = false;
    FriendStatus Status = FriendStatus::None;
};

/// What a change of friendship answers; 200 is success.
using FriendChangeResult = Protocol::Backend::FunctionValue;

/// The player that a search found.
using SearchedUser = Protocol::Backend::FindPlayerAnswer;

// -- Statistics
// --------------------------------------------------------------------------------------------------------

/// One player statistic, by its name.
using StatUpdate = Protocol::Backend::StatisticValue;

// The statistics kept by character and by period are the game's own records.
using FrontEnd::CharacterStat;
using FrontEnd::CharacterStatsCollection;
using FrontEnd::ResettableStats;
using FrontEnd::TimedStats;

// The challenges are the server's records: it keeps them, and sets their periods from its clock.
using Reward = Protocol::Backend::ChallengeReward;
using Challenge = Protocol::Backend::Challenge;
using ResettableChallengeList = Protocol::Backend::ResettableChallengeList;
using PersistentChallengeList = Protocol::Backend::PersistentChallengeList;
using Challenges = Protocol::Backend::Challenges;

struct ResetTime
{
    std::int64_t lastReset = 0;
    std::int64_t nextReset = 0;
};

struct ResetTimes
{
    ResetTimes() = default;
    ResetTimes(ResetTime daily, ResetTime weekly, ResetTime monthly) : Daily(daily), Weekly(weekly), Monthly(monthly) {}
    /// Copies the periods of the challenge lists.
    explicit ResetTimes(const Challenges& challenges);

    ResetTime Daily;
    ResetTime Weekly;
    ResetTime Monthly;
};

// -- Challenges, news, leaderboards -----------------------------------------------------------------------------------

struct TitleNews
{
    /// "news" or "event".
    std::string type;
    std::string id;
    DateTime date;
};

struct News : TitleNews
{
    std::string title;
    std::string description;
    /// Names its picture.
    std::string image;
};

struct Event : TitleNews
{};

/// One row of a leaderboard.
using LeaderboardUser = Protocol::Backend::LeaderboardEntry;

/// One entry of the title data "ranks".
struct Rank
{};

// -- Economy and communication ----------------------------------------------------------------------------------------

/// One item of a catalog; `CustomData` is the item's free text.
using CatalogItem = Protocol::Backend::CatalogItem;

struct OwnedItem
{
    std::string DisplayName;
    std::string ItemClass;
    std::string ItemId;
    DateTime PurchaseDate;
    std::int32_t RemainingUses = 0;
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
    /// The catalog that it comes from.
    std::string CatalogVersion;
};

struct Inventory
{
    std::map<std::string, std::int32_t> VirtualCurrency;
    std::vector<OwnedItem> Items;
};

struct Notification
{};

struct UserChallenge
{};

// -- JSON forms
// ---------------------------------------------------------------------------------------------------------
//
// The form in which a record is kept in the server's player and title data: one object whose members are the fields
// under their own names, in order. Dates have no form. Reading throws `DataError` on text that is not JSON or not of
// the record's shape, and gives nothing for JSON's null; a member that the text lacks keeps its default.

std::string ToJson(const CharacterStatsCollection& stats);
std::string ToJson(const TimedStats& stats);
std::string ToJson(const Challenges& challenges);

std::optional<CharacterStatsCollection> CharacterStatsFromJson(std::string_view text);
std::optional<TimedStats> TimedStatsFromJson(std::string_view text);
std::optional<Challenges> ChallengesFromJson(std::string_view text);
}
