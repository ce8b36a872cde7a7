/*
 * Runs the game scene with a launcher that hands it a game and records how it was left. Load
 * replaces the scene with one for a new configuration or a saved log, and SaveAndResume passes the
 * running game through JSON and loads it again. On top of these, random play takes whole games to
 * their end, and smaller tests cover the pause dialog, the stored welcome flag, a resumed trade
 * and a save that cannot be replayed.
 */
#include "actions/actions.h"
#include "actions/debug/debug_actions.h"
#include "app/platform/application.h"
#include "app/storage/player_prefs.h"
#include "game_screen/hud/widgets/confirm_quit_root.h"
#include "local_player/random_player.h"
#include "local_player/scene/game_scene.h"
#include "support/game_table.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using namespace Gameplay;

/// A person for each seat, and `Computer` for none.
using People = std::array<int, SeatCount>;
// It also ends up as the LocalGamePlayerID of the seat, and cannot clash with a person, as these
// count from 0.
constexpr int Computer = -1;

GameConfig ConfigFor(People people, int seed)
{
    GameConfig config;
    config.Seed = seed;
    config.AdvancedRules = {.PowerCardsConfig = PowerCardFlags::All, .RumourTokens = true, .Lairs = true};
    // Seats with the same number belong to one person. {0, 1, 1, Computer, 2} gives three people,
    // of whom person 1 has seats 1 and 2, and leaves seat 3 to the AI.
    for (int seat = 0; seat < SeatCount; ++seat)
        config.Players[seat] = {.Type = people[seat] == Computer ? PlayerType::AI : PlayerType::Human,
                                .LocalGamePlayerID = people[seat]};
    return config;
}

class Launcher final : public IGameLauncher
{
public:
    // The game is moved out, so Next has to be filled again before another scene is loaded.
    GameLaunch TakeGame() override { return std::move(Next); }
    // LeftBy stays empty until the scene asks to leave, and random play uses that as its sign to
    // stop. The scene itself is not taken down here, so its runner can still be read afterwards.
    void LeaveGame(GameEvents::ExitMode mode) override { LeftBy = mode; }
    void ReloadGame(const std::filesystem::path&) override {}
    void StartLesson(const std::string& lesson) override { Lesson = lesson; }
    std::string Lesson;

    GameLaunch Next;
    std::optional<GameEvents::ExitMode> LeftBy;
};

class GameSceneTest : public testing::Test
{
protected:
    GameSceneTest()
    {
        AddGameViewServices(screen);
        screen.Services().Provide<IGameLauncher>(launcher);
    }

    void Load(std::variant<GameConfig, SavedGame> game)
    {
        // The old scene goes first and a frame passes before the next is loaded, so the two never
        // run side by side. Pointers taken from the old scene are dead from here on.
        if (scene)
            Engine::Destroy(scene);
        screen.Step();
        launcher.Next = {std::move(game), {.Chance = &chance}};
        scene = &dynamic_cast<GameScene&>(screen.Load(GameScene::SceneName));
        // A saved game first replays its log. A scene that has no runner ends the wait too, since
        // it has nothing to replay.
        screen.RunUntil([this] { return !scene->Runner() || !scene->Runner()->IsReplaying(); });
    }

    void SaveAndResume()
    {
        const int logged = LogSize();
        // The JSON is read from the old runner before Load destroys it. The hashes must match
        // during the replay, and the log may be longer afterwards because the game goes on. An
        // assertion that fails here only leaves this method, which is why the loop of random play
        // also looks at HasFailure.
        Load(SavedGame{PersistentGameState::FromJson(scene->Runner()->PersistentState().ToJson())});
        ASSERT_EQ(scene->Runner()->Controller().Pipeline().FirstHashMismatch(), std::nullopt);
        ASSERT_GE(LogSize(), logged);
    }

    int LogSize() const { return scene->Runner()->PersistentState().ActionLog.Size(); }

