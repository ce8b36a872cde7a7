/*
 * Reports progress to the social platform and reads completed achievements back from it. Each
 * entry point that needs the user checks the sign-in first and otherwise logs a warning and does
 * nothing. Reports run as routines of their own, so the caller learns no result; it is only
 * logged.
 */
#include "app/social/achievement_provider.h"

#include "app/services/async_service.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::App
{
void GooglePlayGamesAchievementServiceProvider::RevokeAchievement(const Achievement&)
{
    Log::Warning("Unable to revoke achievements on Android");
}

void GooglePlayGamesAchievementServiceProvider::UpdateAchievementProgress(const Achievement& achievement, int current,
                                                                          int maximum)
{
    if (!IsSignedInTo("unlock achievement"))
        return;
    const std::string& id = achievement.androidAchievementId;
    if (id.empty())
        Log::Warning("achievement id of {} is invalid for {}", id, achievement.AchievementID());
    else
        _runner.Run([&] { return Report(id, 100.0 * current / maximum); });
}

// The ID is taken by value because it is used again after the wait.
Task<> GooglePlayGamesAchievementServiceProvider::Report(std::string id, double percent)
{
    const bool succeeded = co_await _platform.ReportProgress(id, percent);
    Log::Info("Unlocked achievement {} @ {}% : {}", id, percent, TrueOrFalse(succeeded));
}

Task<> GooglePlayGamesAchievementServiceProvider::MergeCloudProgress(Achievement& achievement)
{
    constexpr Seconds CacheLife{60};
    if (!IsSignedInTo("sync"))
        co_return;
    // A sync asks once per achievement, so the list loaded for the first serves the others for 60
    // seconds.
    if (!_cacheTime || Scheduler::Current().Now() - *_cacheTime > CacheLife)
    {
        _achievementsCache = co_await _platform.LoadAchievements();
        // Taken after the load, so that time spent waiting does not age the list.
        _cacheTime = Scheduler::Current().Now();
    }

    const auto record = std::ranges::find(_achievementsCache, achievement.androidAchievementId,
                                          &ISocialPlatform::AchievementRecord::Id);
    if (record == _achievementsCache.end())
        Log::Info("Could not sync {}", achievement.AchievementID());
    else if (record->Completed)
        achievement.Data.IsComplete = true;
}

// Nothing while signed out, which sends the achievement service to its key without a user.
std::optional<std::string> GooglePlayGamesAchievementServiceProvider::GetProviderID() const
{
    return IsSignedInTo("read/write achievement cache") ? std::optional(_platform.User().Id) : std::nullopt;
}

bool GooglePlayGamesAchievementServiceProvider::IsSignedInTo(std::string_view purpose) const
{
    const bool signedIn = _platform.User().IsAuthenticated;
    if (!signedIn)
        Log::Warning("User not authenticated when trying to {}", purpose);
    return signedIn;
}
}
