/*
 * Drives the menus through a simulated screen: a test writes saves and preferences, opens a scene,
 * presses controls and compares the visible texts, the files on disk and what the menus hand over
 * for the game. The game itself is not played; tests take the config, slot and loaded state from
 * the shared hand-over service. Whatever the menus read on opening, such as stored files or the
 * build flag, has to be set before the scene is loaded. The saves are read on background threads,
 * so two helpers replace the dialogs' static reading hooks to hold that work back or to note its
 * threads, and put the hooks back only once the work has ended.
 */
#include "actions/turn/turn_actions.h"
#include "app/platform/global_settings.h"
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "engine/background_work.h"
#include "engine/objects/scene_manager.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/screens/leaderboard/leaderboard_dialog.h"
#include "front_end/screens/learn/load_tutorial.h"
#include "front_end/screens/library/library_carousels.h"
#include "front_end/screens/load/load_dialog.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/screens/results/results_focused_stat_switch.h"
#include "front_end/screens/settings/email.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/notifications/notification_service.h"
#include "local_player/tutorial/lesson_library.h"
#include "online/core/net_contracts.h"
#include "runtime/files.h"
#include "runtime/json_text.h"
#include "runtime/scope_exit.h"
#include "state/events/player_events.h"
#include "state/log_markers.h"
#include "support/fake_room.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/screen/virtual_pad.h"
#include "support/screen_game.h"
#include "ui_toolkit/audio/audio_service.h"
#include "ui_toolkit/controls/text_field.h"
#include "ui_toolkit/input/input_manager.h"
#include "ui_toolkit/views/input_dialog.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QUrlQuery>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace testing;

/// Has joined whichever room the test gives it.
class JoinedNetService final : public Online::INetService
{
public:
    Online::CvkRelayRoom* Room() const override { return nullptr; }
    // Dereferences Joined without a check, so a test has to set it before it reaches code that
    // asks for the game room.
    Core::IGameRoom& GameRoom() override { return *Joined; }
    Online::OnlineStatus Status() const override { return Online::OnlineStatus::Online; }
    int DefaultMaxPlayers() const override { return 5; }
    Online::NetMemberType GetLocalMemberType() const override { return Online::NetMemberType::Player; }
    void LeaveRoom() override
    {
        // Joined is cleared before the room is told to leave, so a second call, even one made from
        // inside the room's own LeaveRoom, finds null and does nothing.
        if (Joined)
            std::exchange(Joined, nullptr)->LeaveRoom();
    }
    void Reconnect() override {}
    void OnSent(const Core::ActionPtr&) override {}
    Subscription AddDelegate(Online::IConnectionDelegate&) override { return {}; }

    // Not owned. The test keeps the room on its own stack, and the pointer stays null in the tests
    // that join none.
    Core::IGameRoom* Joined = nullptr;
};

class Menus : public Test
{
protected:
    Menus()
    {
        // This body runs after the references declared at the end of the class have been bound,
        // which is why it may already use services, texts and prefs. The welcome is switched off
        // for the ordinary test; one that wants it deletes the key again before opening the menu.
        services.Make<App::GameInviteService>();
        services.Make<App::NullPlatformService, App::IPlatformService>();
        services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
        services.Make<Gameplay::NotificationService>(texts);
        services.Make<CvkGameResultsService>();
        prefs.SetBool("DisplayWelcomeDialog", false);
    }

    void Open(const QString& scene = "MainMenuScene")
    {
        // Loading alone shows nothing settled; the tenth of a second lets the first frames run
        // before a test looks at the screen or clicks on it.
        screen.Load(scene);
        screen.Advance(0.1);
    }

    /// Each, with time for the transition or dialog that it starts.
    void Press(std::initializer_list<const char*> controls)
    {
        for (const char* control : controls)
        {
            screen.Click(control);
            screen.Advance(0.5);
        }
    }

    /// At the smallest window that we support, and at the widest, before the test goes on at the usual size.
    void Inspect(const QString& name) { screen.Inspect("menu_" + name); }

    /// Stops short of the game scene.
    GameConfig StartGame()
    {
        // Clicks without advancing the time, because the change to the game scene would come in a
        // later frame. If the click started no game there is no config to take, and value()
        // throws, which fails the test at this point.
        screen.Click("startGame");
        return handOver.TakeConfig().value();
    }

    GameConfig StartAfterOneWithMorvaneInSight()
    {
        // The config goes into the preferences as the last game played, with one debug switch on,
        // before the menu opens and can read it. Since the menu is opened in here, a test that
        // wants a development build has to set that flag before calling.
        GameConfig last = GameConfig::DefaultConfig();
        last.DebugConfig.PlayerDebug.SetFlag(PlayerDebuggingOptions::MorvaneAlwaysVisible, true);
        prefs.SetString("lastgameconfig", WriteJson(last));
        Open();
        Press({"Play", "Local Game"});
        return StartGame();
    }

    static PersistentGameState Game(const std::string& name, int seed = 1)
    {
        // Everything but the id and the seed is the default config, and the action log is empty,
        // so the game counts as one in progress. A test makes it a finished one by adding a
        // GameOverMarker. The id is also what the load dialog shows as the name.
        PersistentGameState game{.Config = GameConfig::DefaultConfig()};
        game.Config.GameID = name;
        game.Config.Seed = seed;
        return game;
    }

    void Store(const std::string& file, const std::string& text)
    {
        // The path is relative to the folder of local saves, so "3/4.cvk" is a save in slot 3 and
        // "6.cvk" lies outside the slots. Tests store from the oldest to the newest and number the
        // files in the same order, which is what their expectations about the newest save rest on.
        WriteFileSafely(saves.LocalSavesDataPath() / file, text);
    }

    std::vector<std::string> Files()
    {
        // GetSlot ends in a slash, so slot and name join into the same form that Store takes, such
        // as "3/4.cvk". Checks with ElementsAre also rely on the order in which the saves are
        // listed.
        std::vector<std::string> names;
        for (const App::SaveFileInfo& file : saves.GetAvailableSaves(saves.LocalSavesDataPath()))
            names.push_back(saves.GetSlot(file) + file.Name());
        return names;
    }

    void EndGame(bool hunterVictory, std::initializer_list<std::pair<const char*, int>> counts)
    {
        // The counts go into the current session before the outcome is announced, and the
        // statistics are saved last. A results scene has to be opened after this call to show
        // them.
        for (const auto& [key, count] : counts)
            statistics.UpdateGameSessionStatistic(key, count, SessionStatistics::Current);
        PlayerEvents::OnGameEndOutcome(true, hunterVictory, {}, {});
        statistics.SaveStats();
    }

