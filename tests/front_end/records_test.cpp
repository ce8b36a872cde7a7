/*
 * Plays short games against the application's statistics and achievements and checks what is
 * counted, when, and for which game. The fixture builds both from one set of services, and a test
 * calls Restart() to stand for a new launch over the same storage. A game reports through the
 * statistics that Observed() takes from the launcher. The tests play actions or raise events by
 * hand, then read back lifetime totals, the result of one game and the progress of achievements.
 */
#include "actions/actions.h"
#include "app/social/achievement_provider.h"
#include "app/social/achievement_service.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "front_end/screens/learn/load_tutorial.h"
#include "front_end/statistics/statistics_keys.h"
#include "game_screen/notifications/notification_service.h"
#include "local_player/tutorial/lesson_library.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "support/app/test_application.h"
#include "support/scenario.h"
#include "support/screen/screen.h"
#include "support/test_game.h"

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace StatisticsKeys;
using testing::ElementsAre;

/// The statistics and achievements of one launch of the application.
class Records : public testing::Test
{
protected:
    Records()
    {
        AddAppServices(services);
        Restart();
    }

    // The launcher goes first because it is built from the statistics, achievements and tutorial
    // loader that emplace() destroys and replaces below. The services live on, so a total read
    // after a restart comes from storage and not from the old objects.
    void Restart()
    {
        launcher.reset();
        statistics
            .emplace(StatisticsMappings::Load(AssetFolder()), services.Get<ILocalisationService>(),
                     services.Get<App::IStorage>())
            .Initialize();
        statistics->SetUpForOfflinePlay({});
        const auto loadRepo = [this] { return LoadAchievementRepo(services.Get<App::AssetBundleService>()); };
        achievements
            .emplace(App::AchievementService::Config{provider, loadRepo}, services.Get<App::CoroutineRunner>(),
                     services.Get<App::CvkLocalisationService>(), services.Get<App::IPlayerPrefs>())
            .Initialize();
        screen.Await(achievements->Ready());
        loadTutorial.emplace(handOver, saves, lessons, services.Get<ILocalisationService>());
        launcher.emplace(handOver, saves, *statistics, *achievements, *loadTutorial);
    }

    // Takes a game from the launcher on each call, so a test needs one call, direct or through
    // Game(), for each game it starts.
    GameServices Observed() { return {.Statistics = launcher->TakeGame().Services.Statistics}; }
    // With MorvaneSeat given, the hunters' keys count; with seats 0 to 3, Morvane's do, and a
    // bitten hunter leaves HUNTERS_TOTAL_TIMES_BITTEN at 0.
    ScenarioOptions Game(Seats computer) { return {.Computer = computer, .Services = Observed(), .HostFrame = frame}; }

    int Total(std::string_view key) const { return statistics->GetGeneralStatisticForKey(key); }
    // Reads the session before the current one, so the game has to be closed first: by an exit
    // request, by its own end or by SaveStats().
    int OfThisGame(std::string_view key) const
    {
        return statistics->GetGameSessionStatisticForKey(key, SessionStatistics::Previous);
    }

    // Lists finished achievements by ID and started ones as ID and count, such as "season_ticket
    // 2"; an unfinished one without a count, or at 0, is left out.
    std::vector<std::string> Progress() const
    {
        std::vector<std::string> progress;
        for (const App::AchievementStateData& entry : achievements->GetAchievements())
        {
            const App::AchievementData& data = entry.currentState->Data;
            // An empty count compares as less than 0, so the dereference below is reached only
            // when there is a value.
            if (data.IsComplete || data.currentCount > 0)
                progress.push_back(data.IsComplete ? data.achievementID
                                                   : fmt::format("{} {}", data.achievementID, *data.currentCount));
        }
        return progress;
    }

    // The order matters: services refers into screen, and members are destroyed from the last up,
    // so the launcher goes before what it was built from.
    Screen screen;
    Engine::Services& services = screen.Services();
    std::function<void()> frame = [this] { screen.Step(); };
    App::NullAchievementServiceProvider provider;
    GameConfigManagementService handOver;
    CvkSaveGameUtils saves;
    std::optional<CvkStatisticsService> statistics;
    std::optional<App::AchievementService> achievements;
    Tutorials::LessonLibrary lessons{AssetFolder()};
    std::optional<LoadTutorial> loadTutorial;
    std::optional<GameLauncher> launcher;
};

