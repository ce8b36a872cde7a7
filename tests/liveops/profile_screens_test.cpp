/*
 * Drives the main menu's profile dialog through its controls and checks what it shows, first
 * offline and then against fake player data. The fixture fills the screen's service container, and
 * each test calls Open, acts, and lets game time pass where the display has to catch up. What the
 * dialog is to find, such as counted statistics, achievements or an account, goes in before Open.
 * Sign-in failures, name rules and the clearing of achievements are reached by calling objects
 * found on the live screen.
 */
#include "app/social/achievement_provider.h"
#include "app/social/achievement_service.h"
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "front_end/achievements/cvk_achievement.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/fake_player_data.h"
#include "liveops/screens/profile_dialog.h"
#include "liveops/screens/profile_leaderboard.h"
#include "liveops/screens/profile_login_form.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "support/log_capture.h"
#include "support/screen_game.h"
#include "ui_toolkit/audio/audio_service.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using testing::IsEmpty;

/// The main menu, with no server to sign in to.
class ProfileScreens : public testing::Test
{
protected:
    // Runs after the member initialisers below, so the game's services and the statistics are
    // already in the container when these are added.
    ProfileScreens()
    {
        services.Make<App::GameInviteService>();
        services.Make<App::NullPlatformService, App::IPlatformService>();
        services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
        services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>());
        services.Make<CvkGameResultsService>();
        services.Get<App::IPlayerPrefs>().SetBool("DisplayWelcomeDialog", false);
        // Names the character whose combats the first test counts.
        statistics.SetUpForOfflinePlay({"Sister Ildreth"});
    }

    // The scene gets a tenth of a second before the click, which needs the profile control to be
    // there.
    void Open()
    {
        screen.Load("MainMenuScene");
        screen.Advance(0.1);
        Press("profile");
    }

    // Half a second of game time follows the click, so a check straight after Press sees the
    // settled state. Tests that call an object directly have to advance the screen themselves.
    void Press(const char* control)
    {
        screen.Click(control);
        screen.Advance(0.5);
    }

    /// At the smallest window that we support and at the widest, then back at the usual size.
    void Inspect(const QString& name) { screen.Inspect("profile_" + name); }

    // The order of these members matters, as they are made from top to bottom and destroyed in
    // reverse. The achievements platform stands before the screen, so it outlives a service in the
    // screen's container that refers to it. AddGameServices has to run before the statistics are
    // made, since they take localisation and storage from that container.
    App::NullAchievementServiceProvider achievementsPlatform;
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
    CvkStatisticsService& statistics = services.Make<CvkStatisticsService>(
        StatisticsMappings::Load(AssetFolder()), services.Get<ILocalisationService>(), services.Get<App::IStorage>());
};

TEST_F(ProfileScreens, OfflineThePlayerPagesThroughWhatThisMachineCountedAndIsAskedToSignUpForTheRest)
{
    statistics.UpdateGameSessionStatistic("TotalMoves", 7, SessionStatistics::Current);
    statistics.UpdateStatForCharacter("Sister Ildreth", "CombatCount", 2);
    statistics.SaveStats();
    Open();
    EXPECT_TRUE(screen.Shows("Not signed in"));
    EXPECT_TRUE(screen.Shows("All Games"));
    EXPECT_TRUE(screen.Shows("7"));
    Inspect("statistics");

    // The pages form a ring. One step back from All Games gives This Month, so of the two steps
    // forward the first returns to All Games and the second reaches Morvane's Cards.
    Press("previousPage");
    EXPECT_TRUE(screen.Shows("This Month")) << "back from the first page is the last";
    Press("nextPage");
    Press("nextPage");
    EXPECT_TRUE(screen.Shows("Morvane's Cards"));

    const auto& profile = screen.Find<LiveOps::ProfileDialog>();
    Press("friendsSection");
    EXPECT_TRUE(screen.Shows("Make an Account"));
    Inspect("upsell");
    // Declining leads to the account section and accepting, further down, to the login section, so
    // the two answers are tried from two different sections.
    Press("declineUpsell");
    EXPECT_EQ(profile.section(), "account");
    EXPECT_FALSE(screen.Shows("Make an Account"));

    Press("leaderboardSection");
    Press("acceptUpsell");
    EXPECT_EQ(profile.section(), "login");
    EXPECT_TRUE(screen.Shows("Could Not Sign In"));
    Inspect("offline");
    Press("retrySignIn");
    EXPECT_FALSE(profile.canRetrySignIn()) << "once a try";

    screen.Press(Qt::Key_Escape);
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Profile")) << "back on the title";
    // Escape has to take the failure notice away too, not leave it lying over the title.
    EXPECT_FALSE(screen.Shows("Could Not Sign In"));
}

TEST_F(ProfileScreens, ARefusedSignInSaysWhyOrThatItIsNotKnown)
{
    Open();
    auto& profile = screen.Find<LiveOps::ProfileDialog>();
    // The code is passed in directly, as no server is there to refuse. Code 2 has a sentence of
    // its own, while 503 further down gets the general one.
    profile.HandleFailedToLogin(2);
    screen.Advance(0.2);
    EXPECT_TRUE(screen.Shows("The server cannot be reached."));
    Inspect("refused");
    Press("closeFailedToLogin");
    EXPECT_FALSE(screen.Shows("The server cannot be reached."));

    profile.HandleFailedToLogin(503);
    screen.Advance(0.2);
    EXPECT_TRUE(screen.Shows("The server refused to sign you in."));
}