    void AwaitScene(const QString& scene)
    {
        // Waits for the loading scene to go as well as for the wanted one to come, since both can
        // be present during a change and a press made then could land on the wrong one.
        auto& scenes = screen.Stage().Scenes();
        screen.RunUntil([&] { return scenes.Find(scene) && !scenes.Find("LoadingScene"); });
    }

    // The order of these members matters, as they are initialised from top to bottom: the screen
    // owns the services, AddGameServices fills them, the Get calls need what it added, and the
    // tutorials take the hand-over, the saves and the lessons made above them. Moving one up would
    // bind a reference that is not set yet.
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
    App::IPlayerPrefs& prefs = services.Get<App::IPlayerPrefs>();
    ILocalisationService& texts = services.Get<ILocalisationService>();
    GameConfigManagementService& handOver = services.Make<GameConfigManagementService>();
    CvkSaveGameUtils& saves = services.Make<CvkSaveGameUtils>();
    CvkStatisticsService& statistics = services.Make<CvkStatisticsService>(StatisticsMappings::Load(AssetFolder()),
                                                                           texts, services.Get<App::IStorage>());
    JoinedNetService& online = services.Make<JoinedNetService, Online::INetService>();
    Tutorials::LessonLibrary& lessons = services.Make<Tutorials::LessonLibrary>(AssetFolder());
    LoadTutorial& tutorials = services.Make<LoadTutorial>(handOver, saves, lessons, texts);
};

/// The load dialog's reading of the saves, held back past the newest, as on a slow disk, until the test lets it go.
class HeldReading
{
public:
    explicit HeldReading(CvkSaveGameUtils& saves)
    {
        // The hook is static and captures this object, so only one holder can be in force at a
        // time and it must outlive the reading it started.
        LoadDialog::ReadSave = [this, &saves](const App::SaveFileInfo& file) {
            {
                std::unique_lock holding(_lock);
                // The first read finds 0 and goes through; the second finds 1, the third 2, and
                // both wait until _free is set. The inner scope gives up the lock before the file
                // is loaded, so that the reads themselves do not run one behind the other.
                if (_begun++ > 0)
                    _freed.wait(holding, [this] { return _free; });
            }
            return saves.LoadGame(saves.GetSlot(file) + file.Name(), saves.LocalSavesDataPath());
        };
    }
    ~HeldReading()
    {
        // The order is needed. Readers that still wait are released first, or the background work
        // could not end; then that work is awaited, since the hook uses this object's lock and
        // flag; only then is the hook cleared. Calling LetGo again after the test has done so
        // changes nothing.
        LetGo();
        Engine::BackgroundWork::AwaitNone(std::chrono::minutes(2));
        LoadDialog::ReadSave = {};
    }
    HeldReading(const HeldReading&) = delete;
    HeldReading& operator=(const HeldReading&) = delete;

    void LetGo()
    {
        {
            // The flag is set under the lock so that a reader cannot test it, find it false and
            // then miss the notification before it begins to wait. Notifying after the lock is
            // given up lets the woken readers take it at once.
            const std::scoped_lock holding(_lock);
            _free = true;
        }
        _freed.notify_all();
    }

private:
    std::mutex _lock;
    std::condition_variable _freed;
    int _begun = 0;
    bool _free = false;
};

/// The lessons' reading of the saves, which notes the thread that reads each.
class WatchedLessonReading
{
public:
    explicit WatchedLessonReading(CvkSaveGameUtils& saves)
    {
        // The thread is noted before the save is loaded, so the list counts reads that have begun,
        // not those that have finished. A save read twice would appear twice, which is how the
        // tests notice a needless second reading.
        LoadTutorial::ReadSave = [this, &saves](const App::SaveFileInfo& file) {
            {
                const std::scoped_lock holding(_lock);
                _readers.push_back(std::this_thread::get_id());
            }
            _read.notify_all();
            return saves.LoadGame(saves.GetSlot(file) + file.Name(), saves.LocalSavesDataPath());
        };
    }
    ~WatchedLessonReading()
    {
        // The hook writes to this object's list, so the work that may still call it has to end
        // before the hook is cleared and the members go.
        Engine::BackgroundWork::AwaitNone(std::chrono::minutes(2));
        LoadTutorial::ReadSave = {};
    }
    WatchedLessonReading(const WatchedLessonReading&) = delete;
    WatchedLessonReading& operator=(const WatchedLessonReading&) = delete;

    std::vector<std::thread::id> Readers()
    {
        // Returns a copy made under the lock, as background threads may still be adding to the
        // list while the test looks at it.
        const std::scoped_lock holding(_lock);
        return _readers;
    }

    /// Until that many saves have begun to be read, while the frames stand still.
    void AwaitReaders(std::size_t count)
    {
        // Blocks the test's own thread, so no frame runs meanwhile and the reads must come from
        // other threads. After 30 seconds it returns without a sign of failure, so the caller has
        // to check the count itself.
        std::unique_lock holding(_lock);
        _read.wait_for(holding, std::chrono::seconds(30), [&] { return _readers.size() >= count; });
    }

private:
    std::mutex _lock;
    std::condition_variable _read;
    std::vector<std::thread::id> _readers;
};

/// For each seat, the number of the person in it, or "c" for the computer.
std::string Seating(const GameConfig& config)
{
    // One character for each seat in order, Morvane's last. "0000c" is person 0 playing all the
    // hunters against the computer, and "cccc0" is the reverse.
    std::string seats;
    for (const PlayerConfig& seat : config.Players)
        seats += seat.Type == PlayerType::AI ? "c" : std::to_string(seat.LocalGamePlayerID);
    return seats;
}

TEST_F(Menus, TheLessonsStandInThreeGroupsAndEachStartsAFreshTutorialGame)
{
    Open();
    Press({"Learn to Play"});
    Inspect("learn");
    Press({"learnHunters"});
    EXPECT_TRUE(screen.Shows("On the Trail"));
    EXPECT_FALSE(screen.Shows("The First Night"));
    Inspect("learn_hunters");

    // Back from a group is the list of groups, and back from there the title.
    Press({"Back"});
    EXPECT_TRUE(screen.Shows("The Hunters"));
    EXPECT_FALSE(screen.Shows("On the Trail"));
    Press({"learnMorvane"});
    // Stops short of the game scene, which the start changes to in a later frame.
    screen.Click("lesson_the_hidden_lord");
    EXPECT_EQ(handOver.TakeTutorial(), "the_hidden_lord");
    const GameConfig config = handOver.TakeConfig().value();
    EXPECT_EQ(config.GameType, GameConfig::eGameType::Tutorial);
    EXPECT_EQ(Seating(config), "cccc0");
    // This lesson begins from the start of a game, so only a config is handed over. The prepared
    // lesson below hands over a whole state instead, and its config is taken from that state.
    EXPECT_FALSE(handOver.HasLoadedPersistentState());

    // A lesson from a prepared position starts by replaying it unseen.
    tutorials.OnLoadTutorial("the_showdown");
    ASSERT_TRUE(handOver.HasLoadedPersistentState());
    EXPECT_TRUE(handOver.LoadFast);
    const PersistentGameState start = handOver.TakeLoadedPersistentState().value();
    EXPECT_EQ(start.Config.GameType, GameConfig::eGameType::Tutorial);
    EXPECT_EQ(Seating(start.Config), "0000c");
    EXPECT_EQ(handOver.TakeTutorial(), "the_showdown");
}

