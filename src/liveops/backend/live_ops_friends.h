#pragma once

#include "app/social/friends_service.h"
#include "liveops/backend/live_ops_services.h"
#include "runtime/task_scope.h"

#include <map>
#include <string>

namespace Crovask
{
class ILocalisationService;
}

namespace Crovask::LiveOps::Backend
{
/// The player's friends on the game's server, as the invitation panel lists them: those whose friendship both have
/// confirmed, with their pictures and whether they are online. Invitations to a room travel through the server, which
/// keeps them until the friend's machine asks.
class LiveOpsFriendsService final : public App::IFriendsService
{
public:
    /// Without texts, a failed invitation is told to `LogFunctions` in the server's own words.
    explicit LiveOpsFriendsService(ISocialService& social, const ILocalisationService* texts = nullptr)
        : _social(social), _texts(texts)
    {}

    /// False when the player is not signed in or the server cannot be asked; `Friends` then keeps what it held.
    Task<bool> GetFriends() override;
    /// One invitation for each friend; each that fails is told to `LogFunctions` by the friend's name.
    void SendInvites(const std::vector<App::FriendEntry>& recipients, const std::string& roomKey) override;
    /// Only a signed-in player has friends to invite.
    bool DeliversInvitations() const override { return _social.IsLoggedIn(); }
    /// Nothing while nobody is signed in, or when the server cannot be asked (the next ask will do).
    Task<std::vector<App::GameInvitation>> ReceiveInvites() override;

    /// The server's id of a listed friend; empty for one this service has not listed.
    std::string PlayerIdOf(const App::FriendEntry& entry) const;

private:
    int IdFor(const std::string& playerId);
    Task<> SendInvite(App::FriendEntry recipient, std::string playerId, std::string roomKey);
    std::string NotSent(const App::FriendEntry& recipient, const FailureCallback& failure) const;

    ISocialService& _social;
    const ILocalisationService* _texts;
    /// The panel knows a friend by a number, the server by its id: one number for each id, for as long as the game
    /// runs.
    std::map<std::string, int> _ids;
    TaskScope _invitations;
};
}