TEST_F(ProfileScreens, EachRequestForANameAsksAfreshAndEveryFormRefusesAnEmptyShortLongHiddenOrRudeName)
{
    Open();
    auto& form = screen.Find<LiveOps::ProfileDialogLoginForm>();
    std::vector<std::string> answers;
    form.RequestNewDisplayName([&](const std::string& name) { answers.push_back("first " + name); });
    form.SubmitDisplayName("Quiet Warden");
    form.RequestNewDisplayName([&](const std::string& name) { answers.push_back("second " + name); });
    EXPECT_TRUE(form.namePromptShown()) << "a later request asks again";
    // A refused name leaves the request open: the empty one reaches no callback, and the same
    // request then takes Rook, so two answers are collected and not three.
    form.SubmitDisplayName("");
    EXPECT_EQ(form.namePromptErrors(), "Please choose a display name.");
    form.SubmitDisplayName("Rook");
    EXPECT_THAT(answers, testing::ElementsAre("first Quiet Warden", "second Rook"));

    const auto rule = form.Rule();
    // The names spell out their own length: 8 + 1 + 7 + 2 = 18 with the space and the exclamation
    // marks, and the next has 19, so both sides of the limit are tried.
    EXPECT_TRUE(rule.Check("Eighteen letters!!").Valid);
    EXPECT_EQ(rule.Check("Nineteen letters!!!").Message, "A display name may have at most 18 letters.");
    EXPECT_TRUE(rule.Check("Classic Tracker").Valid) << "a harmless word that holds a rude one";
    // The server's own rule: three letters at least, nothing invisible, and no spaces around the name sent.
    EXPECT_EQ(rule.Check(" Al ").Message, "A display name needs at least 3 letters.");
    // In order: a zero width space, a right-to-left override, a byte order mark, a tab and a
    // no-break space. With them a name can look like another without being equal to it; koor after
    // the override is drawn as rook.
    for (const char* hidden : {"Ro\u200Bok", "\u202Ekoor", "\xEF\xBB\xBFRook", "Ro\tok", "Ro\xC2\xA0ok"})
        EXPECT_EQ(rule.Check(hidden).Message, "Only visible characters and plain spaces may be in a name.") << hidden;
    std::string spaced;
    form.RequestNewDisplayName([&](const std::string& name) { spaced = name; });
    form.SubmitDisplayName("Grey\u200BRook");
    screen.Advance(0.5);
    Inspect("name_prompt_unusable");
    // The unusable name before it did not use up the request, so this one reaches the same
    // callback. Only the outer spaces are cut off; the one between the words stays.
    form.SubmitDisplayName("  Grey Rook ");
    EXPECT_EQ(spaced, "Grey Rook");

    // A rude name, also in look-alike letters, is refused with the reason by the registration, the prompt and the
    // rename, and none of them sends it.
    const QString refused = "That name is not allowed.";
    for (const char* rude : {"Merde Warden", "Sh1t Hunter", "B!tch"})
    {
        // The other fields are filled in and the two passwords match, so that the name is the only
        // thing left to complain about and the error is exactly that reason.
        form.Register("rook@example.test", "lantern", "lantern", rude);
        EXPECT_EQ(form.registerErrors(), refused) << rude;
        // A refusal does not close the prompt, so from the second name on this request takes the
        // place of one still open.
        form.RequestNewDisplayName([&](const std::string& name) { answers.push_back(name); });
        form.SubmitDisplayName(rude);
        EXPECT_EQ(form.namePromptErrors(), refused) << rude;
        auto& profile = screen.Find<LiveOps::ProfileDialog>();
        profile.ChangeDisplayNameButton(rude);
        EXPECT_EQ(profile.changeNameErrors(), refused) << rude;
    }
    // The callbacks for the rude names append to the same vector, so if even one had been called
    // there would be more than the two answers from before.
    EXPECT_EQ(answers.size(), 2);
    // The names are drawn at random and a single draw shows little; many draws give a combination
    // that is too long a chance to turn up.
    for (int draw = 0; draw < 200; ++draw)
    {
        form.DrawRandomName();
        EXPECT_LE(form.drawnName().size(), 18);
        EXPECT_FALSE(form.drawnName().isEmpty());
    }
}