// The lessons read the saves while the player chooses, on a thread of their own, and a lesson's game takes the first
// slot that no game in progress holds, from what was read.
TEST_F(Menus, ALessonTakesTheFirstFreeSlotFromSavesReadWhileTheLessonsAreListed)
{
    // Slots 0, 1 and 3 are held by games in progress, which leaves 2 as the first free one. A
    // search that merely counted the saves would give 3, and one that took the slot after the
    // highest would give 4.
    for (const int slot : {0, 1, 3})
        Store(fmt::format("{0}/{0}.cvk", slot), Game(fmt::format("2031/05/1{} 21:04:09.532", slot)).ToJson());
    WatchedLessonReading reading(saves);
    const auto read = [&] { return reading.Readers(); };
    Open();
    Press({"Learn to Play"});
    EXPECT_EQ(read().size(), 3U) << "every save is read before a lesson is chosen";
    // The frames run on the test's thread, so a read on that thread would have held up the menu.
    EXPECT_THAT(read(), Each(Ne(std::this_thread::get_id())));

    Press({"learnMorvane"});
    screen.Click("lesson_the_hidden_lord");
    EXPECT_EQ(handOver.TakeTutorial(), "the_hidden_lord");
    EXPECT_EQ(handOver.CurrentSlot, "2");
    EXPECT_EQ(read().size(), 3U) << "the start read the saves again";
}

// So does the next lesson that a finished one offers to start in a fresh game: the saves are read while the player is
// asked whether to go on.
TEST_F(Menus, TheNextLessonTakesTheFirstFreeSlotFromSavesReadWhileTheFinishedOneOffersIt)
{
    for (const int slot : {0, 1, 3})
        Store(fmt::format("{0}/{0}.cvk", slot), Game(fmt::format("2031/05/1{} 21:04:09.532", slot)).ToJson());
    WatchedLessonReading reading(saves);
    Open();

    // The last lesson of a group offers no other, and reads nothing for one.
    TutorialEvents::OnCompleted("lairs_and_power", 60);
    tutorials.OnLoadTutorial("first_night");
    EXPECT_EQ(handOver.TakeTutorial(), "first_night");
    EXPECT_EQ(handOver.CurrentSlot, "2");
    EXPECT_THAT(reading.Readers(), IsEmpty()) << "the start read the saves itself";

    TutorialEvents::OnCompleted("first_night", 60);
    // Waiting here without advancing the screen shows that finishing the lesson sets off the
    // reading by itself. The next line then checks for exactly three, since the wait is also
    // content with more.
    reading.AwaitReaders(3);
    EXPECT_EQ(reading.Readers().size(), 3U) << "the saves are read while the player is asked";
    tutorials.OnLoadTutorial("on_the_trail");
    EXPECT_EQ(handOver.TakeTutorial(), "on_the_trail");
    EXPECT_EQ(handOver.CurrentSlot, "2");
    EXPECT_EQ(reading.Readers().size(), 3U) << "the start read the saves again";
    EXPECT_THAT(reading.Readers(), Each(Ne(std::this_thread::get_id())));
}

TEST_F(Menus, ANewcomerIsWelcomedTakesASideAndStartsInAFreeSlot)
{
    prefs.DeleteKey("DisplayWelcomeDialog");
    // Emptied so that the "0" expected at the end can only come from the set-up's own search for a
    // free slot.
    handOver.CurrentSlot = "";
    Open();
    Inspect("welcome");
    Press({"Take a Side"});
    EXPECT_TRUE(screen.Shows("Watch the Computer"));
    Inspect("setup_first");

    Press({"Play as the Hunters", "allPowers", "wolfForm", "lairs"});
    Inspect("setup");
    const GameConfig config = StartGame();
    EXPECT_EQ(Seating(config), "0000c");
    EXPECT_EQ(config.Players[0].PlayerName, "Player 1");
    // The first press turns on all five powers, 1 + 2 + 4 + 8 + 16 = 31, and the press on wolfForm
    // takes its bit, worth 2, away again. That leaves 29.
    EXPECT_EQ(ToNumber(config.AdvancedRules.PowerCardsConfig), 31 - 2);
    EXPECT_TRUE(config.AdvancedRules.Lairs);
    EXPECT_FALSE(config.AdvancedRules.FreePlacement);
    EXPECT_EQ(handOver.CurrentSlot, "0");
    // The preference must equal the config that was handed over, as it is what the next set-up
    // starts from.
    EXPECT_EQ(prefs.GetString("lastgameconfig"), WriteJson(config));
}

// The set-up reads the saves again while the player chooses, since the saved games are not the only way to it, and
// finds the first slot that no game in progress holds.
TEST_F(Menus, ASetUpStartsInTheFirstSlotThatNoGameInProgressHolds)
{
    for (const int slot : {0, 1, 3})
        Store(fmt::format("{0}/{0}.cvk", slot), Game(fmt::format("2031/05/1{} 21:04:09.532", slot)).ToJson());
    Open();
    Press({"Play", "Local Game", "New Game"});
    StartGame();
    EXPECT_EQ(handOver.CurrentSlot, "2");
}

TEST_F(Menus, KeysAloneLeadIntoAGameAndOneEscapeGoesBackOneScreen)
{
    const auto key = [this](Qt::Key pressed) {
        screen.Press(pressed);
        screen.Advance(0.5);
    };
    Open();
    Inspect("title");
    // The focus is placed by hand once; from here on each screen has to focus a sensible control
    // of its own for Return to work.
    screen.Find<Engine::Selectable>("play").Select();
    key(Qt::Key_Return);
    Inspect("mode");
    key(Qt::Key_Return);
    ASSERT_TRUE(screen.Shows("Optional Rules"));

    // Only 0.2 seconds pass before the second Escape, less than the half second that other presses
    // are given, so it arrives during the transition. If it were obeyed the menu would be back at
    // the title, and "Local Game" would not be there.
    screen.Press(Qt::Key_Escape);
    screen.Advance(0.2);
    key(Qt::Key_Escape);
    ASSERT_TRUE(screen.Shows("Local Game")) << "the second came during the transition";

    // The first Return opens the set-up again and the second acts on the control focused there. A
    // set-up left alone seats the computer everywhere, "ccccc", so "0000c" shows that the second
    // took the hunters' side.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(Seating(StartGame()), "0000c");
}