    // The launcher and the chance are declared before the screen and so outlive it, as the scene
    // uses both.
    Launcher launcher;
    AI::SeededChance chance{1};
    Screen screen;
    GameScene* scene = nullptr;
};

struct Table
{
    const char* Name;
    People Seats;
    int Seed;
};

void PrintTo(const Table& table, std::ostream* out)
{
    *out << table.Name;
}

class WholeGameOnScreen : public GameSceneTest, public testing::WithParamInterface<Table>
{};

TEST_P(WholeGameOnScreen, AlwaysHasSomethingToPressAndResumesAtAnyPrompt)
{
    // Serves as seconds for the set-up and as frames without progress for the game after it.
    constexpr int patience = 300;
    constexpr int pressesBetweenResumes = 150;
    const int seed = GetParam().Seed;
    screen.Resize({320, 180}); // The board is painted at the size of the window.
    RandomPlayer player(screen, seed);
    Load(ConfigFor(GetParam().Seats, seed));

    // A head start for Morvane keeps the game short.
    while (!scene->Runner()->InjectActionIntoGameController(std::make_shared<UpdateInfluenceAction>(9)))
    {
        player.Play(*scene->view());
        ASSERT_LT(Scheduler::Current().Now(), Seconds(patience)) << "The set-up does not end";
    }

    int presses = 0;
    for (int logged = 0, framesInVain = 0; !launcher.LeftBy && !HasFailure(); ++framesInVain)
    {
        const bool pressed = player.Play(*scene->view());
        // Presses that hit something are counted, and the game is resumed at the 150th, the 300th
        // and so on, whatever prompt is open. A game that has met its end is left alone here and
        // resumed once after the loop.
        if (pressed && ++presses % pressesBetweenResumes == 0 && !scene->Runner()->Controller().EndGameCriteriaMet())
            SaveAndResume();
        // The exchange stores the new size and returns the old one: if 40 becomes 41, they differ
        // and the count of idle frames starts again. A press that logs nothing does not count as
        // progress.
        if (std::exchange(logged, LogSize()) != LogSize())
            framesInVain = 0;
        if (framesInVain == patience)
        {
            screen.Screenshot(QString("stuck_") + GetParam().Name);
            FAIL() << "Stuck after " << logged << " actions: " << fmt::format("{}", fmt::join(screen.Texts(), " | "));
        }
    }
    ASSERT_EQ(launcher.LeftBy, GameEvents::ExitMode::Complete);

    const std::uint32_t finalHash = scene->Runner()->State().GetHash();
    // A finished game must come back finished: ten more seconds may not change its state.
    SaveAndResume();
    screen.Advance(10);
    EXPECT_EQ(scene->Runner()->State().GetHash(), finalHash);
}