TEST_F(ProfileScreens, OnlyABuildThatIsNotPublicMarksEveryAchievementNotEarned)
{
    auto& achievements = services.Make<App::AchievementService>(
        App::AchievementService::Config{
            achievementsPlatform, [this] { return LoadAchievementRepo(services.Get<App::AssetBundleService>()); }},
        services.Get<App::CoroutineRunner>(), services.Get<App::CvkLocalisationService>(),
        services.Get<App::IPlayerPrefs>());
    achievements.Initialize();
    // The list has to be loaded before it is read. The ASSERT that follows stops the test if it is
    // empty, since calling front() on an empty list is undefined.
    screen.Await(achievements.Ready());
    ASSERT_FALSE(achievements.GetAchievements().empty());
    // Marked as earned by hand, so that clearing has something to undo; without it the last loop
    // could pass though nothing was cleared.
    achievements.GetAchievements().front().currentState->Data.IsComplete = true;
    Open();
    auto& profile = screen.Find<LiveOps::ProfileDialog>();
    EXPECT_FALSE(profile.canClearAchievements()) << "tests run as a public build";
    // Called directly and not through a control, which shows that the method itself refuses.
    profile.ClearAchievements();
    EXPECT_TRUE(achievements.GetAchievements().front().currentState->Data.IsComplete) << "not offered, so not done";

    // Sets the Qt property by name, in place of running a build that is not public.
    profile.setProperty("canClearAchievements", true);
    profile.ClearAchievements();
    for (const App::AchievementStateData& entry : achievements.GetAchievements())
        EXPECT_FALSE(entry.currentState->Data.IsComplete) << entry.currentState->Data.achievementID;
}

TEST_F(ProfileScreens, StatisticsThatTheAccountCouldNotGiveAreThisMachinesAndSaySo)
{
    FakePlayerData account;
    FakeTitle title;
    account.Unreachable = true;
    auto& sync =
        services.Make<LiveOps::StatisticsSyncService>(statistics, services.Get<App::IStorage>(), account, title);
    Open();
    const LogCapture log;
    sync.Download();
    screen.Advance(0.2);
    // The fake fails with code 2 and the text "unreachable", but the player reads the same
    // sentence for that code as after a failed sign-in.
    EXPECT_TRUE(screen.Shows("so these are this machine's: The server cannot be reached."));
}

// She won two games offline and opens the leaderboard as soon as she has signed in, while the sign-in still reads her
// account, to which it then writes them. The server would answer a read of the board ahead of that write.
TEST_F(ProfileScreens, TheLeaderboardOpenedWhileTheSignInSendsTheGamesPlayedOfflineRanksThePlayerByThem)
{
    FakePlayerData account;
    FakeTitle title;
    int asked = 0;
    // The rows are worked out from the account at the moment of the call, so they show whether the
    // write came first: before it there is only the warden with 1, after it also Odile with 2.
    title.Leaderboard = [&](const std::string& name) {
        ++asked;
        using Row = LiveOps::Backend::LeaderboardUser;
        std::vector<Row> rows{{"warden", "Quiet Warden", "", 1, 0}};
        if (const auto held = account.Stats.find(name); held != account.Stats.end())
            rows.push_back({"odile", "Odile", "", held->second, 0});
        // Highest score first, which puts Odile's 2 ahead of the warden's 1.
        std::ranges::sort(rows, std::greater{}, &Row::StatValue);
        return rows;
    };
    services.Provide<LiveOps::Backend::IGameOpsService>(title);
    services.Make<LiveOps::StatisticsSyncService>(statistics, services.Get<App::IStorage>(), account, title);
    // Signed out while the wins are counted and the dialog opens, so they exist on this machine
    // alone until the sign-in below.
    account.SignedIn = false;
    statistics.UpdateGameSessionStatistic("TotalWins", 2, SessionStatistics::Current);
    statistics.SaveStats();
    Open();

    account.SignedIn = true;
    // Must be set before FinishLogin, or the reads and writes would be answered within their calls
    // and the board would not be caught waiting.
    account.Slow = true;
    screen.Find<LiveOps::LiveOpsSSO>().FinishLogin("Odile", std::nullopt, "", "odile");
    Press("leaderboardSection");
    const auto& board = screen.Find<LiveOps::ProfileLeaderboard>();
    EXPECT_TRUE(board.loading());
    EXPECT_EQ(asked, 0) << "the account does not hold her games yet";
    Inspect("leaderboard_waiting");
    // Plays the server by hand, one answer at a time, with reads before writes. Both queues are
    // looked at again on each pass, because an answer can lead to a further request.
    while (!account.SlowReads.empty() || !account.SlowWrites.empty())
    {
        auto& answers = account.SlowReads.empty() ? account.SlowWrites : account.SlowReads;
        // Copied and erased before it is called: the answer resumes the waiting code at once, and
        // that may queue another request and move the vector's elements.
        const std::function<void()> answer = answers.front();
        answers.erase(answers.begin());
        answer();
        screen.Advance(0.2);
    }
    ASSERT_FALSE(board.loading());
    EXPECT_EQ(asked, 1) << "once they are written";
    // An ASSERT, because the first row is read by index next.
    ASSERT_EQ(board.rows().size(), 2);
    const QVariantMap first = board.rows()[0].toMap();
    EXPECT_EQ(first["name"].toString(), "Odile");
    // These wins could reach the board only through the queued write, so the score shows that the
    // board was read after it.
    EXPECT_EQ(first["score"].toInt(), 2);
    // The row and the sign-in both carry odile, which lets the row be marked as the player's own.
    EXPECT_TRUE(first["self"].toBool());
    Inspect("leaderboard_after_sign_in");
}
}
}