TEST_F(Menus, QuitOnTheTitleAsksFirst)
{
    Open();
    Press({"quit"});
    EXPECT_FALSE(screen.Stage().IsQuitting());
    EXPECT_TRUE(screen.Shows("Close the game? Your settings and saved games are kept."));
    Inspect("quit_question");
    Press({"stay"});
    EXPECT_FALSE(screen.Shows("Close the game?"));
    EXPECT_FALSE(screen.Stage().IsQuitting());

    Press({"quit", "confirmQuit"});
    EXPECT_TRUE(screen.Stage().IsQuitting());
}

TEST_F(Menus, AnInvitationSkipsTheWelcome)
{
    // With the key gone the welcome would be due, so its absence can only be the invitation's
    // doing. The invitation must be there before the menu opens, and it leads on to the choice of
    // mode without a press.
    prefs.DeleteKey("DisplayWelcomeDialog");
    services.Get<App::GameInviteService>().AddInvite("room");
    Open();
    EXPECT_FALSE(screen.Shows("Welcome"));
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Local Game"));
}

struct SeatingCase
{
    std::vector<const char*> Presses;
    std::string Seats;
};

class MenuSeats : public Menus, public WithParamInterface<SeatingCase>
{};

TEST_P(MenuSeats, HuntersMayShareAPersonAndMorvaneNever)
{
    Open();
    Press({"Play", "Local Game"});
    for (const char* control : GetParam().Presses)
        screen.Click(control);
    EXPECT_EQ(Seating(StartGame()), GetParam().Seats);
}

// Each case is named after its expected seating, so two cases may not share one. A second press on
// a side gives it back to the computer, hence "cccc0". For "02003" the sides begin as "00001":
// seat 1 steps past Morvane's number 1 to 2, then Morvane steps past the 2 now held by a hunter to
// 3. Going back from the lowest number wraps round to a higher one, as in "30002".
INSTANTIATE_TEST_SUITE_P(, MenuSeats,
                         Values(SeatingCase{{}, "ccccc"}, SeatingCase{{"morvaneSide", "seat2"}, "11110"},
                                SeatingCase{{"huntersSide", "morvaneSide", "huntersSide"}, "cccc0"},
                                SeatingCase{{"huntersSide", "morvaneSide", "nextHuman1", "nextHuman4"}, "02003"},
                                SeatingCase{{"huntersSide", "morvaneSide", "previousHuman4", "previousHuman0"},
                                            "30002"}),
                         [](const auto& info) { return info.param.Seats; });

TEST_F(Menus, EachSideGetsAPadOfItsOwnAndASeatCanChangePads)
{
    // Both pads are connected before the menu opens and stay so until the test ends.
    const VirtualPad first(screen);
    const VirtualPad second(screen);
    Open();
    Press({"Play", "Local Game", "huntersSide", "morvaneSide", "seatChoice2"});
    Inspect("setup_pads");

    const auto users = services.Get<UI::InputManager>().GetConnectedUsers();
    // The hunters begin on the first pad and Morvane on the second; the press on seatChoice2 moves
    // that one hunter over. Pointwise hands the matcher pairs of the actual seat and the expected
    // user, in that order.
    EXPECT_THAT(StartGame().Players,
                Pointwise(Truly([](const auto& pair) { return std::get<0>(pair).InputUser == std::get<1>(pair); }),
                          {users[0], users[0], users[1], users[0], users[1]}));
}

TEST_F(Menus, ADevelopmentBuildListsLooseSavesAndCyclesDifficulties)
{
    // Set before the menu opens. In a public build a save lying outside the slots is not listed at
    // all, as the test of the newest saves shows with "6.cvk".
    App::Application::Current().IsDebugBuild = true;
    Store("loose.cvk", Game("Loose").ToJson());
    Open();
    Press({"Play", "How to Play"});
    Inspect("rules");
    Press({"Take a Side"});
    EXPECT_THAT(screen.Texts(), IsSupersetOf({"Loose", "Examine"}));

    Press({"New Game", "seatChoice0", "seatChoice4", "seatChoice4", "seatChoice4"});
    const GameConfig config = StartGame();
    // One press brings a seat to difficulty 1, while three presses on Morvane's seat come round to
    // 0 again.
    EXPECT_EQ(config.Players[0].AIDifficultyIndex, 1);
    EXPECT_EQ(config.Players[MorvaneSeat].AIDifficultyIndex, 0);
}

