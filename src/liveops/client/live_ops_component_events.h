#pragma once

#include "front_end/statistics/cvk_statistics_service.h"
#include "liveops/backend/live_ops_records.h"
#include "runtime/event.h"

#include <QImage>

#include <string>
#include <vector>

// What the account components hand on to the next component or screen of their scene.

namespace Crovask::LiveOps
{
/// The signed-in player, as the profile screens show him.
struct LoggedInUser
{
    /// Keeps the whole address, and the part after its last "/" as the suffix.
    void SetAvatarUrl(const std::string& url)
    {
        FullAvatarUrl = url;
        const std::size_t slash = url.rfind('/');
        AvatarURLSuffix = slash == std::string::npos ? url : url.substr(slash + 1);
    }

    /// The server's id of the player.
    std::string LiveOpsID;
    std::string DisplayName;
    std::string FullAvatarUrl;
    std::string AvatarURLSuffix;
};

/// A sign-in step has filled in the signed-in player.
using LoginEvent = Event<const LoggedInUser&>;
/// The device sign-in failed for want of a connection (2) or because the account is being deleted (1322).
using FailedToLoginEvent = Event<int>;
/// Whether the account signed in with stored credentials has a device linked.
using AccountLinkedStatusEvent = Event<bool>;
using StatsFailedToLoadEvent = Event<const LiveOps::Backend::FailureCallback&>;
/// Once for each challenge, with the period that it belongs to.
using ChallengeLoadedEvent = Event<const LiveOps::Backend::Challenge&, FrontEnd::CvkStatisticsService::Period>;
using ChallengeFailedToLoadEvent = Event<const LiveOps::Backend::FailureCallback&>;
using ResetTimesLoadedEvent = Event<const LiveOps::Backend::ResetTimes&>;
/// With the rank's id, its display name and whether the player has it.
using RankLoadedEvent = Event<const std::string&, const std::string&, bool>;
using RanksFailedToLoadEvent = Event<const LiveOps::Backend::FailureCallback&>;
/// With the selected rank's display name.
using RankUpdateSuccessEvent = Event<const std::string&>;
/// One avatar picture has arrived, with its image name.
using AvatarLoadedEvent = Event<const QImage&, const std::string&>;
using FriendsLoadedEvent = Event<const std::vector<LiveOps::Backend::FriendProfile>&>;
using FriendsFailedToLoadEvent = Event<const LiveOps::Backend::FailureCallback&>;
}
