#include "liveops/backend/live_ops_friends.h"

#include "runtime/completion_source.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::LiveOpsPlatformInterface
{
Task<bool> LiveOpsFriendsService::GetFriends()
{
    if (!_users.IsLoggedIn())
        co_return false;
    CompletionSource<std::optional<std::vector<FriendProfile>>> answer;
    _users.GetFriends([answer](const std::vector<FriendProfile>& friends) mutable { answer.Complete(friends); },
                      [answer](const FailureCallback& failure) mutable {
                          Log::Warning("The friends could not be listed: {}", failure.message);
                          answer.Complete(std::nullopt);
                      });
    const std::optional<std::vector<FriendProfile>> friends = co_await answer.Wait();
    if (!friends)
        co_return false;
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
    // The server has no way yet to hand an invitation to a friend; the key is what he would need to join.
    for (const App::FriendEntry& recipient : recipients)
        Log::Info("Invitation to room {} for {} is not carried: the server takes no invitations yet", roomKey,
                  PlayerIdOf(recipient));
}

std::string LiveOpsFriendsService::PlayerIdOf(const App::FriendEntry& entry) const
{
    const auto found = std::ranges::find(_ids, entry.Id, [](const auto& pair) { return pair.second; });
    return found == _ids.end() ? std::string() : found->first;
}

int LiveOpsFriendsService::IdFor(const std::string& playerId)
{
    return _ids.try_emplace(playerId, static_cast<int>(_ids.size())).first->second;
}
}