INSTANTIATE_TEST_SUITE_P(, WholeGameOnScreen,
                         testing::Values(Table{"AsTheHunters", {0, 0, 0, 0, Computer}, 1},
                                         Table{"AsMorvane", {Computer, Computer, Computer, Computer, 0}, 2},
                                         Table{"OnOneDevice", {0, 1, 1, Computer, 2}, 3}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(GameSceneTest, StartsWithThePlacementAndIsLeftThroughThePauseDialog)
{
    Load(ConfigFor({0, 0, 0, 0, Computer}, 1));
    const auto click = [this](const char* target) {
        screen.Advance(1);
        screen.Click(target);
        screen.Advance(0.5);
    };
    screen.Advance(2);
    screen.Screenshot("scene_placement");
    EXPECT_TRUE(screen.Shows("Lord Tressolin chooses where to start"));
    // "No" turns down Paris and leads back to the choice of the country, so the second round ends
    // in Lyon.
    for (const char* target : {"France", "Paris", "No", "France", "Lyon", "Yes"})
        click(target);
    EXPECT_EQ(scene->Runner()->State().PlayerAt(0).RequireLocation().Name, "Lyon");

    screen.Press(Qt::Key_P);
    screen.Advance(0.5);
    screen.Screenshot("scene_pause");
    EXPECT_TRUE(scene->Runner()->Controller().Pipeline().Paused);
    screen.Press(Qt::Key_P);
    screen.Advance(0.5);
    EXPECT_FALSE(scene->Runner()->Controller().Pipeline().Paused);

    for (const char* target : {"pauseButton", "Leave to the title"})
        click(target);
    screen.Screenshot("scene_quit");
    screen.Find<ConfirmQuitRoot>().YesButtonPressed();
    EXPECT_EQ(launcher.LeftBy, GameEvents::ExitMode::Quit);
}

// The flag must reach the disk as the first game starts, since a game that is killed never saves at its end.
TEST_F(GameSceneTest, TheFirstGameStoresAtOnceThatTheWelcomeIsNoLongerDue)
{
    App::IPlayerPrefs& prefs = screen.Services().Get<App::IPlayerPrefs>();
    // Deleting and saving puts the disk in the state of a player who has never started a game.
    prefs.DeleteKey("DisplayWelcomeDialog");
    prefs.Save();
    Load(ConfigFor({0, 0, 0, 0, Computer}, 1));
    // A second set of preferences is read from the disk, so a value that the scene only holds in
    // memory does not show. With the key missing, the default of true makes the test fail.
    const App::DefaultPlayerPrefs afterAKill(App::Application::Current().PersistentDataPath);
    EXPECT_FALSE(afterAKill.GetBool("DisplayWelcomeDialog", true));
}

TEST_F(GameSceneTest, ATradeIsResumedWithTheHunterWhoHasToAnswer)
{
    PersistentGameState record{.Config = ConfigFor({0, 1, 1, 1, Computer}, 1)};
    // This first game only supplies the map, whose node IDs go into the log below.
    Load(record.Config);
    const NodeList cities = scene->Runner()->State().Pathfinding.GetAllLandNodes();
    const auto log = [&]<typename Action>(Action action) {
        record.ActionLog.Enqueue(std::make_shared<Action>(std::move(action)));
    };
    // The hunters all start in one city, so that two of them can trade, and Morvane in another.
    // The replay follows this order: placements, request, consent, proposal, which leaves seat 1
    // to answer.
    for (int seat = 0; seat < HunterCount; ++seat)
        log(HunterPlacementAction(seat, cities.at(0)->ID));
    log(MorvanePlacementAction(MorvaneSeat, cities.at(1)->ID));
    log(TradeRequestAction(0, 1, false));
    log(ConfirmTradeAction(1, 0, true, false));
    Trade proposal;
    proposal.TraderIdx = proposal.CurrentProposerIdx = 0;
    proposal.TradeeIdx = proposal.OtherPlayerIdx = 1;
    log(TradeProposalAction(0, &proposal));

    Load(SavedGame{std::move(record)});
    DragTradeDialog& trade = scene->view()->dialogs()->DragTrade();
    // Each notice that passes the device on is confirmed until none is left.
    for (screen.Advance(2); screen.Shows("and the game to"); screen.Advance(1))
        screen.Click("OK");
    EXPECT_EQ(scene->view()->Context().Seat().PassedToPlayerIdx(), 1);
    ASSERT_TRUE(trade.IsOpen());
    EXPECT_EQ(trade.localHand()->seat(), 1);
    EXPECT_TRUE(screen.Shows("Accept"));
}

TEST_F(GameSceneTest, ASaveThatDoesNotReplayIsReportedAndLeft)
{
    const LogCapture errors(Log::Level::Error);
    PersistentGameState record{.Config = ConfigFor({0, 0, 0, 0, Computer}, 1)};
    // A pass by seat 0 cannot be played while the hunters have yet to be placed, so the replay
    // breaks at the first action.
    record.ActionLog.Enqueue(std::make_shared<PassAction>(0));
    Load(SavedGame{std::move(record)});
    screen.Advance(0.5);

    EXPECT_TRUE(screen.Shows("Something has gone wrong"));
    screen.Click("OK");
    screen.Advance(0.5);
    EXPECT_EQ(launcher.LeftBy, GameEvents::ExitMode::Quit);
}
}
}
