#pragma once

#include "runtime/archive.h"
#include "runtime/json_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the game's live-ops client and crovask-server's backend say to each other over HTTP.
///
/// Every call is `POST /api/<Call>` with a JSON body: one object, the call's request below, read in the content
/// dialect (plain objects and lists, no "$type", unknown members refused, a member left out keeps its default). Once
/// signed in, a request carries `Authorization: Bearer <SessionTicket>`; only the sign-in calls and
/// `SendAccountRecoveryEmail` and `ResetPassword` go without. Success is status 200 with the call's answer; failure is
/// a status of 400 and above with a `Failure` (codes in backend_codes.h). Bodies are bounded (64 KiB) and every list
/// in them too (`MaxStatistics` and the like).
///
/// Times are milliseconds since 1970-01-01 UTC. Player ids are 16 upper-case hexadecimal digits.
///
/// Title pictures (avatars, news images) are files: `GET /files/<folder>/<name>`, with no credential.
namespace Crovask::Protocol::Backend
{
/// Keys of a text map, in the order of the text.
using TextMap = std::vector<std::pair<std::string, std::string>>;

/// The most statistic names or values in one request; more go in batches.
inline constexpr std::size_t MaxStatistics = 25;
/// The most rows of one leaderboard page.
inline constexpr int MaxLeaderboardRows = 100;
inline constexpr std::size_t MaxDataKeys = 25;
/// The longest user-data, publisher-data or title-data value in bytes.
inline constexpr std::size_t MaxDataValueBytes = 32 * 1024;
inline constexpr std::size_t MinPasswordLength = 6;
inline constexpr std::size_t MaxPasswordLength = 100;
/// The longest key of a room that an invitation carries: the relay takes no longer room names.
inline constexpr std::size_t MaxRoomKeyBytes = 128;
/// The most invitations that wait for one player; a newer one pushes out the oldest.
inline constexpr std::size_t MaxPendingGameInvites = 8;
/// A device secret is at least this long: 32 random bytes, in hexadecimal or Base64.
inline constexpr std::size_t MinDeviceSecretLength = 32;

/// The provider numbers of `LinkedAccount::Platform`.
inline constexpr int PlatformUsernamePassword = 1;
inline constexpr int PlatformCustom = 2;
inline constexpr int PlatformAndroidDevice = 11;

/// The tags of a friend entry. A tag names the role of the friend, as the player who reads his list sees it.
namespace FriendTags
{
/// The reader asked him, and he has not answered.
inline constexpr std::string_view Requestee = "requestee";
/// He asked the reader, who has not answered.
inline constexpr std::string_view Requester = "requester";
inline constexpr std::string_view Confirmed = "confirmed";
/// The reader declined his request.
inline constexpr std::string_view Declinee = "declinee";
/// He declined the reader's request.
inline constexpr std::string_view Decliner = "decliner";
}

/// The title data keys that the server fills itself.
namespace TitleKeys
{
/// The active challenges, whose daily, weekly and monthly `lastReset` and `nextReset` the server sets from its clock.
inline constexpr std::string_view ActiveChallenges = "ActiveChallenges";
/// Where avatar pictures are fetched from: this server's /files/avatars/.
inline constexpr std::string_view AvatarUrl = "AvatarURL";
}

/// The catalogs of the title.
namespace Catalogs
{
inline constexpr std::string_view Ranks = "Ranks";
inline constexpr std::string_view Avatars = "Avatars";
/// The tag of a catalog item that every player may use without holding it.
inline constexpr std::string_view FreeTag = "FREE";
}

// -- Common records --------------------------------------------------------------------------------------------------

/// The body of every failed call.
struct Failure
{
    void Describe(Archive& archive);

    int Code = 0;
    std::string Message;
};

/// A call whose request or answer carries nothing: `{}`.
struct Empty
{
    void Describe(Archive&) {}
};

struct StatisticValue
{
    void Describe(Archive& archive);

    std::string StatisticName;
    std::int32_t Value = 0;
};

/// One way to sign in to an account. `PlatformUserId` of a device is shown to the account's owner only; a user name
/// account gives its user name.
struct LinkedAccount
{
    void Describe(Archive& archive);

