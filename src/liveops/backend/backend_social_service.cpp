/*
 * Sends the friend and invitation requests through ServiceCalls and shapes the wire answers into
 * the game's own records. The helpers in the unnamed namespace work out what the server does not
 * say outright: the state of a friendship from its tags, whether a friend is online from his last
 * heartbeat, and a 404 for a name that nobody has. Accepting, declining and removing go through
 * ChangeFriendship and answer with a FriendChangeResult, while a new request or an invitation
 * tells no more than success or failure.
 */
#include "liveops/backend/backend_social_service.h"

#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/service_calls.h"
#include "protocol/backend/backend_codes.h"

namespace Crovask::LiveOps::Backend
{
namespace Wire = Protocol::Backend;

namespace
{
// Tags of {Requester, Confirmed} give Requester, since the second is not looked at; an empty list
// gives Confirmed.
FriendProfile::FriendStatus StatusOfTags(const std::vector<std::string>& tags)
{
    using enum FriendProfile::FriendStatus;
    namespace Tags = Wire::FriendTags;
    static const std::pair<std::string_view, FriendProfile::FriendStatus> statuses[] = {
        {Tags::Requestee, Requestee}, {Tags::Requester, Requester}, {Tags::Confirmed, Confirmed},
        {Tags::Declinee, Declinee},   {Tags::Decliner, Decliner},
    };
    // Only the first tag counts; without one that is known, the two are friends.
    if (!tags.empty())
        for (const auto& [tag, status] : statuses)
            if (tags.front() == tag)
                return status;
    return Confirmed;
}

/// The server says that nobody has the name in its own code; callers look for 404.
Task<Answer<SearchedUser>> NobodyFoundAs404(Task<Answer<SearchedUser>> search)
{
    // The search is a parameter by value, so this coroutine's frame keeps it alive while it is
    // awaited.
    Answer<SearchedUser> found = co_await search;
    if (!found && found.Failure().code == Wire::BackendCodes::UserNotFound)
        co_return FailureCallback(Codes::NotFound, "No user found");
    // A player who was found, and a failure with another code, pass through unchanged.
    co_return found;
}

/// Online while his last heartbeat is at most `OnlineWithin` old, a margin over the beat's interval; one from the
/// future counts as now. The server's 64-bit time of it where it gives one, else its "timestamp" in seconds.
bool IsOnline(const Wire::FriendInfo& entry)
{
    std::chrono::system_clock::time_point when;
    if (entry.LastBeat)
        when = std::chrono::system_clock::time_point(std::chrono::milliseconds(*entry.LastBeat));
    else
    {
        // The statistic counts seconds and LastBeat milliseconds: 1700000000 here is the same
        // moment as a LastBeat of 1700000000000.
        const auto beat =
            std::ranges::find(entry.Profile.Statistics, Wire::HeartbeatStatistic, &Wire::StatisticValue::StatisticName);
        // With neither time there is nothing to judge by, and the friend counts as offline.
        if (beat == entry.Profile.Statistics.end())
            return false;
        when = std::chrono::system_clock::time_point(std::chrono::seconds(beat->Value));
    }
    return std::chrono::system_clock::now() - when <= Wire::OnlineWithin;
}
}

BackendSocialService::BackendSocialService(BackendClient& client) : _calls(std::make_unique<ServiceCalls>(client)) {}

BackendSocialService::~BackendSocialService() = default;

bool BackendSocialService::IsLoggedIn() const
{
    return _calls->Client().IsSignedIn();
}

Task<Answer<std::vector<FriendProfile>>> BackendSocialService::GetFriends()
{
    return _calls->Ask<Api::GetFriendsList, std::vector<FriendProfile>>(
        {}, [](const Wire::GetFriendsListAnswer& answer) {
            std::vector<FriendProfile> friends;
            for (const Wire::FriendInfo& entry : answer.Friends)
            {
                // An entry without a profile is one that the server could not show.
                if (entry.Profile.PlayerId.empty())
                    continue;
                // The id comes from the entry itself; the profile's own id serves just for the
                // test above.
                friends.push_back({.PlayerId = entry.FriendPlayerId,
                                   .Created = FromMilliseconds(entry.Profile.Created),
                                   .LastLogin = FromMilliseconds(entry.Profile.LastLogin),
                                   .DisplayName = entry.Profile.DisplayName,
                                   .AvatarUrl = entry.Profile.AvatarUrl,
                                   .Online = IsOnline(entry),
                                   .Status = StatusOfTags(entry.Tags)});
            }
            return friends;
        });
}

Task<Answer<>> BackendSocialService::SendFriendRequest(const std::string& friendId)
{
    return _calls->Tell<Api::AddFriendRequest>({.friendId = friendId});
}

Task<Answer<FriendChangeResult>> BackendSocialService::AcceptFriendRequest(const std::string& friendId)
{
    return _calls->ChangeFriendship<Api::AcceptFriendRequest>(friendId);
}

Task<Answer<FriendChangeResult>> BackendSocialService::DeclineFriendRequest(const std::string& friendId)
{
    return _calls->ChangeFriendship<Api::DeclineFriendRequest>(friendId);
}

Task<Answer<FriendChangeResult>> BackendSocialService::RemoveFriend(const std::string& friendId)
{
    return _calls->ChangeFriendship<Api::DeleteFriend>(friendId);
}

Task<Answer<SearchedUser>> BackendSocialService::SearchPlayers(const std::string& searchParam)
{
    // An empty name is answered with 400 before FindPlayer is asked.
    if (searchParam.empty())
        return _calls->Refuse<SearchedUser>(Codes::BadRequest, "No search param supplied");

    // The lambda refers to the caller's string and copies it into the request, so it has to run
    // while that string still exists.
    return _calls->Own([&] {
        return NobodyFoundAs404(_calls->Ask<Api::FindPlayer, SearchedUser>(
            {.DisplayName = searchParam}, [](Wire::FindPlayerAnswer answer) { return answer; }));
    });
}

Task<Answer<>> BackendSocialService::InviteFriendToGame(const std::string& friendId, const std::string& roomKey)
{
    return _calls->Tell<Api::InviteFriendToGame>({.FriendId = friendId, .RoomKey = roomKey});
}

Task<Answer<std::vector<Wire::GameInviteEntry>>> BackendSocialService::GetGameInvites()
{
    // The invitations keep the protocol's own type, so a change to GameInviteEntry reaches the
    // callers of this method.
    return _calls->Ask<Api::GetGameInvites, std::vector<Wire::GameInviteEntry>>(
        {}, [](Wire::GetGameInvitesAnswer answer) { return answer.Invites; });
}
}
