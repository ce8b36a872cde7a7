/*
 * Fills the panel's friend list from the social service and carries invitations both ways.
 * `GetFriends` numbers the confirmed friends through `IdFor`, and `SendInvites` turns such a
 * number back into the server's id through `PlayerIdOf`, so a friend must have been listed before
 * he can be invited. Failed invitations are worded by `NotSent`.
 */
#include "liveops/backend/live_ops_friends.h"

#include "liveops/client/live_ops_error_codes.h"
#include "runtime/log.h"
#include "state/localisation.h"

#include <algorithm>

namespace Crovask::LiveOps::Backend
{
Task<bool> LiveOpsFriendsService::GetFriends()
{
    if (!_social.IsLoggedIn())
        co_return false;
    const Answer<std::vector<FriendProfile>> friends = co_await _social.GetFriends();
    if (!friends)
    {
        Log::Warning("The friends could not be listed: {}", friends.Failure().message);
        co_return false;
    }
    // Cleared after the answer is in, and nothing suspends until the new list is complete, so
    // other code on this thread cannot see it half filled.
    Friends.clear();
    for (const FriendProfile& profile : *friends)
    {
        if (profile.Status != FriendProfile::FriendStatus::Confirmed)
            continue;
        Friends.push_back(App::FriendEntry{.Id = IdFor(profile.PlayerId),
                                           .Name = profile.DisplayName,
                                           .Avatar = profile.AvatarUrl,
                                           .Online = profile.Online});
    }
    co_return true;
}

void LiveOpsFriendsService::SendInvites(const std::vector<App::FriendEntry>& recipients, const std::string& roomKey)
{
    for (const App::FriendEntry& recipient : recipients)
    {
        const std::string playerId = PlayerIdOf(recipient);
        if (playerId.empty())
        {
            LogFunctions.Raise(
                NotSent(recipient, {LiveOps::LiveOpsErrorCodes::NotFound, "This friend is not on the list"}));
            continue;
        }
        _invitations.Run([&] { return SendInvite(recipient, playerId, roomKey); }).Forget();
    }
}

// Takes its arguments by value because the coroutine can outlive the loop in `SendInvites`: a
// reference to that loop's `playerId` would dangle after a suspension.
Task<> LiveOpsFriendsService::SendInvite(App::FriendEntry recipient, std::string playerId, std::string roomKey)
{
    const Answer<> sent = co_await _social.InviteFriendToGame(playerId, roomKey);
    if (sent)
    {
        Log::Info("Invited {} to room {}", playerId, roomKey);
        co_return;
    }
    Log::Warning("The invitation for {} was not sent: {} {}", recipient.Name, sent.Failure().code,
                 sent.Failure().message);
    LogFunctions.Raise(NotSent(recipient, sent.Failure()));
}

std::string LiveOpsFriendsService::NotSent(const App::FriendEntry& recipient, const FailureCallback& failure) const
{
    if (!_texts)
        return recipient.Name + ": " + failure.message;
    // With texts at hand the reason comes from the code alone; `failure.message` is not shown.
    const std::string reason = LiveOps::LiveOpsErrorCodes::CodeTextOrUnknown(failure.code, *_texts);
    return _texts->GetText("invite_not_sent", {{"{name}", recipient.Name}, {"{reason}", reason}});
}

Task<std::vector<App::GameInvitation>> LiveOpsFriendsService::ReceiveInvites()
{
    if (!_social.IsLoggedIn())
        co_return {};
    // The server forgets the invitations it hands over, so an answer dropped here could not be
    // fetched again.
    Answer<std::vector<App::GameInvitation>> invites = co_await _social.GetGameInvites();
    if (!invites)
    {
        Log::Info("The invitations could not be fetched: {} {}", invites.Failure().code, invites.Failure().message);
        co_return {};
    }
    co_return std::move(*invites);
}

// Searches by value, since the map is keyed by the server's id. A friend who has since left
// `Friends` still resolves, as his number stays in the map.
std::string LiveOpsFriendsService::PlayerIdOf(const App::FriendEntry& entry) const
{
    const auto found = std::ranges::find(_ids, entry.Id, [](const auto& pair) { return pair.second; });
    return found == _ids.end() ? std::string() : found->first;
}

int LiveOpsFriendsService::IdFor(const std::string& playerId)
{
    // The size is read before the insertion and nothing is erased, so it is the next unused
    // number: after 0, 1 and 2 a new id gets 3, while a known id keeps its own.
    return _ids.try_emplace(playerId, static_cast<int>(_ids.size())).first->second;
}
}
