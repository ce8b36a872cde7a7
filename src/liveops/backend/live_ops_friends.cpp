#include "liveops/backend/live_ops_friends.h"

#include "runtime/completion_source.h"
#include "runtime/log.h"
#include "state/localisation.h"

#include <algorithm>

namespace Crovask::LiveOpsPlatformInterface
{
Task<bool> LiveOpsFriendsService::GetFriends()
{
    if (!_social.IsLoggedIn())
        co_return false;
    CompletionSource<std::optional<std::vector<FriendProfile>>> answer;
    _social.GetFriends([answer](const std::vector<FriendProfile>& friends) mutable { answer.Complete(friends); },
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
    for (const App::FriendEntry& recipient : recipients)
    {
        const std::string playerId = PlayerIdOf(recipient);
        if (playerId.empty())
        {
            LogFunctions.Raise(NotSent(recipient, {404, "This friend is not on the list"}));
            continue;
        }
        // The service outlives every call it starts, so the callbacks may hold it.
        _social.InviteFriendToGame(
            playerId, roomKey, [playerId, roomKey] { Log::Info("Invited {} to room {}", playerId, roomKey); },
            [this, recipient](const FailureCallback& failure) {
                Log::Warning("The invitation for {} was not sent: {} {}", recipient.Name, failure.code,
                             failure.message);
                LogFunctions.Raise(NotSent(recipient, failure));
            });
    }
}

std::string LiveOpsFriendsService::NotSent(const App::FriendEntry& recipient, const FailureCallback& failure) const
{
    if (!_texts)
        return recipient.Name + ": " + failure.message;
    const std::string codeKey = "sso_error_" + std::to_string(failure.code);
    const std::string reason = _texts->TextExistsForKey(codeKey)
                                   ? _texts->GetText(codeKey)
                                   : _texts->GetText("sso_error_unknown_code", {{"{code}", failure.code}});
    return _texts->GetText("invite_not_sent", {{"{name}", recipient.Name}, {"{reason}", reason}});
}

Task<std::vector<App::GameInvitation>> LiveOpsFriendsService::ReceiveInvites()
{
    if (!_social.IsLoggedIn())
        co_return {};
    CompletionSource<std::vector<App::GameInvitation>> answer;
    _social.GetGameInvites(
        [answer](const std::vector<Invite>& invites) mutable {
            std::vector<App::GameInvitation> received;
            for (const Invite& invite : invites)
                received.push_back(
                    {.InviterId = invite.InviterId, .InviterName = invite.InviterName, .RoomKey = invite.RoomKey});
            answer.Complete(std::move(received));
        },
        [answer](const FailureCallback& failure) mutable {
            Log::Info("The invitations could not be fetched: {} {}", failure.code, failure.message);
            answer.Complete({});
        });
    co_return co_await answer.Wait();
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