    int Platform = 0;
    std::string PlatformUserId;
    std::string Username;
};

struct PlayerProfile
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::optional<std::int64_t> Created;
    std::optional<std::int64_t> LastLogin;
    std::string DisplayName;
    std::string AvatarUrl;
    /// The owner's own profile only; empty for anyone else's.
    std::vector<LinkedAccount> LinkedAccounts;
    /// The player's statistics; filled where a call says so.
    std::vector<StatisticValue> Statistics;
};

// -- Accounts --------------------------------------------------------------------------------------------------------

/// Signs in with a device: its id names the device and is no secret; its secret proves it. An unknown id makes a new
/// account when `CreateAccount` is set, holding the device with the secret given. A known id with another secret is
/// refused with 1003, as a wrong password is.
struct LoginWithDeviceRequest
{
    void Describe(Archive& archive);

    std::string DeviceId;
    std::string DeviceSecret;
    bool CreateAccount = true;
};

struct LoginWithEmailRequest
{
    void Describe(Archive& archive);

    std::string Email;
    std::string Password;
};

/// The answer of both sign-ins.
struct LoginAnswer
{
    void Describe(Archive& archive);

    std::string PlayerId;
    bool NewlyCreated = false;
    /// 256 random bits, Base64url: the bearer token of later calls. The server keeps only its hash.
    std::string SessionTicket;
    std::int64_t Expiration = 0;
    std::string DisplayName;
    std::string AvatarUrl;
};

/// Adds a user name, e-mail and password to the signed-in account, which may then sign in by e-mail.
struct AddUsernamePasswordRequest
{
    void Describe(Archive& archive);

    std::string Username;
    std::string Email;
    std::string Password;
};

/// Adds a device to the signed-in account, proven by its secret. A device held by another account is refused with 1012
/// unless `ForceLink`, which moves it here (the other account keeps its other ways in).
struct LinkDeviceRequest
{
    void Describe(Archive& archive);

    std::string DeviceId;
    std::string DeviceSecret;
    bool ForceLink = false;
};

struct UpdateDisplayNameRequest
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct UpdateDisplayNameAnswer
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct UpdateAvatarUrlRequest
{
    void Describe(Archive& archive);

    std::string ImageUrl;
};

/// Mails a recovery code to the address, when an account has it. It answers the same either way, so it tells nobody
/// which addresses have accounts.
struct SendAccountRecoveryEmailRequest
{
    void Describe(Archive& archive);

    std::string Email;
    std::string TitleId;
};

/// Sets a new password with the code of a recovery mail; every session of the account ends.
struct ResetPasswordRequest
{
    void Describe(Archive& archive);

    std::string Token;
    std::string Password;
};

/// Empty `PlayerId` is the signed-in player, with his linked accounts; another id gives that player's public profile.
struct GetPlayerProfileRequest
{
    void Describe(Archive& archive);

    std::string PlayerId;
};

struct GetPlayerProfileAnswer
{
    void Describe(Archive& archive);

    PlayerProfile Profile;
};

// -- Statistics and stored data --------------------------------------------------------------------------------------

/// The signed-in player's statistics of those names; a name he has no value for is left out.
struct GetStatisticsRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> StatisticNames;
};

struct GetStatisticsAnswer
{
    void Describe(Archive& archive);

    std::vector<StatisticValue> Statistics;
};

/// Sets each statistic to the value given: the last write wins.
struct UpdateStatisticsRequest
{
    void Describe(Archive& archive);

    std::vector<StatisticValue> Statistics;
};

struct DataRecord
{
    void Describe(Archive& archive);

    std::string Value;
    std::int64_t LastUpdated = 0;
    /// "Public" (any signed-in player may read it) or "Private".
    std::string Permission = "Private";
};

using DataMap = std::vector<std::pair<std::string, DataRecord>>;

/// User data of the title. Empty `PlayerId` is the signed-in player's, all of it; another player's gives only his
/// public entries. Empty `Keys` is every entry.
struct GetUserDataRequest
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::vector<std::string> Keys;
};

struct GetUserDataAnswer
{
    void Describe(Archive& archive);

    /// Only the keys that exist.
    DataMap Data;
};

/// Writes the signed-in player's entries, replacing each whole, with one permission for all of them. Answered `{}`.
struct UpdateUserDataRequest
{
    void Describe(Archive& archive);

    TextMap Data;
    std::vector<std::string> KeysToRemove;
    std::string Permission = "Private";
};

/// Publisher data: the signed-in player's own, never another's. Answered with a `GetUserDataAnswer`.
struct GetUserPublisherDataRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> Keys;
};

