/*
 * Follows achievements and scores from local play into a platform account, with the fake platform
 * recording what is reported. Progress is saved in the preferences, and signing in calls back into
 * the achievement service, which then merges it with the platform's records. Preferences and
 * platform outlive a launch, so launching again shows what was really saved.
 */
#include "app/fake_platform.h"
#include "app/social/achievement_provider.h"
#include "app/social/achievement_service.h"
#include "app/social/leaderboard_service.h"
#include "app/social/platform_service.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace App;
using testing::ElementsAre;

AchievementRepo WinAndTravel()
{
    AchievementRepo repo;
    for (const std::string id : {"win", "travel"})
    {
        repo.push_back(std::make_unique<Achievement>());
        repo.back()->Data.achievementID = id;
        // The prefix makes these the ids under which the fake platform lists its records.
        repo.back()->androidAchievementId = "p-" + id;
    }
    // Only "travel", the last one added, gets a count; "win" is simply complete or not.
    repo.back()->Data.currentCount = 0;
    return repo;
}

class Social : public testing::Test
{
protected:
    Social()
    {
        assets.Initialize();
        texts.Initialize();
    }

    AchievementService& Launch()
    {
        // The service gets the function rather than a finished list, so each launch starts from
        // untouched achievements and earlier progress can come only from the preferences.
        AchievementService::Config config{provider, WinAndTravel, [this](const Achievement&) { ++analyticsPosts; }};
        achievements.emplace(std::move(config), runner, texts, prefs).Initialize();
        scheduler.RunToEnd(achievements->Ready());
        return *achievements;
    }
    // Relies on the order in WinAndTravel() and on an earlier Launch(); the reference ends with
    // the next one.
    Achievement& Win() { return *achievements->GetAchievements().at(0).currentState; }
    Achievement& Travel() { return *achievements->GetAchievements().at(1).currentState; }

    Scheduler scheduler;
    TestApplication application;
    DefaultPlayerPrefs prefs{application.Facts.PersistentDataPath};
    CoroutineRunner runner;
    AssetBundleService assets{runner, AssetFolder(), {"locale"}};
    CvkLocalisationService texts{{}, runner, assets, prefs};
    FakePlatform platform;
    GooglePlayGamesAchievementServiceProvider provider{runner, platform};
    std::optional<AchievementService> achievements;
    int analyticsPosts = 0;
};

TEST_F(Social, ProgressFollowsThePlayerIntoTheFirstSignInAndMergesWithThePlatforms)
{
    const LogCapture log(Log::Level::Info);
    Launch();
    Travel().Data.currentCount = 3;
    achievements->AchievementProgressed(Travel(), 3, 4);
    // Nobody is signed in yet, so the key has no player id in front. The type name is part of the
    // saved format.
    EXPECT_THAT(prefs.GetString("achievement_data"),
                testing::HasSubstr(R"({"currentStateData":{"$type":"ZelvoGames.SocialServices.Achievements.)"
                                   R"(CountableAchievementData, ZelvoGames.SocialServices","achievementID":"travel",)"
                                   R"("IsComplete":false,"currentCount":3})"));

    // A restart before the sign-in, so the 3 must come from storage and not from memory.
    Launch();
    GooglePlayGamesService account([&] { achievements->OnUserLogin(); }, platform, prefs);
    scheduler.RunToEnd(account.AuthenticationRoutine());
    EXPECT_EQ(prefs.GetString("UserLogin"), "Ada");
    EXPECT_FALSE(log.Contains("Ada") || log.Contains("id-7"));
    // The progress moves to a key that starts with the player's id. Left under the old key, it
    // would still be there for the next player.
    EXPECT_TRUE(prefs.HasKey("id-7achievement_data") && !prefs.HasKey("achievement_data"));
    // The platform's unlocked "p-win" completes the local achievement, while its locked "p-travel"
    // does not take away the local count of 3.
    EXPECT_TRUE(Win().Data.IsComplete);
    EXPECT_EQ(Travel().Data.currentCount, 3);
    EXPECT_EQ(platform.Downloads, 1);
    EXPECT_EQ(analyticsPosts, 1);

    achievements->AchievementProgressed(Travel(), 3, 4);
    // 3 of 4 is reported as 75 per cent. The same progress made before the sign-in was not sent,
    // so it appears once.
    EXPECT_THAT(platform.Reports, ElementsAre("p-win 100", "p-travel 75"));
}

TEST_F(Social, StoredProgressOfOlderBuildsLoadsAndDamagedProgressIsPassedOver)
{
    const auto storedAs = [](const std::string& type) {
        return R"({"_achievements": [{"currentStateData": {"$type": ")" + type +
               R"(", "achievementID": "travel", "currentCount": 2}}]})";
    };
    // The second type name is unknown and the third text breaks off; both leave the count at its
    // initial 0.
    const std::pair<std::string, int> cases[] = {
        {storedAs("Shared.Scripts.Achievements.CountableAchievementData, Crovask"), 2},
        {storedAs("System.Process, Elsewhere"), 0},
        {"{\"_achie", 0},
    };
    for (const auto& [text, count] : cases)
    {
        prefs.SetString("achievement_data", text);
        Launch();
        EXPECT_EQ(Travel().Data.currentCount, count) << text;
    }
}

TEST_F(Social, ScoresAreAddedUpOnlyForASignedInPlayerOnABoardThatCanBeRead)
{
    int logins = 0;
    GooglePlayGamesService account([&] { ++logins; }, platform, prefs);
    GooglePlayGamesLeaderboardService boards(platform);
    platform.AcceptsSignIn = false;
    scheduler.RunToEnd(account.AuthenticationRoutine());
    // The callback runs after a refused sign-in as well.
    EXPECT_EQ(logins, 1);
    // The default is true, so this passes only if false was really stored.
    EXPECT_FALSE(prefs.GetBool("UserValidated", true));
    EXPECT_FALSE(boards.IncrementCumulativeScore(2, "wins").Result());

    platform.SignedIn = true;
    // A board without a readable score is refused rather than taken as 0, since adding to 0 would
    // report 2 as the total.
    EXPECT_FALSE(boards.IncrementCumulativeScore(2, "unknown").Result());
    EXPECT_TRUE(boards.IncrementCumulativeScore(2, "wins").Result());
    // The stored 40 plus 2; the two refused attempts left no report.
    EXPECT_THAT(platform.Reports, ElementsAre("wins 42"));
}
}
}
