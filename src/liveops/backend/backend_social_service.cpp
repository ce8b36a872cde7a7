#include "liveops/backend/backend_social_service.h"

#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/service_calls.h"
#include "protocol/backend/backend_codes.h"

namespace Crovask::LiveOpsPlatformInterface
{
namespace Backend = Protocol::Backend;
namespace Call = Protocol::Backend::Calls;

namespace
{
OptionalDateTime FromMilliseconds(std::optional<std::int64_t> milliseconds)
{
    if (!milliseconds)
        return std::nullopt;
    return DateTime(std::chrono::milliseconds(*milliseconds));
}

FriendProfile::FriendStatus StatusOfTags(const std::vector<std::string>& tags)
{
    using enum FriendProfile::FriendStatus;
    using Service = BackendSocialService;
    static const std::pair<std::string_view, FriendProfile::FriendStatus> statuses[] = {
        {Service::FRIEND_STATUS_REQUESTEE, Requestee}, {Service::FRIEND_STATUS_REQUESTER, Requester},
        {Service::FRIEND_STATUS_CONFIRMED, Confirmed}, {Service::FRIEND_STATUS_DECLINEE, Declinee},
        {Service::FRIEND_STATUS_DECLINER, Decliner},
    };
    // Only the first tag counts; without one that is known, the two are friends.
    if (!tags.empty())
        for (const auto& [tag, status] : statuses)
            if (tags.front() == tag)
                return status;
    return Confirmed;
}

/// Online while his heartbeat is at most five minutes old; one from the future counts as now.
bool IsOnline(const Backend::PlayerProfile& profile)
{
    const auto beat = std::ranges::find(profile.Statistics, std::string_view(BackendAccountService::TIMESTAMP_STAT),
                                        &Backend::StatisticValue::StatisticName);
    if (beat == profile.Statistics.end())
        return false;
    const auto when = std::chrono::system_clock::time_point(std::chrono::seconds(beat->Value));
    return std::chrono::system_clock::now() - when <= std::chrono::minutes(5);
}
}

BackendSocialService::BackendSocialService(BackendClient& client) : _calls(std::make_unique<ServiceCalls>(client)) {}

BackendSocialService::~BackendSocialService() = default;

bool BackendSocialService::IsLoggedIn() const
{
    return _calls->Client().IsSignedIn();
}

void BackendSocialService::GetFriends(Success<const std::vector<FriendProfile>&> onSuccess, Failure onFailure)
{
    _calls->Start<Backend::GetFriendsListAnswer, std::vector<FriendProfile>>(
        Call::GetFriendsList, Backend::Empty{},
        [](const Backend::GetFriendsListAnswer& answer) {
            std::vector<FriendProfile> friends;
            for (const Backend::FriendInfo& entry : answer.Friends)
            {
                // An entry without a profile is one that the server could not show.
                if (entry.Profile.PlayerId.empty())
                    continue;
                friends.push_back({.PlayerId = entry.FriendPlayerId,
                                   .Created = FromMilliseconds(entry.Profile.Created),
                                   .LastLogin = FromMilliseconds(entry.Profile.LastLogin),
                                   .DisplayName = entry.Profile.DisplayName,
                                   .AvatarUrl = entry.Profile.AvatarUrl,
                                   .Online = IsOnline(entry.Profile),
                                   .Status = StatusOfTags(entry.Tags)});
            }
            return friends;
        },
        std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::SendFriendRequest(const std::string& friendId, Success<> onSuccess, Failure onFailure)
{
    _calls->RunFunction(ADD_FRIEND_REQUEST_CALL, {.friendId = friendId}, std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::AcceptFriendRequest(const std::string& friendId,
                                               Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls->RunFriendFunction(ACCEPT_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::DeclineFriendRequest(const std::string& friendId,
                                                Success<const FriendChangeResult&> onSuccess, Failure onFailure)
{
    _calls->RunFriendFunction(DECLINE_FRIEND_REQUEST_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::RemoveFriend(const std::string& friendId, Success<const FriendChangeResult&> onSuccess,
                                        Failure onFailure)
{
    _calls->RunFriendFunction(DELETE_FRIEND_CALL, friendId, std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::SearchPlayers(const std::string& searchParam, Success<const SearchedUser&> onSuccess,
                                         Failure onFailure)
{
    if (searchParam.empty())
        return _calls->FailLocally(std::move(onFailure), 400, "No search param supplied");

    _calls->Start<Backend::FindPlayerAnswer, SearchedUser>(
        Call::FindPlayer, Backend::FindPlayerRequest{.DisplayName = searchParam},
        [](const Backend::FindPlayerAnswer& answer) {
            return SearchedUser{answer.PlayerId, answer.DisplayName, answer.AvatarUrl};
        },
        std::move(onSuccess),
        [onFailure = std::move(onFailure)](const FailureCallback& fail) {
            // The server says so in its own code; callers look for 404.
            onFailure(fail.code == Backend::BackendCodes::UserNotFound ? FailureCallback(404, "No user found") : fail);
        });
}

void BackendSocialService::InviteFriendToGame(const std::string& friendId, const std::string& roomKey,
                                              Success<> onSuccess, Failure onFailure)
{
    _calls->StartVoid(Call::InviteFriendToGame,
                      Backend::InviteFriendToGameRequest{.FriendId = friendId, .RoomKey = roomKey},
                      std::move(onSuccess), std::move(onFailure));
}

void BackendSocialService::GetGameInvites(Success<const std::vector<Invite>&> onSuccess, Failure onFailure)
{
    _calls->Start<Backend::GetGameInvitesAnswer, std::vector<Invite>>(
        Call::GetGameInvites, Backend::Empty{},
        [](const Backend::GetGameInvitesAnswer& answer) {
            std::vector<Invite> invites;
            for (const Backend::GameInviteEntry& entry : answer.Invites)
                invites.push_back({.typeOfInvite = Invite::TypeOfInvite::Game,
                                   .InviterId = entry.InviterId,
                                   .Timestamp = static_cast<std::int32_t>(entry.Sent / 1000),
                                   .InviterName = entry.InviterName,
                                   .RoomKey = entry.RoomKey});
            return invites;
        },
        std::move(onSuccess), std::move(onFailure));
}
}
