/*
 * Gives the game one object for signing in, reading and writing player data and managing friends.
 * Apart from the login check and logout, the overridden calls return nothing and report through a
 * success or a failure handler, so code that depends on an answer belongs inside the handler. The
 * service borrows a client, hides its helper type behind a pointer and holds its heartbeat in a
 * task scope. The heartbeat needs Initialize, a separate step after construction.
 */
#pragma once

#include "liveops/backend/live_ops_services.h"
#include "runtime/task_scope.h"

namespace Crovask::LiveOpsPlatformInterface
{
class BackendClient;

/// The player's account, data and friends on the game's own server, and the heartbeat that tells his friends that he
/// is online.
class BackendPersistentUserService final : public IPersistentUserService
{
public:
    // In minutes, so 5.0 stands for 300 seconds; code that waits in seconds has to multiply by 60.
    static constexpr double TIMESTAMP_UPDATE_TIME_MINUTES = 5.0;
    static constexpr const char* TRACK_TITLE_USAGE_CALL = "trackTitleUsage";
    static constexpr const char* TIMESTAMP_STAT = "timestamp";
    static constexpr const char* CHARACTERS_STATS_KEY = "characterStats";
    static constexpr const char* PLAYER_DATA_TIMED_STATS = "timedStats";
    static constexpr const char* SELECTED_RANK_KEY = "selectedRank";
    static constexpr const char* RESET_TIMED_STAT_CALL = "resetTimedStats";
    // This key and the next start with a capital, unlike the camel case ones above; an exact
    // lookup of "displayName" would not match.
    static constexpr const char* USER_PUBLISHER_DATA_DISPLAY_NAME = "DisplayName";
    static constexpr const char* USER_PUBLISHER_DATA_AVATAR_URL = "AvatarURL";
    static constexpr const char* ADD_FRIEND_REQUEST_CALL = "addFriendRequest";
    static constexpr const char* ACCEPT_FRIEND_REQUEST_CALL = "acceptFriendRequest";
    static constexpr const char* DECLINE_FRIEND_REQUEST_CALL = "declineFriendRequest";
    static constexpr const char* DELETE_FRIEND_CALL = "deleteFriend";
    static constexpr const char* INVITE_FRIEND_TO_GAME_CALL = "inviteFriendToGame";
    // The statuses are plain character pointers, so == between two of them compares addresses, not
    // text. Have a std::string or std::string_view on one side.
    static constexpr const char* FRIEND_STATUS_CONFIRMED = "confirmed";
    static constexpr const char* FRIEND_STATUS_REQUESTEE = "requestee";
    static constexpr const char* FRIEND_STATUS_REQUESTER = "requester";
    static constexpr const char* FRIEND_STATUS_DECLINEE = "declinee";
    static constexpr const char* FRIEND_STATUS_DECLINER = "decliner";

    explicit BackendPersistentUserService(BackendClient& client);
    // Must be defined where Calls is complete, because destroying the unique_ptr deletes it;
    // defaulting it here would not compile where only the forward declaration is visible.
    ~BackendPersistentUserService() override;

    /// Starts the heartbeat.
    void Initialize();

    bool IsLoggedIn() const override;
    void LoginAnonymously(const std::string& customId, const std::string& deviceSecret,
                          Success<const AnonymousUser&> onSuccess, Failure onFailure) override;
    void Login(const std::string& email, const std::string& password, Success<const Token&> onSuccess,
               Failure onFailure) override;
    void Logout() override;
    void Register(const std::string& username, const std::string& email, const std::string& password,
                  Success<> onSuccess, Failure onFailure) override;
    void TrackTitleUsage(const std::string& gameName, Success<> onSuccess, Failure onFailure) override;
    void LinkExistingAccount(const std::string& customId, const std::string& deviceSecret, bool forceLink,
                             Success<> onSuccess, Failure onFailure) override;
    void UpdateDisplayName(const std::string& displayName, Success<> onSuccess, Failure onFailure) override;
    void GetProfile(Success<const PlayerProfile&> onSuccess, Failure onFailure) override;
    void SetProfilePicture(const std::string& imageUrl, Success<> onSuccess, Failure onFailure) override;
    void SendForgotPasswordEmail(const std::string& email, const std::string& titleId, Success<> onSuccess,
                                 Failure onFailure) override;

    void GetRank(Success<const std::string&> onSuccess, Failure onFailure) override;
    void SetRank(const std::string& rankId, Success<> onSuccess, Failure onFailure) override;
    // The handler gets a const map, so look names up with find or at; operator[] would not
    // compile. Values are signed 32-bit and stop at 2147483647.
    void GetStats(const std::vector<std::string>& statNames,
                  Success<const std::map<std::string, std::int32_t>&> onSuccess, Failure onFailure) override;
    void UpdateStats(const std::vector<StatUpdate>& statsToUpdate, Success<> onSuccess, Failure onFailure) override;
    void GetCharacterStats(Success<const CharacterStatsCollection&> onSuccess, Failure onFailure) override;
    void SetCharacterStats(const CharacterStatsCollection& newStats, Success<> onSuccess, Failure onFailure) override;
    void GetTimedStats(Success<const TimedStats&> onSuccess, Failure onFailure) override;
    void UpdateTimedStats(const TimedStats& stats, Success<> onSuccess, Failure onFailure) override;
    void GetUserCrossPlatformDisplayName(Success<const std::string&> onSuccess, Failure onFailure) override;
    void SetUserCrossPlatformDisplayName(const std::string& newDisplayName, Success<> onSuccess,
                                         Failure onFailure) override;

    void GetFriends(Success<const std::vector<FriendProfile>&> onSuccess, Failure onFailure) override;
    void SendFriendRequest(const std::string& friendId, Success<> onSuccess, Failure onFailure) override;
    // Success carries a FriendChangeResult with a message and a status code, whereas the success
    // handler of SendFriendRequest takes no value.
    void AcceptFriendRequest(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                             Failure onFailure) override;
    void DeclineFriendRequest(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                              Failure onFailure) override;
    void RemoveFriend(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                      Failure onFailure) override;
    void SearchPlayers(const std::string& searchParam, Success<const SearchedUser&> onSuccess,
                       Failure onFailure) override;
    void InviteFriendToGame(const std::string& friendId, const std::string& roomKey, Success<> onSuccess,
                            Failure onFailure) override;
    void GetGameInvites(Success<const std::vector<Invite>&> onSuccess, Failure onFailure) override;

    /// How many heartbeats have been sent since the start; for tests.
    int HeartbeatsSent() const { return _heartbeatsSent; }

private:
    class Calls;

    Task<> UpdateLastTimestamp();

    // Borrowed, not owned: the client must outlive this object.
    BackendClient& _client;
    std::unique_ptr<Calls> _calls;
    int _heartbeatsSent = 0;
    // Declared last and therefore destroyed first: members go in reverse order, so _calls and
    // _heartbeatsSent still exist while the scope is torn down. Keep it below them.
    TaskScope _heartbeat;
};
}