struct UpdateUserPublisherDataRequest
{
    void Describe(Archive& archive);

    TextMap Data;
};

// -- Friends ---------------------------------------------------------------------------------------------------------

/// One entry of the friends list; `Profile.Statistics` holds the friend's "timestamp" when he has one.
struct FriendInfo
{
    void Describe(Archive& archive);

    std::string FriendPlayerId;
    std::vector<std::string> Tags;
    PlayerProfile Profile;
};

struct GetFriendsListAnswer
{
    void Describe(Archive& archive);

    std::vector<FriendInfo> Friends;
};

/// Finds the player whose display name is exactly this; 1001 "No user found" when none.
struct FindPlayerRequest
{
    void Describe(Archive& archive);

    std::string DisplayName;
};

struct FindPlayerAnswer
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
};

// -- Game invitations ------------------------------------------------------------------------------------------------

/// Invites a friend, one whose friendship both have confirmed, to the room of this key. The inviter is the signed-in
/// player. A second invitation from him to the same friend replaces the first. Refused with `NotAFriend` when the two
/// are not friends, and with `InvalidParams` for a key that names no room.
struct InviteFriendToGameRequest
{
    void Describe(Archive& archive);

    std::string FriendId;
    std::string RoomKey;
};

struct GameInviteEntry
{
    void Describe(Archive& archive);

    std::string InviterId;
    /// His display name as it is when the invitation is handed over.
    std::string InviterName;
    std::string RoomKey;
    std::int64_t Sent = 0;
};

/// The signed-in player's invitations that have not expired, oldest first. Each is handed over once: the call clears
/// them.
struct GetGameInvitesAnswer
{
    void Describe(Archive& archive);

    std::vector<GameInviteEntry> Invites;
};

// -- Title content ---------------------------------------------------------------------------------------------------

struct GetTitleNewsRequest
{
    void Describe(Archive& archive);

    int Count = 10;
};

/// One news entry. `Body` is JSON text: an object with "type" ("news" or "event") and, for news, "title",
/// "description" and "image".
struct NewsEntry
{
    void Describe(Archive& archive);

    std::string NewsId;
    std::int64_t Timestamp = 0;
    std::string Title;
    std::string Body;
};

struct GetTitleNewsAnswer
{
    void Describe(Archive& archive);

    /// Newest first.
    std::vector<NewsEntry> News;
};

/// Empty `Keys` is every entry.
struct GetTitleDataRequest
{
    void Describe(Archive& archive);

    std::vector<std::string> Keys;
};

struct GetTitleDataAnswer
{
    void Describe(Archive& archive);

    TextMap Data;
};

/// One page of a statistic's leaderboard: the highest value first; equal values in the order they were reached, then
/// by player id. `StartPosition` counts from 0.
struct GetLeaderboardRequest
{
    void Describe(Archive& archive);

    std::string StatisticName;
    int StartPosition = 0;
    int MaxResultsCount = 10;
};

/// The page around a player (empty `PlayerId`: the signed-in player), with him in it.
struct GetLeaderboardAroundPlayerRequest
{
    void Describe(Archive& archive);

    std::string StatisticName;
    std::string PlayerId;
    int MaxResultsCount = 10;
};

struct LeaderboardEntry
{
    void Describe(Archive& archive);

    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
    std::int32_t StatValue = 0;
    /// From 0; no two rows share one.
    std::int32_t Position = 0;
};

struct GetLeaderboardAnswer
{
    void Describe(Archive& archive);

    std::vector<LeaderboardEntry> Leaderboard;
};

struct OwnedItem
{
    void Describe(Archive& archive);

    std::string ItemId;
    std::string ItemInstanceId;
    std::string ItemClass;
    std::string CatalogVersion;
    std::string DisplayName;
    std::optional<std::int64_t> PurchaseDate;
    std::optional<std::int32_t> RemainingUses;
    std::string UnitCurrency;
    std::uint32_t UnitPrice = 0;
};

struct GetUserInventoryAnswer
{
    void Describe(Archive& archive);

    std::vector<OwnedItem> Inventory;
    std::vector<std::pair<std::string, std::int32_t>> VirtualCurrency;
};

struct GetCatalogItemsRequest
{
    void Describe(Archive& archive);

    std::string CatalogVersion;
};

struct CatalogItem
{
    void Describe(Archive& archive);