// One reservation is played before the save and one after it. Replaying the first must not raise
// the total again, so that goes from 1 to 2; the resumed game's own result starts empty and takes
// both, which also gives 2.
TEST_F(Records, AResumedGameCountsItsEarlierActionsOnceInTheTotalsAndWhollyInItsResults)
{
    std::string save;
    {
        Scenario game(Game({MorvaneSeat}));
        game.Play(PassAction(0)).Play(ReserveRailTicketAction(1));
        GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
        save = game.Record().ToJson();
    }
    Restart();
    EXPECT_EQ(Total(HUNTERS_TICKETS_RESERVED), 1);

    TestGame resumed(TestContent(), NullUIDelegate::Instance(), Observed(), 1, frame);
    resumed.Runner.Run(PersistentGameState::FromJson(save));
    resumed.StepUntil([&] { return !resumed.Runner.IsReplaying(); });
    resumed.Runner.Controller().EnqueueAction(ReserveRailTicketAction(2)).Forget();
    screen.Step(10);
    GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);

    EXPECT_EQ(Total(HUNTERS_TICKETS_RESERVED), 2);
    EXPECT_EQ(OfThisGame(HUNTERS_TICKETS_RESERVED), 2);
    EXPECT_THAT(Progress(), ElementsAre("season_ticket 2"));
}

// The log holds a single pass, and after its replay nothing more is played: the outcome and the
// end are raised by hand. A session that opened only on a new action would miss the win.
TEST_F(Records, AResumedGameThatEndsWithoutAFurtherActionStillCountsItsVictory)
{
    const std::string save = Scenario(Game({MorvaneSeat})).Play(PassAction(0)).Record().ToJson();
    TestGame resumed(TestContent(), NullUIDelegate::Instance(), Observed(), 1, frame);
    resumed.Runner.Run(PersistentGameState::FromJson(save));
    resumed.StepUntil([&] { return !resumed.Runner.IsReplaying(); });

    PlayerList players;
    for (Player& player : resumed.Runner.State().Players)
        players.push_back(&player);
    PlayerEvents::OnGameEndOutcome(true, true, players, resumed.Runner.State().Config);
    GameEvents::OnGameEnd();
    EXPECT_EQ(Total(TOTAL_WINS), 1);
    EXPECT_THAT(Progress(), testing::Contains("daybreak"));
}

TEST_F(Records, AGameThatWasLeftTakesNoFurtherCounts)
{
    Scenario game(Game({0, 1, 2, 3}));
    // The scenario is still alive when the kill is raised, so the 0 shows that leaving, not the
    // game's destruction, ended the counting.
    launcher->LeaveGame(GameEvents::ExitMode::Quit);
    MorvaneEvents::OnMorvaneKilledPlayer(*game.Morvane(), *game.Hunter(2));
    statistics->SaveStats();
    EXPECT_EQ(OfThisGame(MORVANE_TOTAL_KILLS), 0);
}

TEST_F(Records, MorvaneIsCreditedWithEachBiteAndDefeatOnce)
{
    Scenario game(Game({0, 1, 2, 3}));
    game.Run([](GameState& state, GameController&) { return state.PlayerAt(1).Bite(); });
    // Tells of the same death twice; the second telling must not add a kill.
    for (int telling = 0; telling < 2; ++telling)
        MorvaneEvents::OnMorvaneKilledPlayer(*game.Morvane(), *game.Hunter(2));
    // The distance is read back as a whole number, so 2.5 gives 2.
    PlayerEvents::OnPlayerDistanceTravelled(*game.Morvane(), 2.5f);
    statistics->SaveStats();

    EXPECT_EQ(OfThisGame(MORVANE_TOTAL_BITES), 1);
    EXPECT_EQ(OfThisGame(HUNTERS_TOTAL_TIMES_BITTEN), 0);
    EXPECT_EQ(OfThisGame(MORVANE_TOTAL_KILLS), 1);
    EXPECT_EQ(OfThisGame(TOTAL_DISTANCE_TRAVELED), 2);
}