TEST_F(Menus, APublicBuildStartsEachGameWithoutTheDebugSwitchesOfTheLastOne)
{
    EXPECT_FALSE(StartAfterOneWithMorvaneInSight().DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
}

TEST_F(Menus, ADevelopmentBuildKeepsTheDebugSwitchesOfTheLastGame)
{
    App::Application::Current().IsDebugBuild = true;
    EXPECT_TRUE(StartAfterOneWithMorvaneInSight().DebugConfig.PlayerDebug.MorvaneAlwaysVisible());
}

TEST_F(Menus, TheLastSetUpComesBackUnlessItCannotBePlayed)
{
    GameConfig last = GameConfig::DefaultConfig();
    GameConfig noSuchDifficulty = last;
    noSuchDifficulty.Players[MorvaneSeat].AIDifficultyIndex = 9;
    // The button tells which set-up was used. The default config has people in it and offers to
    // begin the hunt; where the stored text breaks off, or names a difficulty that does not exist,
    // the set-up falls back to the computer in each seat and offers to watch.
    const std::pair<std::string, const char*> cases[]{{WriteJson(last), "Begin the Hunt"},
                                                      {"{\"Players\": [", "Watch the Computer"},
                                                      {WriteJson(noSuchDifficulty), "Watch the Computer"}};

    for (const auto& [stored, button] : cases)
    {
        prefs.SetString("lastgameconfig", stored);
        // A new menu is made for each case and destroyed at its end, so that none carries over the
        // set-up that the one before it had read.
        auto& menu = screen.Show("MainMenuScene { anchors.fill: parent }");
        Press({"Play", "Local Game"});
        EXPECT_TRUE(screen.Shows(button)) << stored;
        Engine::Destroy(&menu);
    }
}

TEST_F(Menus, ListsTheNewestReadableSaveOfEachGameAndResumesItInItsSlot)
{
    Open();
    PersistentGameState online = Game("Played online");
    online.Config.GameType = GameConfig::eGameType::Network;
    QBuffer jpeg;
    // A small picture of the real screen serves as the thumbnail, so the list has a valid JPEG to
    // decode.
    screen.Grab().scaledToWidth(400).save(&jpeg, "JPEG", 10);
    online.Thumbnail.assign(jpeg.data().begin(), jpeg.data().end());
    PersistentGameState finished = Game("Finished");
    finished.ActionLog.Enqueue(std::make_shared<GameOverMarker>());

    Store("0/1.cvk", Game("<b>Oldest</b>").ToJson());
    Store("1/2.cvk", finished.ToJson());
    Store("3/3.cvk", Game("Before the crash").ToJson());
    Store("3/4.cvk", online.ToJson());
    Store("3/5.cvk", "{");
    // None of these is a slot: a file in the root, a 9 beyond the last slot 8, a word, negative
    // numbers, and numbers with leading zeros. Reading "00" or "007" as a number would mix those
    // folders up with slots 0 and 7.
    for (const char* outside : {"6.cvk", "9/7.cvk", "soak/8.cvk", "-1/9.cvk", "-0/10.cvk", "00/11.cvk", "007/12.cvk"})
        Store(outside, Game("Outside").ToJson());

    const Tests::LogCapture log;
    Press({"Play", "Local Game"});
    for (const char* ignored : {"\"-1/\"", "\"-0/\"", "\"00/\"", "\"007/\"", "\"soak/\""})
        EXPECT_TRUE(log.Contains(ignored)) << ignored;
    EXPECT_THAT(screen.Texts(), AllOf(IsSupersetOf({"Played online", "<b>Oldest</b>"}),
                                      Each(Not(AnyOf("Finished", "Before the crash", "Outside")))));
    // Slot 0 holds a game in progress, but the one in slot 1 is finished and so does not hold its
    // slot. A new game would therefore start in 1.
    EXPECT_EQ(handOver.CurrentSlot, "1");

    Press({"save0"});
    Inspect("load");
    screen.Click("Resume");
    EXPECT_EQ(handOver.CurrentSlot, "3");
    // The newest file, 5.cvk, cannot be read, so the one before it is resumed. It was played
    // online but goes on as a local game. The older 3/3.cvk has been cleared away, while the
    // unreadable file is left on the disk.
    EXPECT_EQ(handOver.TakeCurrentSlotPreviousSave().value().Name(), "4.cvk");
    EXPECT_EQ(handOver.TakeLoadedPersistentState().value().Config.GameType, GameConfig::eGameType::Local);
    EXPECT_THAT(Files(), AllOf(IsSupersetOf({"3/4.cvk", "3/5.cvk"}), Not(Contains("3/3.cvk"))));
}

/// The newest save shows at once and the rest are still being read: a removal or a resume waits for them, and no
/// click meanwhile changes which game it acts on or does it twice.
TEST_F(Menus, WhatIsPressedWhileTheSavesAreReadIsDoneOnceAndForTheGameChosen)
{
    for (int slot = 0; slot < 3; ++slot)
        Store(fmt::format("{0}/{0}.cvk", slot), Game(fmt::format("Game {}", slot), slot).ToJson());
    Open();
    {
        HeldReading held(saves);
        // Lets frames pass while a read is still held. Otherwise the screen would wait for
        // background work that only this test can release.
        screen.AwaitBackgroundWork(false);
        Press({"Play", "Local Game"});
        EXPECT_THAT(screen.Texts(), AllOf(Contains("Game 2"), Not(Contains("Game 0"))));
        // A second press, and a click that would let go of the choice.
        Press({"save0", "Remove", "Remove", "save0"});
        held.LetGo();
        screen.AwaitBackgroundWork(true);
        screen.Advance(0.5);
    }
    // Just one file is gone, though Remove was pressed twice. A removal carried out a second time,
    // or on the row that moved up, would have cost Game 1 as well.
    EXPECT_THAT(Files(), ElementsAre("0/0.cvk", "1/1.cvk"));
    EXPECT_THAT(screen.Texts(), AllOf(IsSupersetOf({"Game 1", "Game 0"}), Not(Contains("Game 2"))));
    EXPECT_EQ(handOver.CurrentSlot, "2");

    HeldReading held(saves);
    screen.AwaitBackgroundWork(false);
    Press({"Back", "Local Game", "save0"});
    // The resume is asked for but must wait for the reading, so nothing has been handed over yet.
    // The click on the same row afterwards must not drop the choice, which is Game 1 now that Game
    // 2 is gone.
    screen.Click("Resume");
    screen.Click("save0");
    EXPECT_FALSE(handOver.TakeLoadedPersistentState());
    held.LetGo();
    screen.AwaitBackgroundWork(true);
    screen.Step();
    EXPECT_EQ(handOver.TakeLoadedPersistentState().value().Config.GameID, "Game 1");
}

/// The dialog opens on the newest game in progress, there to be chosen at once, even when the newest saves are of a
/// finished game or cannot be read and the rest are slow to come.
TEST_F(Menus, TheLoadDialogOpensOnTheNewestGameInProgressWhateverSavesComeBefore)
{
    PersistentGameState finished = Game("Finished", 2);
    finished.ActionLog.Enqueue(std::make_shared<GameOverMarker>());
    Store("0/1.cvk", Game("Older").ToJson());
    Store("2/2.cvk", Game("In progress", 3).ToJson());
    Store("1/3.cvk", finished.ToJson());
    Store("1/4.cvk", "{");
    Open();
    // From the newest back, the dialog meets an unreadable file, then a finished game, then "In
    // progress", and last "Older". All but the first take 300 milliseconds, so a dialog that
    // opened too early would have nothing to choose, and one that waited for them all would show
    // "Older" too.
    LoadDialog::ReadSave = [this](const App::SaveFileInfo& file) {
        if (file.Name() != "4.cvk")
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return saves.LoadGame(saves.GetSlot(file) + file.Name(), saves.LocalSavesDataPath());
    };
    const ScopeExit readingAsUsual([] { LoadDialog::ReadSave = {}; });
    screen.AwaitBackgroundWork(false);
    Press({"Play"});
    screen.Click("Local Game");
    screen.RunUntil([this] {
        const auto open = screen.Stage().Window().contentItem()->findChildren<LoadDialog*>();
        return std::ranges::any_of(open, &LoadDialog::IsEnabled);
    });
    EXPECT_THAT(screen.Texts(), AllOf(Contains("In progress"), Contains("Choose a game to resume, or begin a new one."),
                                      Not(Contains("Older"))));
    // The remaining read still goes through the hook, which uses the fixture, so it has to end
    // before the hook is cleared on leaving the test.
    screen.AwaitBackgroundWork(true);
    screen.Step();
}

TEST_F(Menus, RenamingNeverCostsTheOnlyCopyAndRemovingFreesTheSlot)
{
    const auto rename = [this] {
        Press({"Rename"});
        // Selects the old name so that the typed one replaces it rather than being added to its
        // end.
        screen.Press(Qt::Key_A, Qt::ControlModifier);
        screen.Type("Sunday");
    };
    Store("0/1.cvk", Game("First").ToJson());
    Open();
    Press({"Play", "Local Game", "save0"});

    int failures = 0;
    const Subscription counting = saves.SaveFailed.Subscribe([&] { ++failures; });
    rename();
    Inspect("rename");
    {
        // The disk is full only for this one confirmation. The failure is reported once, and the
        // old file must still be there, so it may be deleted only after the new one has been
        // written.
        const FullDisk full;
        Press({"Confirm"});
    }
    EXPECT_EQ(failures, 1);
    EXPECT_THAT(Files(), ElementsAre("0/1.cvk"));

    rename();
    Press({"Confirm"});
    EXPECT_THAT(screen.Texts(), Contains("Sunday"));
    // The renamed game is in a new file in the same slot, and the old file is gone. The slot stays
    // taken until the removal below, after which the first free slot is 0 again.
    EXPECT_THAT(Files(), ElementsAre(MatchesRegex("0/.*#0.cvk")));
    EXPECT_EQ(handOver.CurrentSlot, "1");

    Press({"save0", "Remove"});
    EXPECT_THAT(Files(), IsEmpty());
    EXPECT_EQ(handOver.CurrentSlot, "0");
}

TEST_F(Menus, AGameIsNamedByTheMinuteItWasSetUpInThePlayersOwnFormUnlessHeNamedIt)
{
    Store("0/1.cvk", Game("2026/03/05 14:07:09.123").ToJson());
    Store("1/2.cvk", Game("2026/11/23 09:41:58.004").ToJson());
    Store("2/3.cvk", Game("2026/13/45 99:99:99.999").ToJson());
    Store("3/4.cvk", Game("Sunday, 14:07").ToJson());
    Open();
    Press({"Play", "Local Game"});
    // The day as the player's locale writes it, then the hour and minute, and not the seconds.
    const auto shown = [](int month, int day, const char* minute, const char* second) {
        // The date is formatted with the system's locale, as the menu does it, so the test holds
        // on any machine. The hour is left out of the check, since a locale may write 14 as 2.
        const std::string date =
            QLocale::system().toString(QDate(2026, month, day), QLocale::ShortFormat).toStdString();
        return AllOf(StartsWith(date), HasSubstr(minute), Not(HasSubstr(second)));
    };
    EXPECT_THAT(screen.Texts(), AllOf(Contains(shown(3, 5, ":07", ":09")), Contains(shown(11, 23, ":41", ":58")),
                                      IsSupersetOf({"Sunday, 14:07", "2026/13/45 99:99:99.999"}),
                                      Each(Not(AnyOf("2026/03/05 14:07:09.123", "2026/11/23 09:41:58.004")))));
    Inspect("names");

    // Renaming starts from the name as shown, and taking it unchanged keeps the game as it was.
    Press({"save3", "Rename"});
    EXPECT_THAT(screen.Texts(), AllOf(Contains(shown(3, 5, ":07", ":09")), Not(Contains("2026/03/05 14:07:09.123"))));
    Inspect("rename_shown_name");
    Press({"Confirm"});
    EXPECT_THAT(Files(), Contains("0/1.cvk"));
}

/// Two games set up in the same minute are told apart by their seconds; the others keep to the minute, and a game alone
/// in its minute again goes back to it.
TEST_F(Menus, GamesSetUpInTheSameMinuteAreToldApartByTheirSeconds)
{
    const std::string date = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat).toStdString();
    Store("0/1.cvk", Game("2026/03/05 14:07:09.123", 1).ToJson());
    Store("1/2.cvk", Game("2026/03/05 14:07:41.500", 2).ToJson());
    Store("2/3.cvk", Game("2026/03/05 14:08:41.500", 3).ToJson());
    Open();
    Press({"Play", "Local Game"});
    const auto seconds = [&](const char* second) {
        return AllOf(StartsWith(date), HasSubstr(":07"), HasSubstr(second));
    };
    // The third game shares the seconds 41 with the second but not the minute, so it is shown
    // without them.
    EXPECT_THAT(screen.Texts(), AllOf(Contains(seconds(":09")), Contains(seconds(":41")),
                                      Contains(AllOf(StartsWith(date), HasSubstr(":08"), Not(HasSubstr(":41"))))));
    Inspect("names_same_minute");

    // Renaming starts from the name with its seconds, and taking it unchanged keeps the game as it was.
    Press({"save2", "Rename"});
    EXPECT_THAT(screen.Texts(), Contains(seconds(":09")));
    Press({"Confirm"});
    EXPECT_THAT(Files(), ElementsAre("0/1.cvk", "1/2.cvk", "2/3.cvk"));

    // The row save1 is 1/2.cvk, the game with the seconds 41. With it gone the other game of 14:07
    // is alone in its minute and drops its ":09".
    Press({"save1", "Remove"});
    EXPECT_THAT(screen.Texts(),
                AllOf(Each(Not(HasSubstr(":09"))), Contains(AllOf(StartsWith(date), HasSubstr(":07")))));
}

