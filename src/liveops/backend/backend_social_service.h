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
    Reply<std::vector<FriendProfile>> GetFriends() override;
    Reply<> SendFriendRequest(const std::string& friendId) override;
    Reply<FriendChangeResult> AcceptFriendRequest(const std::string& friendId) override;
    Reply<FriendChangeResult> DeclineFriendRequest(const std::string& friendId) override;
    Reply<FriendChangeResult> RemoveFriend(const std::string& friendId) override;
    Reply<SearchedUser> SearchPlayers(const std::string& searchParam) override;
    Reply<> InviteFriendToGame(const std::string& friendId, const std::string& roomKey) override;
    Reply<std::vector<Protocol::Backend::GameInviteEntry>> GetGameInvites() override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};
}
