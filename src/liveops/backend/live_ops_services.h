#pragma once

#include "liveops/backend/live_ops_records.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

/// The game's contract with its online services. Every operation but `IsLoggedIn` and `Logout` returns at once and
/// later calls exactly one of its two callbacks, once, on the main thread, in a later frame: `onSuccess` with the
/// result, or `onFailure` with a code and a message. Operations may overlap and finish in any order.
///
/// A code is the server's own, 2 when it could not be reached (or took too long), 400 for a check made here or an
/// answer that could not be read, and 404 for a record or account that does not exist.
namespace Crovask::LiveOpsPlatformInterface
{
template <class... Result>
using Success = std::function<void(Result...)>;
using Failure = std::function<void(const FailureCallback&)>;

/// The player's account: signing in and out, and what the account holds of him.
class IAccountService
{
public:
    virtual ~IAccountService() = default;

    /// Whether a player is signed in, at this moment.
    virtual bool IsLoggedIn() const = 0;

    /// Signs in with a device's id, making the account when there is none. The id is a name that others may know; the
    /// secret, which only this install has, is what proves it.
    virtual void LoginAnonymously(const std::string& customId, const std::string& deviceSecret,
                                  Success<const AnonymousUser&> onSuccess, Failure onFailure) = 0;
    virtual void Login(const std::string& email, const std::string& password, Success<const Token&> onSuccess,
                       Failure onFailure) = 0;
    /// Forgets the signed-in player, at once, and asks the server to end his session, which it does whatever comes.
    virtual void Logout() = 0;
    /// Adds a user name, e-mail and password to the signed-in account.
    virtual void Register(const std::string& username, const std::string& email, const std::string& password,
                          Success<> onSuccess, Failure onFailure) = 0;
    virtual void TrackTitleUsage(const std::string& gameName, Success<> onSuccess, Failure onFailure) = 0;
    /// Links a device, proven by its secret, to the signed-in account; `forceLink` moves it from another account.
    virtual void LinkExistingAccount(const std::string& customId, const std::string& deviceSecret, bool forceLink,
                                     Success<> onSuccess, Failure onFailure) = 0;
    virtual void UpdateDisplayName(const std::string& displayName, Success<> onSuccess, Failure onFailure) = 0;
    virtual void GetProfile(Success<const PlayerProfile&> onSuccess, Failure onFailure) = 0;
    virtual void SetProfilePicture(const std::string& imageUrl, Success<> onSuccess, Failure onFailure) = 0;
    virtual void SendForgotPasswordEmail(const std::string& email, const std::string& titleId, Success<> onSuccess,
                                         Failure onFailure) = 0;
};

/// What the server keeps for the signed-in player: his statistics, his stored records and his name across the
/// publisher's games.
class IPlayerDataService
{
public:
    virtual ~IPlayerDataService() = default;

    /// Whether a player is signed in, whose data these calls reach.
    virtual bool IsLoggedIn() const = 0;

    /// The selected rank's id; empty when there is none.
    virtual void GetRank(Success<const std::string&> onSuccess, Failure onFailure) = 0;
    virtual void SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure) = 0;
    /// Those of the named statistics that the player has.
    virtual void GetStats(const std::vector<std::string>& statNames,
                          Success<const std::map<std::string, std::int32_t>&> onSuccess, Failure onFailure) = 0;
    virtual void UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess, Failure onFailure) = 0;
    virtual void GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess, Failure onFailure) = 0;
    virtual void SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess,
                                   Failure onFailure) = 0;
    virtual void GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure) = 0;
    virtual void UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure) = 0;
    /// The name that the player has in all of the publisher's games; empty when there is none.
    virtual void GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess, Failure onFailure) = 0;
    virtual void SetUserCrossPlatformDisplayName(const std::string& newDisplayName, Success<> onSuccess,
                                                 Failure onFailure) = 0;
};

/// The signed-in player's friends, the search for other players, and invitations to a room.
class ISocialService
{
public:
    virtual ~ISocialService() = default;

    /// Whether a player is signed in, who has friends to ask.
    virtual bool IsLoggedIn() const = 0;

    virtual void GetFriends(Success<const std::vector<FriendProfile>&> onSuccess, Failure onFailure) = 0;
    virtual void SendFriendRequest(const std::string& friendId, Success<> onSuccess, Failure onFailure) = 0;
    virtual void AcceptFriendRequest(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                                     Failure onFailure) = 0;
    virtual void DeclineFriendRequest(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                                      Failure onFailure) = 0;
    virtual void RemoveFriend(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                              Failure onFailure) = 0;
    /// Finds a player by his exact display name.
    virtual void SearchPlayers(const std::string& searchParam, Success<const SearchedUser&> onSuccess,
                               Failure onFailure) = 0;

    /// Invites a confirmed friend to the room of `roomKey`; anyone else is refused with the server's code.
    virtual void InviteFriendToGame(const std::string& friendId, const std::string& roomKey, Success<> onSuccess,
                                    Failure onFailure) = 0;
    /// The game invitations that wait for the player, oldest first, which the server then forgets.
    virtual void GetGameInvites(Success<const std::vector<Invite>&> onSuccess, Failure onFailure) = 0;
};

/// What the title's operators publish for every player.
class IGameOpsService
{
public:
    virtual ~IGameOpsService() = default;

    /// The latest articles, newest first. An entry that cannot be read is left out.
    virtual void GetNews(int count, Success<const std::vector<News>&> onSuccess, Failure onFailure) = 0;
    virtual void GetChallenges(Success<const Challenges&> onSuccess, Failure onFailure) = 0;
    /// Every entry of the title data; `keys` names those that the caller will use.
    virtual void GetTitleConfig(const std::vector<std::string>& keys,
                                Success<const std::map<std::string, std::string>&> onSuccess, Failure onFailure) = 0;
    virtual void GetLeaderboards(const std::string& statisticName, int startPosition, int maxResultsCount,
                                 Success<const std::vector<LeaderboardUser>&> onSuccess, Failure onFailure) = 0;
};

class IEconomyService
{
public:
    virtual ~IEconomyService() = default;

    virtual void GetUserInventory(Success<const Inventory&> onSuccess, Failure onFailure) = 0;
    virtual void GetCatalogItems(const std::string& catalogName, Success<const std::vector<CatalogItem>&> onSuccess,
                                 Failure onFailure) = 0;
    /// The server grants only items that the player has earned.
    virtual void GrantUserItems(const std::string& catalogVersion, const std::vector<std::string>& itemIds,
                                Success<> onSuccess, Failure onFailure) = 0;
};

/// Nothing in the game uses it yet.
class ICommunicationService
{
public:
    virtual ~ICommunicationService() = default;
};
}
