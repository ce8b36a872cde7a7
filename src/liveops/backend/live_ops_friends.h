#pragma once

#include "app/social/friends_service.h"
#include "liveops/backend/live_ops_services.h"

#include <map>
#include <string>

namespace Crovask::LiveOpsPlatformInterface
{
/// The player's friends on the game's server, as the invitation panel lists them: those whose friendship both have
/// confirmed, with their pictures and whether they are online.
class LiveOpsFriendsService final : public App::IFriendsService
{
public:
    explicit LiveOpsFriendsService(IPersistentUserService& users) : _users(users) {}

    /// False when the player is not signed in or the server cannot be asked; `Friends` then keeps what it held.
    Task<bool> GetFriends() override;
    void SendInvites(const std::vector<App::FriendEntry>& recipients, const std::string& roomKey) override;
    /// The server takes no invitations yet, so friends join by the room's key or the lobby's list.
    bool DeliversInvitations() const override { return false; }

    /// The server's id of a listed friend; empty for one this service has not listed.
    std::string PlayerIdOf(const App::FriendEntry& entry) const;

private:
    int IdFor(const std::string& playerId);

    IPersistentUserService& _users;
    /// The panel knows a friend by a number, the server by its id: one number for each id, for as long as the game
    /// runs.
    std::map<std::string, int> _ids;
};
}