    std::string ItemId;
    std::string ItemClass;
    std::string DisplayName;
    std::vector<std::string> Tags;
    std::string ItemImageUrl;
    std::string CustomData;
};

struct GetCatalogItemsAnswer
{
    void Describe(Archive& archive);

    /// In the catalog's order.
    std::vector<CatalogItem> Catalog;
};

// -- Server functions ------------------------------------------------------------------------------------------------

/// The argument of every server function: each uses the members its name needs and refuses what it lacks.
struct FunctionArgument
{
    void Describe(Archive& archive);

    /// trackTitleUsage.
    std::string inputValue;
    /// The friend functions: the other player's id.
    std::string friendId;
    /// grantUserItems: the catalog and the items of it to grant.
    std::string CatalogVersion;
    std::vector<std::string> ItemIds;
};

/// The part of the argument that each server function reads, as its request. The game's builds send every member of
/// `FunctionArgument`, the ones a function does not read left empty, so the server reads the whole argument.
struct TitleUsage
{
    static TitleUsage From(const FunctionArgument& argument) { return {argument.inputValue}; }
    FunctionArgument Argument() const { return {.inputValue = inputValue}; }

    std::string inputValue;
};

struct FriendChange
{
    static FriendChange From(const FunctionArgument& argument) { return {argument.friendId}; }
    FunctionArgument Argument() const { return {.friendId = friendId}; }

    std::string friendId;
};

struct ItemGrant
{
    static ItemGrant From(const FunctionArgument& argument) { return {argument.CatalogVersion, argument.ItemIds}; }
    FunctionArgument Argument() const { return {.CatalogVersion = CatalogVersion, .ItemIds = ItemIds}; }

    std::string CatalogVersion;
    std::vector<std::string> ItemIds;
};

struct ExecuteFunctionRequest
{
    void Describe(Archive& archive);

    std::string FunctionName;
    FunctionArgument FunctionParameter;
    /// Accepted for the client's sake; the server keeps no event stream.
    bool GeneratePlayStreamEvent = false;
};

/// The value of acceptFriendRequest, declineFriendRequest and deleteFriend: 200, or 404 when the relation is gone.
struct FunctionValue
{
    void Describe(Archive& archive);

    std::string message;
    int statusCode = 0;
};

/// An error inside a server function. The call itself still answers 200: the error is its result.
struct ScriptError
{
    void Describe(Archive& archive);

    std::string Error;
    std::string Message;
};

struct ExecuteFunctionAnswer
{
    void Describe(Archive& archive);

    std::string FunctionName;
    /// Null for the functions that give nothing.
    std::optional<FunctionValue> FunctionResult;
    std::optional<ScriptError> Error;
};

// -- The text of the title data "ActiveChallenges" ------------------------------------------------------------------

struct ChallengeReward
{
    void Describe(Archive& archive);

    std::string id;
    std::string catalog;
    /// "Rank" for an item of the catalog "Ranks".
    std::string type;
};

/// Reach `amount` in the statistic `stat` within the period.
struct Challenge
{
    void Describe(Archive& archive);

    std::string id;
    std::string title;
    std::string description;
    std::string stat;
    std::int32_t amount = 0;
    std::int64_t dateAdded = 0;
    std::vector<ChallengeReward> rewards;
};

/// The challenges of a period that starts again at `nextReset`. Both times are Unix seconds, set by the server.
struct ResettableChallengeList
{
    void Describe(Archive& archive);

    std::vector<Challenge> challenges;
    std::int64_t lastReset = 0;
    std::int64_t nextReset = 0;
};

struct PersistentChallengeList
{
    void Describe(Archive& archive);

    std::vector<Challenge> challenges;
};

/// Daily from 00:00 UTC, weekly from Monday 00:00 UTC, monthly from the first of the month 00:00 UTC.
struct Challenges
{
    void Describe(Archive& archive);

    ResettableChallengeList Daily;
    ResettableChallengeList Weekly;
    ResettableChallengeList Monthly;
    PersistentChallengeList Persistent;
};

/// Reads a request or an answer body; whatever is wrong with it is a `DataError`.
template <class T>
T ReadBody(std::string_view text)
{
    return ReadJson<T>(text, {.Style = Dialect::Content, .Source = "the body", .Indented = false});
}

/// Writes one, compact.
template <class T>
std::string WriteBody(const T& value)
{
    return WriteJson(value, {.Style = Dialect::Content, .Source = "the body", .Indented = false});
}
}
