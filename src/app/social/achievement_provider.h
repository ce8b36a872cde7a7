/*
 * Separates the achievement service from the platform it reports to. Progress goes out through
 * calls that return at once, while the platform's record comes back through an awaited merge. One
 * implementation does nothing, and the other talks to a social platform.
 */
#pragma once

#include "app/social/achievement.h"
#include "app/social/social_platform.h"
#include "runtime/scheduler.h"

namespace Crovask::App
{
class CoroutineRunner;

/// The platform's side of the achievements.
class IAchievementServiceProvider
{
public:
    virtual ~IAchievementServiceProvider() = default;

    virtual void AwardAchievement(const Achievement& achievement) = 0;
    virtual void RevokeAchievement(const Achievement& achievement) = 0;
    // `current` of `maximum` steps are done. The Google Play provider divides by `maximum`, so it
    // must not be zero.
    virtual void UpdateAchievementProgress(const Achievement& achievement, int current, int maximum) = 0;

    /// Completes the achievement if the platform has it as unlocked; never undoes it.
    virtual Task<> MergeCloudProgress(Achievement& achievement) = 0;

    /// Whose progress it is, when the platform knows.
    virtual std::optional<std::string> GetProviderID() const = 0;
};

class NullAchievementServiceProvider final : public IAchievementServiceProvider
{
public:
    void AwardAchievement(const Achievement&) override {}
    void RevokeAchievement(const Achievement&) override {}
    void UpdateAchievementProgress(const Achievement&, int, int) override {}
    // Already completed, so a sync awaiting it goes straight on with the achievement unchanged.
    Task<> MergeCloudProgress(Achievement&) override { return Task<>::Completed(); }
    std::optional<std::string> GetProviderID() const override { return std::nullopt; }
};

// Keeps references to the runner and the platform, which must both outlive it.
class GooglePlayGamesAchievementServiceProvider final : public IAchievementServiceProvider
{
public:
    GooglePlayGamesAchievementServiceProvider(CoroutineRunner& runner, ISocialPlatform& platform)
        : _runner(runner), _platform(platform)
    {}

    // An award is progress of 1 of 1, so it shares the checks and the reporting below.
    void AwardAchievement(const Achievement& achievement) override { UpdateAchievementProgress(achievement, 1, 1); }
    void RevokeAchievement(const Achievement& achievement) override;
    void UpdateAchievementProgress(const Achievement& achievement, int current, int maximum) override;
    Task<> MergeCloudProgress(Achievement& achievement) override;
    std::optional<std::string> GetProviderID() const override;

private:
    // `purpose` only completes the warning's sentence.
    bool IsSignedInTo(std::string_view purpose) const;
    Task<> Report(std::string id, double percent);

    CoroutineRunner& _runner;
    ISocialPlatform& _platform;
    // The last list loaded, shared by the merges of all achievements.
    std::vector<ISocialPlatform::AchievementRecord> _achievementsCache;
    // Empty until the first load. It, not the size of the list, tells whether there is a cache, so
    // a player without records is not asked for again each time.
    std::optional<Seconds> _cacheTime;
};
}
