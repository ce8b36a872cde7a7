/*
 * Shows the ranking for the statistic that _currentStatIndex points to in the list of keys.
 * Opening the screen, stepping and searching each pick an index and call LoadNewLeaderboard, which
 * sets the title, raises the request number and starts Load. Load waits for the statistics on
 * their way to the server, reads the ranking and hands it to HandleLeaderboardResult, dropping its
 * work whenever a newer request has been made.
 */
#include "liveops/screens/profile_leaderboard.h"

#include "app/analytics/live_ops_events.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "liveops/stats_sync/statistics_sync_service.h"

#include <QVariantMap>

#include <algorithm>

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;
namespace Keys = FrontEnd::StatisticsKeys;

void ProfileLeaderboard::OnEnabled()
{
    const auto found = std::ranges::find(Keys::Keys, DefaultStat);
    // A default that is not among the keys falls back to the first one, so the index is valid in
    // either case.
    _currentStatIndex = found == Keys::Keys.end() ? 0 : static_cast<int>(found - Keys::Keys.begin());
    LoadNewLeaderboard(Keys::Keys[static_cast<std::size_t>(_currentStatIndex)], true);
}

void ProfileLeaderboard::StatArrowClicked(int direction)
{
    const int count = static_cast<int>(Keys::Keys.size());
    // The remainder of a negative number is negative in C++, so count is added before the second
    // remainder. With 10 keys, a step of -1 from index 0 gives -1, then 9, the last key; a step of
    // 1 from 9 gives 0.
    _currentStatIndex = ((_currentStatIndex + direction) % count + count) % count;
    LoadNewLeaderboard(Keys::Keys[static_cast<std::size_t>(_currentStatIndex)], false);
}

void ProfileLeaderboard::OnSearchButtonClicked(const QString& input)
{
    const QString wanted = input.toLower();
    const auto found = std::ranges::find_if(Keys::Keys, [&](std::string_view key) {
        return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())).toLower().contains(wanted);
    });
    // The first key that contains the text wins, whatever its case. Without a match the current
    // ranking and index stay; an empty text matches the first key.
    _noStatFound = found == Keys::Keys.end();
    if (noStatFound())
        return;
    _currentStatIndex = static_cast<int>(found - Keys::Keys.begin());
    LoadNewLeaderboard(*found, false);
}

void ProfileLeaderboard::LoadNewLeaderboard(std::string_view statKey, bool isInitialLoad)
{
    const std::string key(statKey);
    _statTitle =
        _localiser->GetText("sso_statistic") + ": " + (_statistics ? _statistics->TryGetLocalisedStatName(key) : key);
    // Without the service only the title changes, and the loading flag is not raised for an answer
    // that would never come.
    if (!_gameOps)
        return;
    _loading = true;
    _errorText = "";
    _canStep = false;
    if (!isInitialLoad)
        App::LiveOpsEvents::NewLiveOpsLeaderboardLoaded.Raise(key);
    // Answers carry no mark of their request: only the latest one's is shown.
    Run([this, key, request = ++_request] { return Load(key, request); });
}

Task<> ProfileLeaderboard::Load(std::string key, int request)
{
    // The server may answer a read ahead of a write still on its way, and rank the player without his last games.
    if (_sync)
    {
        co_await _sync->Sent();
        if (request != _request)
            co_return;
    }
    // A failure is logged even when its request is out of date, but only the latest request may
    // touch what the screen shows.
    const Answer<std::vector<LeaderboardUser>> users = co_await _gameOps->GetLeaderboards(key, 0, MaxResults);
    if (!users)
        LiveOpsDebug::LogError(users.Failure(), "GetLeaderboards");
    if (request != _request)
        co_return;
    if (users)
        co_return HandleLeaderboardResult(*users);
    _loading = false;
    _canStep = true;
    _errorText = LiveOpsErrorCodes::GetLocalisedError("sso_error_leaderboards", users.Failure(), *_localiser);
}

void ProfileLeaderboard::HandleLeaderboardResult(const std::vector<LeaderboardUser>& users)
{
    QVariantList rows;
    for (const LeaderboardUser& user : users)
    {
        if (user.DisplayName.empty())
            continue;
        if (LiveOpsProfilePictureDownloader* avatars = _avatars)
            avatars->RequestPicture(user.AvatarUrl);
        // The position counts the rows kept so far, so a player skipped for his empty name leaves
        // no gap: if the second of three has none, the third gets position 2. The test for an
        // empty id keeps a row without one from being marked as the player when no one is signed
        // in.
        rows.push_back(QVariantMap{{"position", static_cast<int>(rows.size()) + 1},
                                   {"name", QString::fromStdString(user.DisplayName)},
                                   {"avatar", QString::fromStdString(user.AvatarUrl)},
                                   {"score", user.StatValue},
                                   {"self", !user.PlayerId.empty() && user.PlayerId == LiveOpsDebug::UserID}});
        if (rows.size() == MaxResults)
            break;
    }
    _rows = rows;
    _noStatFound = false;
    _loading = false;
    _canStep = true;
}
}
