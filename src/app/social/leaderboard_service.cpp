/*
 * Raises a player's total on a platform leaderboard by reading the present total, adding to it and
 * reporting the sum. Posting and showing the boards both stop with a warning when the user is not
 * authenticated, and the null variant answers false without posting.
 */
#include "app/social/leaderboard_service.h"

#include "app/social/social_platform.h"
#include "runtime/log.h"

namespace Crovask::App
{
Task<bool> NullLeaderboardService::IncrementCumulativeScore(int, std::string)
{
    Log::Info("no leaderboard to push to");
    co_return false;
}

Task<bool> GooglePlayGamesLeaderboardService::IncrementCumulativeScore(int score, std::string leaderboardId)
{
    const std::optional<std::int64_t> current = co_await _platform.LoadPlayerScore(leaderboardId);
    // A board that cannot be read gives false and posts nothing, so the increment never stands in
    // for the total. A first score counts from 0: 0 + 250 posts 250.
    co_return current&& co_await PostScore(*current + score, leaderboardId);
}

Task<bool> GooglePlayGamesLeaderboardService::PostScore(std::int64_t score, std::string leaderboardId)
{
    if (!_platform.User().IsAuthenticated)
    {
        Log::Warning("User not authenticated when trying to post leaderboard score");
        co_return false;
    }
    Log::Info("Posting new score: {}", score);
    const bool succeeded = co_await _platform.ReportScore(score, leaderboardId);
    Log::Info("Posted score {}", TrueOrFalse(succeeded));
    co_return succeeded;
}

void GooglePlayGamesLeaderboardService::OpenExternalLeaderboard()
{
    if (!_platform.User().IsAuthenticated)
    {
        Log::Warning("User not authenticated when trying to display leaderboard");
        return;
    }
    Log::Info("Open External Leaderboard...");
    _platform.ShowLeaderboards();
}
}