TEST_F(Records, APowerCardIsNoHomecoming)
{
    ScenarioOptions options = Game({0, 1, 2, 3});
    options.Rules.PowerCardsConfig = PowerCardFlags::All;
    options.Phase = TimePhase::Morvane;
    Scenario game(options);
    game.Morvane().Wounded(2);
    game.Play(MorvaneUsePowerCardAction(MorvaneSeat, game.Card("Feed").ID, std::nullopt));
    EXPECT_THAT(Progress(), testing::Not(testing::Contains("homecoming")));
}

TEST_F(Records, AVictoryIsJudgedOnItsOwnGameAndRemembered)
{
    // The order matters: short_work needs a day below 8 and, once earned, stays in the progress,
    // so a win on day 2 played first would hide whether day 9 earns it.
    for (const int day : {9, 2})
    {
        Scenario game(Game({MorvaneSeat}));
        game.Arrange([day](GameState& state) { state.Turn.DayNum = day; });
        game.Morvane().WithHealth(0);
        game.Play(PassAction(0));
        screen.RunUntil([&] { return !game.Runner().IsRunning(); });
        // Still 1 on the second pass, because each game has its own session; the total after the
        // restart is 2.
        EXPECT_EQ(OfThisGame(TOTAL_WINS), 1);
        EXPECT_EQ(std::ranges::count(Progress(), "short_work"), day < 8);
    }
    Restart();
    EXPECT_EQ(Total(HUNTERS_VICTORIES), 2);
    EXPECT_THAT(Progress(), ElementsAre("daybreak", "old_hand 2", "short_work"));
}

TEST_F(Records, EveryStatisticAndAchievementHasItsTextAndEveryCardItsStatistic)
{
    for (const std::string_view key : Keys)
        statistics->TryGetLocalisedStatName(std::string(key));
    for (const App::AchievementStateData& entry : achievements->GetAchievements())
    {
        achievements->GetLocalisedName(entry.currentState->AchievementID());
        achievements->GetLocalisedInfo(entry.currentState->AchievementID());
        // For an achievement that is not countable the cast gives null, and there is no statistic
        // to check.
        if (const auto* countable = dynamic_cast<const CvkCountableAchievement*>(entry.currentState.get()))
            EXPECT_THAT(Keys, testing::Contains(countable->StatisticKey));
    }

    const GameContent& content = ContentIn(AssetFolder() / "rules");
    const StatisticsMappings mappings = StatisticsMappings::Load(AssetFolder());
    EXPECT_EQ(mappings.CardMapping.size(), 87u);
    for (const auto& [card, plays] : mappings.CardMapping)
    {
        EXPECT_NE(content.Definitions().Find<CardData>(card), nullptr) << card;
        EXPECT_THAT(Keys, testing::Contains(statistics->GetStatNameFromCardData(card, PlayedType::Normal)));
    }
}

// The hunter's reveal and the reveal after the end must leave no notice, while the two raised
// before the end are still shown after it, in order.
TEST_F(Records, NoticesAreShownOneAtATimeAndOnlyOfALiveGame)
{
    services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>()).Initialize();
    screen.Show("NotificationDialogController {}");
    Scenario game(Game({}));
    PlayerEvents::OnPlayerRevealed(*game.Hunter(0)).Forget();
    PlayerEvents::OnPlayerRevealed(*game.Morvane()).Forget();
    PlayerEvents::OnPlayerHidden(*game.Morvane()).Forget();
    GameEvents::OnGameEnd();
    PlayerEvents::OnPlayerRevealed(*game.Morvane()).Forget();

    std::vector<std::string> seen;
    // Looks every half second, 16 seconds in all, and notes the last text when it differs from the
    // one noted before, so a notice that stays up for several looks is listed once.
    for (int look = 0; look < 32; ++look, screen.Advance(0.5))
    {
        if (const auto texts = screen.Texts(); !texts.empty() && (seen.empty() || seen.back() != texts.back()))
            seen.push_back(texts.back());
    }
    EXPECT_THAT(seen, ElementsAre("Morvane has been revealed.", "Morvane has slipped back into hiding."));
}
}
}
