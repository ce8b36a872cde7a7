/*
 * Holds the achievements' definitions and live state, and merges into them what the preferences
 * and the platform know. Loading builds the list from the definitions first and then merges the
 * stored progress by ID. A sync merges the platform's record, then reports what is complete. The
 * stored key depends on the signed-in user, so a login loads again before it syncs. Since merging
 * only adds progress, repeating these steps is harmless to what is already held.
 */
#include "app/social/achievement_service.h"

#include "app/social/achievement_provider.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "runtime/json_text.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::App
{
namespace
{
const std::string AchievementDataKey = "achievement_data";

struct StoredAchievement
{
    void Describe(Archive& archive)
    {
        archive.Member("currentStateData", Current);
        archive.Member("lastViewedStateData", LastViewed);
    }
    const std::string& Id() const { return Current.achievementID; }

    AchievementData Current;
    // Optional, so that an entry without it leaves the last viewed state as it was.
    std::optional<AchievementData> LastViewed;
};

struct AchievementServiceData
{
    void Describe(Archive& archive) { archive.Member("_achievements", Achievements); }

    std::vector<StoredAchievement> Achievements;
};

// Damaged text gives an empty list, which the caller treats as no stored progress.
std::vector<StoredAchievement> ReadStored(const std::string& text)
{
    try
    {
        return ReadJson<AchievementServiceData>(text, {.Source = AchievementDataKey}).Achievements;
    }
    catch (const DataError& error)
    {
        Log::Warning("Ignoring damaged achievement data: {}", error.what());
        return {};
    }
}
}

AchievementService::AchievementService(Config config, CoroutineRunner& runner,
                                       const CvkLocalisationService& localisation, IPlayerPrefs& playerPrefs)
    : AsyncService(runner, {&localisation}),
      _config(std::move(config)),
      _localisation(localisation),
      _playerPrefs(playerPrefs)
{}

Task<> AchievementService::LoadRoutine()
{
    for (std::unique_ptr<Achievement>& achievement : _config.LoadAchievementRepo())
    {
        // Copied before the achievement is moved away. The reset keeps the ID and whether it is
        // countable, and clears the progress, so nothing counts as viewed yet.
        AchievementData lastViewed = achievement->Data;
        lastViewed.Reset();
        _achievements.push_back({std::move(achievement), std::move(lastViewed)});
    }
    // Must follow the loop: stored progress is merged only into achievements already in the list.
    LoadAchievements();
    // Nothing is awaited here, so this is what makes the function a coroutine.
    co_return;
}

std::string AchievementService::GetLocalisedName(const std::string& achievementID) const
{
    return _localisation.GetText("achievement_name_" + achievementID);
}

std::string AchievementService::GetLocalisedInfo(const std::string& achievementID) const
{
    return _localisation.GetText("achievement_info_" + achievementID);
}

// The caller must have changed the achievement's data already, as the save writes the data as it
// stands.
void AchievementService::AchievementEarned(const Achievement& achievement)
{
    const std::string& id = achievement.AchievementID();
    Log::Info("Achievement earned {} - {}", GetLocalisedName(id), id);
    // Saved before the platform is told, so the progress is kept whatever becomes of the report.
    SaveAchievements();
    if (achievement.syncToPlatforms)
        _config.Provider.AwardAchievement(achievement);
    PostAnalytics(achievement);
}

void AchievementService::AchievementProgressed(const Achievement& achievement, int current, int maximum)
{
    const std::string& id = achievement.AchievementID();
    Log::Info("Achievement progressed {} - {} : {}/{}", GetLocalisedName(id), id, current, maximum);
    SaveAchievements();
    if (achievement.syncToPlatforms)
        _config.Provider.UpdateAchievementProgress(achievement, current, maximum);
    PostAnalytics(achievement);
}

void AchievementService::ResetAllAchievements()
{
    for (const AchievementStateData& entry : _achievements)
    {
        entry.currentState->Data.IsComplete = false;
        _config.Provider.RevokeAchievement(*entry.currentState);
    }
    SaveAchievements();
}

void AchievementService::LoadAchievements()
{
    MigrateAchievementDataKey();
    // Worked out after the migration, so progress just moved to this user is found at once.
    const std::string key = UserAchievementDataKey();
    if (!_playerPrefs.HasKey(key))
        return;

    Log::Info("Loading achievement data.");
    const std::vector<StoredAchievement> stored = ReadStored(_playerPrefs.GetString(key));
    for (AchievementStateData& entry : _achievements)
    {
        const auto found = std::ranges::find(stored, entry.currentState->AchievementID(), &StoredAchievement::Id);
        // A definition without a stored entry keeps its present state. A stored entry without a
        // definition is ignored, and the next save leaves it out.
        if (found == stored.end())
            continue;
        // Merged rather than assigned, so an older stored state cannot undo what was earned since.
        entry.currentState->Data.Merge(found->Current);
        if (found->LastViewed)
            entry.lastViewedStateData.Merge(*found->LastViewed);
    }
}

void AchievementService::SaveAchievements()
{
    // Before the definitions have loaded there is nothing to save, and saving that would wipe the stored progress.
    if (_achievements.empty())
        return;
    AchievementServiceData data;
    for (const AchievementStateData& entry : _achievements)
        data.Achievements.push_back({entry.currentState->Data, entry.lastViewedStateData});
    _playerPrefs.SetString(UserAchievementDataKey(), WriteJson(data, {.Style = Dialect::Content, .Indented = false}));
    _playerPrefs.Save();
}

Task<> AchievementService::SyncAchievements()
{
    // Until loading is done the list is empty and there would be nothing to sync.
    co_await Ready();
    // Keeps the reports below out of the analytics, as these achievements were earned earlier.
    _doingSync = true;
    for (const AchievementStateData& entry : _achievements)
    {
        Achievement& achievement = *entry.currentState;
        if (achievement.syncToPlatforms)
        {
            co_await _config.Provider.MergeCloudProgress(achievement);
            // Covers achievements completed here as well as on the platform, so one earned while
            // signed out is reported at the next sync.
            if (achievement.Data.IsComplete)
                AchievementEarned(achievement);
        }
        // Also called for achievements that are not synced, so each one hears that its state is
        // loaded.
        OnAchievementLoaded(achievement);
    }
    _doingSync = false;
}

void AchievementService::OnUserLogin()
{
    Runner().Run([this] { return ReloadAndSync(); });
}

Task<> AchievementService::ReloadAndSync()
{
    // Loading earlier would find no definitions to merge the user's progress into.
    co_await Ready();
    LoadAchievements();
    co_await SyncAchievements();
}

void AchievementService::Dispose()
{
    Log::Info("Disposing Achievements Service");
    SaveAchievements();
}

// A user "42" gets "42achievement_data"; without a user the key is plain "achievement_data".
std::string AchievementService::UserAchievementDataKey() const
{
    return _config.Provider.GetProviderID().value_or("") + AchievementDataKey;
}

/// Progress made before the first sign-in becomes that user's.
void AchievementService::MigrateAchievementDataKey()
{
    const std::string userKey = UserAchievementDataKey();
    // Without a user both keys are the same, so the second test returns before the delete below
    // could remove the only copy. A user who already has data keeps it, and the plain key stays.
    if (!_playerPrefs.HasKey(AchievementDataKey) || _playerPrefs.HasKey(userKey))
        return;
    _playerPrefs.SetString(userKey, _playerPrefs.GetString(AchievementDataKey));
    _playerPrefs.DeleteKey(AchievementDataKey);
    _playerPrefs.Save();
}

void AchievementService::PostAnalytics(const Achievement& achievement) const
{
    // The callback is optional.
    if (!_doingSync && _config.PostAnalytics)
        _config.PostAnalytics(achievement);
}
}
