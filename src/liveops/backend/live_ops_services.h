#pragma once

#include "liveops/backend/answer.h"
#include "liveops/backend/live_ops_records.h"

#include <map>
#include <string>
#include <vector>

/// The game's contract with its online services, a domain an interface. Every operation but `IsLoggedIn` and `Logout`
/// returns a task at once, which later gives exactly one answer, on the main thread, in a later frame: the result, or
/// a failure with a code and a message. Operations may overlap and finish in any order, and one that nobody awaits
/// runs to its end all the same.
///
/// A code is the server's own, 2 when it could not be reached (or took too long), 400 for a check made here or an
/// answer that could not be read, and 404 for a record or account that does not exist.
namespace Crovask::LiveOps::Backend
{
/// The player's account: signing in and out, and what the account holds of him.
class IAccountService
{
public:
    virtual ~IAccountService() = default;

    /// Whether a player is signed in, at this moment.
    virtual bool IsLoggedIn() const = 0;

    /// Signs in with a device's id, making the account when there is none. The id is a name that others may know; the
    /// secret, which only this install has, is what proves it.
    virtual Task<Answer<AnonymousUser>> LoginAnonymously(const std::string& customId,
                                                         const std::string& deviceSecret) = 0;
    virtual Task<Answer<Token>> Login(const std::string& email, const std::string& password) = 0;
    /// Forgets the signed-in player, at once, and asks the server to end his session, which it does whatever comes.
    virtual void Logout() = 0;
    /// Adds a user name, e-mail and password to the signed-in account.
    virtual Task<Answer<>> Register(const std::string& username, const std::string& email,
                                    const std::string& password) = 0;
    virtual Task<Answer<>> TrackTitleUsage(const std::string& gameName) = 0;
    /// Links a device, proven by its secret, to the signed-in account; `forceLink` moves it from another account.
    virtual Task<Answer<>> LinkExistingAccount(const std::string& customId, const std::string& deviceSecret,
                                               bool forceLink) = 0;
    virtual Task<Answer<>> UpdateDisplayName(const std::string& displayName) = 0;
    virtual Task<Answer<PlayerProfile>> GetProfile() = 0;
    virtual Task<Answer<>> SetProfilePicture(const std::string& imageUrl) = 0;
    virtual Task<Answer<>> SendForgotPasswordEmail(const std::string& email, const std::string& titleId) = 0;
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
    virtual Task<Answer<std::string>> GetRank() = 0;
    virtual Task<Answer<>> SetRank(const std::string& rankId) = 0;
    /// Those of the named statistics that the player has.
    virtual Task<Answer<std::map<std::string, std::int32_t>>> GetStats(const std::vector<std::string>& statNames) = 0;
    virtual Task<Answer<>> UpdateStats(const std::vector<StatUpdate>& statsToUpdate) = 0;
    virtual Task<Answer<CharacterStatsCollection>> GetCharacterStats() = 0;
    virtual Task<Answer<>> SetCharacterStats(const CharacterStatsCollection& newStats) = 0;
    virtual Task<Answer<TimedStats>> GetTimedStats() = 0;
    virtual Task<Answer<>> UpdateTimedStats(const TimedStats& stats) = 0;
    /// The name that the player has in all of the publisher's games; empty when there is none.
    virtual Task<Answer<std::string>> GetUserCrossPlatformDisplayName() = 0;
    virtual Task<Answer<>> SetUserCrossPlatformDisplayName(const std::string& newDisplayName) = 0;
};

/// The signed-in player's friends, the search for other players, and invitations to a room.
class ISocialService
{
public:
    virtual ~ISocialService() = default;

    /// Whether a player is signed in, who has friends to ask.
    virtual bool IsLoggedIn() const = 0;

    virtual Task<Answer<std::vector<FriendProfile>>> GetFriends() = 0;
    virtual Task<Answer<>> SendFriendRequest(const std::string& friendId) = 0;
    virtual Task<Answer<FriendChangeResult>> AcceptFriendRequest(const std::string& friendId) = 0;
    virtual Task<Answer<FriendChangeResult>> DeclineFriendRequest(const std::string& friendId) = 0;
    virtual Task<Answer<FriendChangeResult>> RemoveFriend(const std::string& friendId) = 0;
    /// Finds a player by his exact display name.
    virtual Task<Answer<SearchedUser>> SearchPlayers(const std::string& searchParam) = 0;

    /// Invites a confirmed friend to the room of `roomKey`; anyone else is refused with the server's code.
    virtual Task<Answer<>> InviteFriendToGame(const std::string& friendId, const std::string& roomKey) = 0;
    /// The game invitations that wait for the player, oldest first, which the server then forgets.
    virtual Task<Answer<std::vector<Protocol::Backend::GameInviteEntry>>> GetGameInvites() = 0;
};

/// What the title's operators publish for every player.
class IGameOpsService
{
public:
    virtual ~IGameOpsService() = default;

    /// The latest articles, newest first. An entry that cannot be read is left out.
    virtual Task<Answer<std::vector<News>>> GetNews(int count) = 0;
    virtual Task<Answer<Challenges>> GetChallenges() = 0;
    /// Every entry of the title data; `keys` names those that the caller will use.
    virtual Task<Answer<std::map<std::string, std::string>>> GetTitleConfig(const std::vector<std::string>& keys) = 0;
    virtual Task<Answer<std::vector<LeaderboardUser>>> GetLeaderboards(const std::string& statisticName,
                                                                       int startPosition, int maxResultsCount) = 0;
};

class IEconomyService
{
public:
    virtual ~IEconomyService() = default;

    virtual Task<Answer<Inventory>> GetUserInventory() = 0;
    virtual Task<Answer<std::vector<CatalogItem>>> GetCatalogItems(const std::string& catalogName) = 0;
    /// The server grants only items that the player has earned.
    virtual Task<Answer<>> GrantUserItems(const std::string& catalogVersion,
                                          const std::vector<std::string>& itemIds) = 0;
};

/// Nothing in the game uses it yet.
class ICommunicationService
{
public:
    virtual ~ICommunicationService() = default;
};
}