/// Games set up in the same second are numbered in the order they were set up, whatever the order of their saves; the
/// rename field opens on the name with its number, and the files keep the moment as it was.
TEST_F(Menus, GamesSetUpInTheSameSecondAreNumberedInTheOrderTheyWereSetUp)
{
    const std::string date = QLocale::system().toString(QDate(2026, 3, 5), QLocale::ShortFormat).toStdString();
    Store("0/1.cvk", Game("2026/03/05 14:07:09.123", 1).ToJson());
    Store("1/2.cvk", Game("2026/03/05 14:07:09.870", 2).ToJson());
    Store("2/3.cvk", Game("2026/03/05 14:07:09.456", 3).ToJson());
    Open();
    Press({"Play", "Local Game"});
    std::vector<std::string> titles;
    std::ranges::copy_if(screen.Texts(), std::back_inserter(titles),
                         [&](const std::string& text) { return text.starts_with(date); });
    // The newest save first.
    ASSERT_THAT(titles, ElementsAre(EndsWith(" (2)"), EndsWith(" (3)"), AllOf(HasSubstr(":09"), Not(HasSubstr("(")))));
    // Takes off the four characters of " (2)"; what is left must be the very name of the first
    // game.
    EXPECT_EQ(titles[0].substr(0, titles[0].size() - 4), titles[2]);
    Inspect("names_same_second");

    Press({"save1", "Rename"});
    EXPECT_EQ(screen.Find<LoadDialog>().inputDialog()->input()->text().toStdString(), titles[1]);
    Press({"Confirm"});
    EXPECT_THAT(Files(), ElementsAre("0/1.cvk", "1/2.cvk", "2/3.cvk"));
}

