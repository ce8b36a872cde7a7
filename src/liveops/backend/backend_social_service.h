/*
 * Declares the friend and invitation calls, which give their results as tasks, while IsLoggedIn
 * answers at once from the client's session.
 */
#pragma once

#include "liveops/backend/live_ops_services.h"

#include <memory>

namespace Crovask::LiveOps::Backend
{
class BackendClient;
class ServiceCalls;

/// The signed-in player's friends and game invitations on the game's own server.
class BackendSocialService final : public ISocialService
{
public:
    explicit BackendSocialService(BackendClient& client);
    // Defined where ServiceCalls is complete, as deleting it through the unique_ptr requires.
    ~BackendSocialService() override;

    bool IsLoggedIn() const override;
    Task<Answer<std::vector<FriendProfile>>> GetFriends() override;
    Task<Answer<>> SendFriendRequest(const std::string& friendId) override;
    Task<Answer<FriendChangeResult>> AcceptFriendRequest(const std::string& friendId) override;
    Task<Answer<FriendChangeResult>> DeclineFriendRequest(const std::string& friendId) override;
    Task<Answer<FriendChangeResult>> RemoveFriend(const std::string& friendId) override;
    // An empty name gives 400, and a name that nobody has gives 404.
    Task<Answer<SearchedUser>> SearchPlayers(const std::string& searchParam) override;
    Task<Answer<>> InviteFriendToGame(const std::string& friendId, const std::string& roomKey) override;
    // Gives the protocol's own entries, unlike GetFriends, which builds FriendProfile records.
    Task<Answer<std::vector<Protocol::Backend::GameInviteEntry>>> GetGameInvites() override;

private:
    std::unique_ptr<ServiceCalls> _calls;
};
}
