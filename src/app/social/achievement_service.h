#pragma once

#include "app/services/async_service.h"
#include "app/social/achievement.h"

namespace Crovask::App
{
class CvkLocalisationService;
class IAchievementServiceProvider;
class IPlayerPrefs;

struct AchievementStateData
{
    std::unique_ptr<Achievement> currentState;
    /// The state last shown to the player.
    AchievementData lastViewedStateData;
};

/// Keeps the player's achievements in the preferences and in step with the platform. The game decides when one is
/// earned: it changes the achievement's data and then says so here.
class AchievementService : public AsyncService
{
public:
    struct Config
    {
        IAchievementServiceProvider& Provider;
        /// Called once the assets and texts are ready.
        std::function<AchievementRepo()> LoadAchievementRepo;
        std::function<void(const Achievement&)> PostAnalytics;
    };

    AchievementService(Config config, CoroutineRunner& runner, const CvkLocalisationService& localisation,
                       IPlayerPrefs& playerPrefs);

    const std::vector<AchievementStateData>& GetAchievements() const { return _achievements; }
    std::string GetLocalisedName(const std::string& achievementID) const;
    std::string GetLocalisedInfo(const std::string& achievementID) const;

    void AchievementEarned(const Achievement& achievement);
    void AchievementProgressed(const Achievement& achievement, int current, int maximum);
    void ResetAllAchievements();

    /// Merges in what is stored for the platform's current user. Damaged data is warned of and passed over.
    void LoadAchievements();
    void SaveAchievements();

    /// Merges in the platform's record, and reports to it whatever is complete here.
    Task<> SyncAchievements();

    /// After an attempt to sign in, the stored progress may be another user's: loads and syncs it once ready.
    void OnUserLogin();
    void Dispose();

protected:
    Task<> LoadRoutine() override;
    virtual void OnAchievementLoaded(Achievement& achievement) { achievement.OnAchievementsLoaded(*this); }

private:
    Task<> ReloadAndSync();
    std::string UserAchievementDataKey() const;
    void MigrateAchievementDataKey();
    void PostAnalytics(const Achievement& achievement) const;

    Config _config;
    const CvkLocalisationService& _localisation;
    IPlayerPrefs& _playerPrefs;
    std::vector<AchievementStateData> _achievements;
    bool _doingSync = false;
};
}