/// A long name takes a second line in its row rather than losing its end, as wide as the window may be. One too long
/// even for two lines is cut short there, and the note over its slot holds it whole.
TEST_F(Menus, ALongNameIsShownWholeInTheList)
{
    const std::string name = "The autumn we chased her from Lisbon to the Baltic and lost the trail at Konigsberg";
    Store("0/1.cvk", Game(name).ToJson());
    Store("1/2.cvk", Game("Whitby by night", 2).ToJson());
    Open();
    Press({"Play", "Local Game"});
    EXPECT_THAT(screen.Texts(), IsSupersetOf({name, std::string("Whitby by night")}));
    Inspect("long_name");

    const std::string endless = name + " and then " + name + " and again " + name;
    Store("2/3.cvk", Game(endless, 3).ToJson());
    Press({"Back", "Local Game"});
    screen.Hover("save0");
    screen.Advance(1.5);
    // Only a text equal to the whole name counts: once for the row, where it is drawn cut short,
    // and once for the note that the pointer brings up after a while.
    EXPECT_EQ(std::ranges::count(screen.Texts(), endless), 2);
    screen.Hover("save1");
    screen.Advance(1.5);
    EXPECT_EQ(std::ranges::count(screen.Texts(), name), 1);
}

/// Under the hunters' seals, a game says that people hunt in it whichever hunter they play, not only the first.
TEST_F(Menus, ASavedGameSaysThatPeopleHuntWhicheverHunterTheyPlay)
{
    PersistentGameState game = Game("Whitby by night");
    for (PlayerConfig& seat : game.Config.Players)
        seat.Type = PlayerType::AI;
    game.Config.Players[2].Type = PlayerType::Human;
    Store("0/1.cvk", game.ToJson());
    Open();
    Press({"Play", "Local Game"});
    const std::vector<std::string> shown = screen.Texts();
    const auto named = std::ranges::find(shown, "Whitby by night");
    // The two texts after the name are read next, so the name has to be there. They are the labels
    // for the hunters and for Morvane, in that order.
    ASSERT_NE(named, shown.end());
    EXPECT_THAT(std::vector(named + 1, std::min(named + 3, shown.end())), ElementsAre("Player", "Computer"));
}

TEST_F(Menus, WithNineGamesANewOneIsUnsavedAndThePlayerIsAskedFirst)
{
    // Fills slots 0 to 8, all there are. An empty CurrentSlot at the end means that the game is
    // not saved.
    for (int slot = 0; slot < 9; ++slot)
        Store(fmt::format("{0}/{0}.cvk", slot), Game(fmt::format("2031/05/1{} 21:04:09.532", slot)).ToJson());
    Open();
    Press({"Play", "Local Game", "New Game"});
    Inspect("load_full");
    Press({"No"});
    ASSERT_TRUE(screen.Shows("Saved Games"));
    Press({"New Game", "Yes"});
    screen.Advance(0.4);
    StartGame();
    EXPECT_EQ(handOver.CurrentSlot, "");
}

TEST_F(Menus, TheConfirmationsAndTheirMasterSwitchFollowEachOther)
{
    Open();
    Press({"Settings"});
    Inspect("settings");
    EXPECT_FALSE(screen.Shows("Report a Problem") || screen.Shows("Website"));

    Press({"Confirmations", "confirmActions"});
    // The defaults are the opposite of what is expected, here and below, so a setting that was not
    // written at all would fail the check too.
    EXPECT_FALSE(prefs.GetBool("ConfirmActions", true) || prefs.GetBool("ConfirmTrade", true));
    Press({"ConfirmRest"});
    Inspect("settings_confirmations");
    EXPECT_TRUE(prefs.GetBool("ConfirmActions", false) && prefs.GetBool("ConfirmRest", false));
    EXPECT_FALSE(prefs.GetBool("ConfirmTrade", true));
    // ConfirmRest was the only confirmation still on, so turning it off takes the master switch
    // with it.
    Press({"ConfirmRest"});
    EXPECT_FALSE(prefs.GetBool("ConfirmActions", true));
}

TEST_F(Menus, AMapLabelSettingOutOfRangeIsForgottenAndAChangeReachesTheMap)
{
    int updates = 0;
    const Subscription counting = Gameplay::UIEvents::NodeUISettingsUpdated.Subscribe([&] { ++updates; });
    // The button for reporting a problem depends on this address; the test above, which sets none,
    // expects no such button.
    App::ZelvoTechGlobalSettings::Inst().Publisher.SupportEmail = "help@example.org";
    prefs.SetInt("SeaNames", 7);
    Open();
    Press({"Settings", "The Table"});
    Inspect("settings_table");
    EXPECT_TRUE(screen.Shows("Always") && screen.Shows("Report a Problem"));

    Press({"Sea names", "CameraSetting"});
    // The stored 7 matches no choice, so the setting shows its default, "Always", and one press
    // goes on from there to 0. The map hears of a single change: neither forgetting the 7 nor the
    // camera setting counts as one.
    EXPECT_EQ(prefs.GetInt("SeaNames", -1), 0);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(prefs.GetBool("CameraSetting", false));
}

TEST_F(Menus, AMailKeepsWhatItIsGivenInsideItsBody)
{
    const QUrl link = Email{"help@example.org", "support_subject", {"support_line_what"}}.Link({"a&b=c", "d+e"}, texts);
    EXPECT_EQ(link.path(), "help@example.org");
    // Unescaped, the "&" would end the body after "a" and turn the rest into another field of the
    // link. The given lines come first, one below the other, then an empty line and the translated
    // question.
    EXPECT_EQ(QUrlQuery(link).queryItemValue("body", QUrl::FullyDecoded), "a&b=c\nd+e\n\nWhat happened?");
}

