#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOpsPlatformInterface
{
class BackendClient;
class ServiceCalls;

/// The signed-in player's friends and game invitations on the game's own server.
class BackendSocialService final : public ISocialService
{
public:
    static constexpr const char* ADD_FRIEND_REQUEST_CALL = "addFriendRequest";
    static constexpr const char* ACCEPT_FRIEND_REQUEST_CALL = "acceptFriendRequest";
    static constexpr const char* DECLINE_FRIEND_REQUEST_CALL = "declineFriendRequest";
    static constexpr const char* DELETE_FRIEND_CALL = "deleteFriend";
    static constexpr const char* INVITE_FRIEND_TO_GAME_CALL = "inviteFriendToGame";
    static constexpr const char* FRIEND_STATUS_CONFIRMED = "confirmed";
    static constexpr const char* FRIEND_STATUS_REQUESTEE = "requestee";
    static constexpr const char* FRIEND_STATUS_REQUESTER = "requester";
    static constexpr const char* FRIEND_STATUS_DECLINEE = "declinee";
    static constexpr const char* FRIEND_STATUS_DECLINER = "decliner";

    explicit BackendSocialService(BackendClient& client);
    ~BackendSocialService() override;

    bool IsLoggedIn() const override;
    void GetFriends(Success<const std::vector<FriendProfile>&> onSuccess, Failure onFailure) override;
    void SendFriendRequest(const std::string& friendId, Success<> onSuccess, Failure onFailure) override;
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

private:
    std::unique_ptr<ServiceCalls> _calls;
};
}