TEST_F(Menus, EveryCardCanBeFoundInTheLibrary)
{
    Open();
    Press({"Card Library"});
    auto& carousel = screen.Find<Gameplay::DraggableCardCarousel>("dragged");
    std::vector<const CardData*> shown;
    for (const char* deck : {"Characters", "Events", "Locations", "Encounters", "Combat", "Items", "Powers"})
    {
        Press({deck});
        Inspect(QString("library_") + deck);
        std::ranges::transform(carousel.Cards(), std::back_inserter(shown), &ICard::BaseData);
    }
    // The carousel still shows the last deck, the powers, of which there are five.
    EXPECT_EQ(carousel.Cards().size(), 5);

    Press({"In the Box", "Morvane's Arsenal", "The Five Powers", "Railway Tickets"});
    Inspect("library_packs");
    for (const CardData* card : content.All<CardData>())
    {
        // Railway tickets are in no deck and are looked for by name among the packs. Each other
        // card must have turned up exactly once, so one missing from the decks fails here just as
        // one listed in two does.
        if (dynamic_cast<const RailTicketData*>(card))
            EXPECT_TRUE(screen.Shows(Engine::ToQString(texts.GetText(card->GetNameKey()))));
        else
            EXPECT_THAT(shown, Contains(card).Times(1)) << card->Name;
    }
}

TEST_F(Menus, TheLibraryCountsCopiesAndNarrowsByName)
{
    Open();
    Press({"Card Library", "Items", "search"});
    EXPECT_TRUE(screen.Shows("Cards in the deck"));
    screen.Type("GARL");
    // The search ignores case. Its five finds count copies, three of them of the card in view, and
    // so the carousel of single copies further down holds five as well.
    EXPECT_TRUE(screen.Shows("Copies of this card: 3") && screen.Shows("Cards found: 5"));
    // Adds to what was typed, making "GARLx", which matches nothing; the count is then left out
    // rather than shown as 0.
    screen.Type("x");
    EXPECT_TRUE(screen.Shows("No card of this deck"));
    EXPECT_FALSE(screen.Shows("Cards found"));

    Press({"Every Copy", "search"});
    screen.Type("garl");
    screen.Advance(0.5);
    Inspect("library_copies");
    EXPECT_EQ(screen.Find<Gameplay::CardCarousel>("stepped").count(), 5);
}

TEST_F(Menus, TheLeaderboardBadgesFourHuntsAndItsCogsTurnWithTheList)
{
    for (const char* ordinal : {"1st", "10th", "11th", "21st", "22nd", "103rd", "112th"})
        EXPECT_EQ(Ordinal(std::stoi(ordinal)), ordinal);

    Open();
    Press({"Leaderboard", "up"});
    Inspect("leaderboard");
    EXPECT_THAT(screen.Texts(), AllOf(Contains("4th"), Not(Contains("5th"))));
    for (int press = 0; press < 12; ++press)
        screen.Click("down");
    EXPECT_NEAR(screen.Find<LeaderboardDialog>().cogRotation(), 800, 1);
}

TEST_F(Menus, TheResultsShowTheGamesFiguresLeaveTheRoomAndLeadToTheCreditsOnlyOnce)
{
    EndGame(true, {{"HuntersTicketsReserved", 7}, {"BiteCount", 2}, {"TotalDamageDealt", 19}, {"HuntersVictories", 1}});
    Open("ResultsScene");
    Inspect("results_hunters");
    // Two bites were counted, yet they are not shown, since that figure belongs to Morvane's
    // results and the hunters won.
    EXPECT_THAT(screen.Texts(), AllOf(IsSupersetOf({"The Hunters Prevail", "Tickets reserved", "7", "19"}),
                                      Not(Contains("Bites given"))));
    Press({"previousPage"});
    EXPECT_TRUE(screen.Shows("All Your Games"));
    Press({"nextPage", "nextPage"});
    Inspect("results_page");

    Press({"Continue"});
    AwaitScene("CreditsScene");
    Inspect("credits");
    Press({"Main Menu"});
    AwaitScene("MainMenuScene");

    FakeRoom room;
    // The room is on this test's stack. Continuing from the results makes the service leave it,
    // which clears the pointer again before the room is gone.
    online.Joined = &room;
    EndGame(false, {});
    Open("ResultsScene");
    Inspect("results_morvane");
    EXPECT_THAT(screen.Texts(), AllOf(Contains("Bites given"), Not(Contains("Tickets reserved"))));
    screen.Click("Continue");
    // The credits have been seen once in this test, so this time neither they nor the results may
    // be left after a second.
    screen.Advance(1);
    EXPECT_FALSE(screen.Stage().Scenes().Find("CreditsScene") || screen.Stage().Scenes().Find("ResultsScene"));
    EXPECT_FALSE(room.HasPlayer(FakeRoom::LocalId));
}

TEST_F(Menus, TooFewSuitableStatisticsLeaveSlotsEmpty)
{
    EndGame(false, {{"HuntersTicketsReserved", 7}});
    const auto& highlights = screen.Show<ResultsFocusedStatSwitch>(R"(ResultsFocusedStatSwitch { focusedStatPool: [
        FocusedStat { statKey: "HuntersTicketsReserved"; icon: "bat"; statType: FocusedStat.Hunter },
        FocusedStat { statKey: "CombatCount"; icon: "bat" } ] })");
    EXPECT_EQ(highlights.chosen().size(), 1);
}

TEST_F(Menus, ADeveloperCutsALogAndPlaysOnFromThereUnsaved)
{
    PersistentGameState game = Game("A puzzle");
    // Ten passes, with the seats taking turns by the remainder, so entry 7 belongs to seat 2 if
    // there are five seats.
    for (int entry = 0; entry < 10; ++entry)
        game.ActionLog.Enqueue(std::make_shared<PassAction>(entry % SeatCount));
    handOver.PushLoadedFile(game.ToJson());
    Open("LoadGameScene");
    Press({"entry5", "entry5", "entry7", "morvaneSide"});
    Inspect("load_game_root");
    screen.Click("Fast-Forward");

    const PersistentGameState cut = handOver.TakeLoadedPersistentState().value();
    // The second press on entry5 undoes the first, and entry7 then sets the cut. Entries 0 to 6
    // stay, seven in all. The empty slot below keeps the game played on from here out of the
    // saves.
    EXPECT_EQ(cut.ActionLog.Size(), 7);
    EXPECT_EQ(cut.Config.Players[MorvaneSeat].Type, PlayerType::Human);
    EXPECT_TRUE(handOver.LoadFast);
    EXPECT_EQ(handOver.CurrentSlot, "");
}
}
}
