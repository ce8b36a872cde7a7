#include "dialogs/basic/net_wait_dialog.h"
#include "engine/objects/objects.h"
#include "fault_proxy.h"
#include "local_player/scene/game_launcher.h"
#include "local_player/scene/game_scene.h"
#include "local_player/tutorial/interactive_guide.h"
#include "online/chat/chat_transcript.h"
#include "online/chat/chat_window.h"
#include "online/chat/game_room_chat.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "support/game_table.h"
#include "support/log_capture.h"
#include "support/online_menus.h"
#include "support/screen/virtual_pad.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

#include <functional>

namespace Crovask::Tests
{
namespace
{
using namespace Online;

class OnlineLaunch final : public Gameplay::IGameLauncher
{
public:
    Gameplay::GameLaunch TakeGame() override { return std::move(Next); }
    void LeaveGame(Core::GameEvents::ExitMode mode) override { LeftBy = mode; }
    void ReloadGame(const std::filesystem::path&) override {}
    void StartLesson(const std::string&) override {}

    Gameplay::GameLaunch Next;
    std::optional<Core::GameEvents::ExitMode> LeftBy;
};

/// An online game on the game screen, in a room of a server of the test's whose game has begun.
class GameOnTheScreen
{
public:
    GameOnTheScreen()
    {
        AddGameViewServices(screen);
        services.Make<GameRoomChat, Gameplay::IRoomChat>(online);
        services.Provide<Gameplay::IGameLauncher>(launcher);
        online.Initialize();
        ChatTranscript::ClearChatHistory();
        online.Connect("Ines", online.OnlineVersion());
        screen.RunUntil([&] { return online.Status() == OnlineStatus::Online; });
        online.CreateOrJoinPublicRoom("Night_Watch");
        screen.RunUntil([&] { return online.Room() != nullptr; });
    }

    ~GameOnTheScreen() { ChatTranscript::ClearChatHistory(); }

    /// Starts the game: Ines plays Morvane, the computer the hunters, but for those that `seats` give to others.
    /// `beforeTheScene` runs once the room's game has begun, before the game scene loads.
    void Start(std::map<int, std::pair<std::string, std::string>> seats = {},
               const std::function<void()>& beforeTheScene = {})
    {
        online.Room()->StartGame();
        if (beforeTheScene)
            beforeTheScene();
        Core::GameConfig config;
        config.Seed = 5;
        config.GameType = Core::GameConfig::eGameType::Network;
        for (int seat = 0; seat < Core::SeatCount; ++seat)
            config.Players[seat] = {.Type = Core::PlayerType::AI, .PlayerName = "Computer"};
        for (const auto& [seat, member] : seats)
            config.Players[seat] = {
                .Type = Core::PlayerType::Human, .PlayerName = member.first, .OnlineID = member.second};
        config.Players[Core::MorvaneSeat] = {.Type = Core::PlayerType::Human,
                                             .PlayerName = "Ines",
                                             .IsLoggedInPlayer = true,
                                             .OnlineID = online.UserId()};
        launcher.Next = {config, {.Room = &online.GameRoom()}};
        screen.Load(Gameplay::GameScene::SceneName);
        screen.RunUntil([&] { return Bar() && Bar()->Monitor(); });
    }

    /// Stops the server, and waits for the bar to say so in full.
    NotificationBar& StopTheServer()
    {
        server.Stop();
        NotificationBar& bar = *Bar();
        screen.AwaitServer([&] { return bar.message().contains("shut down") && bar.alpha() >= 1; });
        return bar;
    }

    NotificationBar* Bar() const
    {
        const std::vector<NotificationBar*> found = Engine::FindAllBelow<NotificationBar>(&screen.Stage().Root());
        return found.empty() ? nullptr : found.front();
    }

    TempFolder serverData;
    ServerProcess server{serverData.Path()};
    Screen screen;
    Engine::Services& services = screen.Services();
    CvkRelayNetService& online = services.Make<CvkRelayNetService, INetService>([this] { return server.Address(); });
    OnlineLaunch launcher;
    Subscription ticking = screen.Stage().Ticked.Subscribe([this] { online.Tick(); });
};

/// Van Ostrevan at Ines's table, from a client of his own: in the room before the game starts.
struct SecondPlayer
{
    explicit SecondPlayer(GameOnTheScreen& table) : game(table)
    {
        online.Connect("Van Ostrevan", online.OnlineVersion());
        game.screen.RunUntil([&] { return online.Status() == OnlineStatus::Online; });
        online.CreateOrJoinPublicRoom("Night_Watch");
        game.screen.RunUntil([&] { return online.Client().InRoom(); });
    }

    GameOnTheScreen& game;
    CvkRelayNetService online{[this] { return game.server.Address(); }};
    Subscription ticking = game.screen.Stage().Ticked.Subscribe([this] { online.Tick(); });
};

/// How long a room keeps the seat of a member whose line went, for one test; the settings are the defaults again after.
class MemberTimeToLive
{
public:
    explicit MemberTimeToLive(int milliseconds)
    {
        NetworkingSettings settings = NetworkingSettings::Inst();
        settings.NetPlayerTTL = milliseconds;
        NetworkingSettings::Set(settings);
    }
    ~MemberTimeToLive() { NetworkingSettings::Set({}); }
    MemberTimeToLive(const MemberTimeToLive&) = delete;
    MemberTimeToLive& operator=(const MemberTimeToLive&) = delete;
};

TEST(OnlineGameScreen, AServerThatStopsEndsTheGameAtOnceWithANoticeWhoseClickLeavesIt)
{
    GameOnTheScreen game;
    game.Start();
    // He plays with a pad, and presses twice: the second press comes as the notice comes up, and was meant for the
    // game beneath.
    VirtualPad pad(game.screen);
    pad.Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    NotificationBar& bar = game.StopTheServer();
    pad.Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(bar.closeVisible()) << "it stays until it is read";
    EXPECT_TRUE(game.screen.Shows("Back to the title")) << "its button says where closing it leads";
    InspectOnlineScreen(game.screen, "game_server_stopped");
    game.screen.Advance(3.0);
    EXPECT_TRUE(bar.message().contains("shut down")) << "nothing pushes it off";
    EXPECT_FALSE(game.launcher.LeftBy);

    game.screen.Click("closeNotice");
    game.screen.RunUntil([&] { return game.launcher.LeftBy.has_value(); });
    EXPECT_EQ(*game.launcher.LeftBy, Core::GameEvents::ExitMode::Quit) << "back to the title";
}

TEST(OnlineGameScreen, AGuidesNoteThatComesUpUnderTheFinalNoticeLeavesItInSightAndItsButtonInReach)
{
    GameOnTheScreen game;
    game.Start();
    game.StopTheServer();
    auto& guide = game.screen.Find<Gameplay::InteractiveGuide>();
    guide.PlayGuidePlayable(Gameplay::GuideName::MoveAction);
    game.screen.Advance(0.5);
    ASSERT_TRUE(guide.shown());

    // The notice, a scope of a higher rank, is drawn after the note: its band is painted over it, and takes the press.
    const std::vector<std::string> texts = game.screen.Texts();
    const auto note = std::ranges::find(texts, guide.text().toStdString());
    const auto notice = std::ranges::find(texts, "Back to the title");
    ASSERT_NE(note, texts.end());
    ASSERT_NE(notice, texts.end());
    EXPECT_LT(note, notice);
    InspectOnlineScreen(game.screen, "game_server_stopped_over_a_guide");
    game.screen.Click("closeNotice");
    game.screen.RunUntil([&] { return game.launcher.LeftBy.has_value(); });
    EXPECT_EQ(*game.launcher.LeftBy, Core::GameEvents::ExitMode::Quit);
}

TEST(OnlineGameScreen, TheFinalNoticeOverThePauseLeavesItDimmedUnlitAndClearOfTheBand)
{
    GameOnTheScreen game;
    game.Start();
    game.screen.Click("pauseButton");
    game.screen.Advance(1.0);
    auto& resume = game.screen.Find<Engine::Selectable>("resume");
    const auto shade = [&] {
        const QPointF middle = resume.mapToScene(QPointF(resume.width() / 2, resume.height() / 4));
        return game.screen.Grab().pixelColor(middle.toPoint()).lightness();
    };
    game.screen.Hover(&resume);
    game.screen.Step();
    ASSERT_TRUE(resume.property("lit").toBool());
    const int lit = shade();

    NotificationBar& bar = game.StopTheServer();
    game.screen.Advance(1.0);
    EXPECT_FALSE(resume.property("lit").toBool()) << "the pointer that rests on it no longer lights it";
    EXPECT_LT(shade(), lit * 3 / 4) << "what cannot be pressed beneath the notice is dimmed";
    const QQuickItem* pause = resume.parentItem();
    while (pause->objectName() != "dialogBody")
        pause = pause->parentItem();
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
    {
        game.screen.Resize(size);
        game.screen.Step();
        const QRectF band = bar.mapRectToScene(bar.boundingRect());
        EXPECT_LT(band.bottom(), pause->mapRectToScene(pause->boundingRect()).top()) << size.width();
    }
    InspectOnlineScreen(game.screen, "game_server_stopped_over_the_pause");
}

TEST(OnlineGameScreen, TheServersFinalNoticeLeavesNothingBeneathItThatSaysTheGameGoesOn)
{
    GameOnTheScreen game;
    game.Start();
    auto& waiting = game.screen.Find<Gameplay::NetWaitDialog>();
    // As the game would for another machine's Morvane; this seat answers nothing that would end the wait.
    const auto waitForMorvane = [&] {
        const Core::Player& morvane = game.screen.Find<Gameplay::GameScene>().Runner()->State().MorvanePlayer();
        waiting.StartWaitingFor(Core::MorvaneSeat, morvane);
        game.screen.Advance(1.0);
    };
    waitForMorvane();
    ASSERT_TRUE(game.screen.Shows("Waiting for Ines"));

    game.StopTheServer();
    game.screen.Advance(1.0);
    EXPECT_FALSE(game.screen.Shows("Waiting for"));
    waitForMorvane();
    EXPECT_FALSE(game.screen.Shows("Waiting for")) << "the game, still asking, waits for nobody now";
    EXPECT_TRUE(game.screen.Shows("The hunt is over"));
    EXPECT_FALSE(game.screen.Shows("chooses where to start"));
    InspectOnlineScreen(game.screen, "game_server_stopped_nobody_awaited");
}

TEST(OnlineGameScreen, ALineAlreadyDownAsTheGameSceneStartsIsWonBackOrSaidToBeLost)
{
    // Between the room's set-up and the game scene nobody watches the line: whatever happened to it then is taken
    // up by the game's watch as it starts.
    struct Case
    {
        const char* Name;
        bool ServerStops;
    };
    for (const Case& test : {Case{"a line that broke", false}, Case{"a room that the server closed", true}})
    {
        SCOPED_TRACE(test.Name);
        const MemberTimeToLive timeToLive(4000);
        GameOnTheScreen game;
        game.Start({}, [&] {
            if (test.ServerStops)
                game.server.Stop();
            else
                game.online.Client().Abort();
            game.screen.AwaitServer(
                [&] { return game.online.Status() == OnlineStatus::Offline && !game.online.Client().InRoom(); });
        });
        NotificationBar& bar = *game.Bar();
        if (test.ServerStops)
        {
            // Told at once, not after the window.
            game.screen.RunUntil([&] { return bar.message().contains("shut down") && bar.alpha() >= 1; });
            EXPECT_TRUE(game.screen.Shows("Back to the title"));
            game.screen.Advance(0.5);
            game.screen.Click("closeNotice");
            game.screen.RunUntil([&] { return game.launcher.LeftBy.has_value(); });
        }
        else
        {
            game.screen.AwaitServer([&] { return game.online.Client().InRoom() && !bar.IsShowing(); });
            EXPECT_FALSE(game.launcher.LeftBy) << "the game goes on";
        }
    }
}

TEST(OnlineGameScreen, APlayerWhoseLineDropsIsNamedAndTheSeatListShowsTheComputerOnceItHasHisSeat)
{
    const MemberTimeToLive timeToLive(4000);
    GameOnTheScreen game;
    SecondPlayer van(game);
    CvkRelayNetService& other = van.online;
    // He holds two seats, and every notice speaks of both.
    game.Start({{1, {"Van Ostrevan", other.UserId()}}, {2, {"Van Ostrevan", other.UserId()}}});

    other.Client().Abort();
    const auto shows = [&](std::string_view text) {
        return std::ranges::any_of(game.screen.Texts(),
                                   [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
    };
    // The notice goes after a few seconds; the list of players says why his seat waits for as long as it does.
    const auto listed = [&] {
        QStringList names;
        for (const QVariant& player : game.screen.Find<ChatWindow>().players())
            names << player.toMap().value("name").toString();
        return names;
    };
    game.screen.AwaitServer([&] { return listed().contains("Van Ostrevan (line dropped)"); });
    // Said once, by the bar, with the time the room keeps his seats.
    game.screen.AwaitServer([&] { return shows("Van Ostrevan's connection is lost"); });
    game.screen.Advance(0.6);
    EXPECT_FALSE(shows("line has dropped")) << "not a second time";
    InspectOnlineScreen(game.screen, "game_line_dropped");

    game.screen.AwaitServer([&] { return shows("Van Ostrevan has left the game: the computer plays his seats now."); });
    game.screen.Advance(0.6);
    InspectOnlineScreen(game.screen, "game_computer_takes_seat");
    // The list of players, while the notice is still up: it leaves the chat's button, and the count of new lines on
    // it, in sight and in reach.
    const auto& notice = game.screen.Find("notice");
    const QRectF talk =
        Engine::StageRect(game.screen.Find("chatButton")) | Engine::StageRect(game.screen.Find("chatUnread"));
    ASSERT_TRUE(notice.isVisible());
    EXPECT_FALSE(Engine::StageRect(notice).intersects(talk));
    game.screen.Click("chatButton");
    game.screen.RunUntil([&] { return shows("Van Ostrevan (computer)"); });
    InspectOnlineScreen(game.screen, "game_seat_list");
    // Over the open chat the notice stands to its left, and hides none of the table.
    ASSERT_TRUE(notice.isVisible());
    EXPECT_FALSE(Engine::StageRect(notice).intersects(Engine::StageRect(game.screen.Find("chatFrame"))));
}

TEST(OnlineGameScreen, WhileAPlayersLineIsDownTheBarSaysTheGameWaitsForHimAndForHowLong)
{
    const MemberTimeToLive timeToLive(30000);
    GameOnTheScreen game;
    SecondPlayer van(game);
    CvkRelayNetService& other = van.online;
    // The line's clock, which the room's time-to-live runs on; the scene's falls behind it in long frames.
    Seconds lineClock{1000};
    game.online.Clock = [&] { return lineClock; };
    game.Start({{1, {"Van Ostrevan", other.UserId()}}});
    NotificationBar& bar = *game.Bar();

    other.Client().Abort();
    const auto awaited = [&] {
        return bar.awaited().contains("Van Ostrevan's connection is lost") &&
               game.screen.Find("lineAwaited").isVisible();
    };
    game.screen.AwaitServer(awaited);
    EXPECT_TRUE(bar.awaited().contains("30 s more")) << bar.awaited().toStdString();
    EXPECT_FALSE(bar.closeVisible()) << "it holds up nobody here";
    // Long after the passing notice has gone it is still said, the time counting down by the line's clock: ten seconds
    // in frames that the scene cut to a quarter of a second each.
    for (int frame = 0; frame < 10; ++frame)
    {
        lineClock += Seconds(1);
        game.screen.StepBy(Seconds(0.25));
    }
    ASSERT_TRUE(awaited());
    EXPECT_TRUE(bar.awaited().contains("20 s more")) << bar.awaited().toStdString();
    InspectOnlineScreen(game.screen, "game_line_awaited");

    other.Reconnect();
    game.screen.AwaitServer([&] { return other.Client().InRoom() && bar.awaited().isEmpty(); });
    EXPECT_FALSE(game.screen.Find("lineAwaited").isVisible());
    EXPECT_EQ(game.online.Room()->CurrentState().Find(other.UserId())->Name, "Van Ostrevan");
}

TEST(OnlineGameScreen, APlayerFromWhomTheRelayHearsNothingForSecondsIsSaidToHaveGoneQuietBeforeHeIsCut)
{
    const MemberTimeToLive timeToLive(30000);
    GameOnTheScreen game;
    SecondPlayer van(game);
    game.Start({{1, {"Van Ostrevan", van.online.UserId()}}});
    NotificationBar& bar = *game.Bar();
    const auto saysQuiet = [&] {
        return bar.awaited().contains("Nothing has come from Van Ostrevan") &&
               game.screen.Find("lineAwaited").isVisible();
    };
    game.screen.Advance(2);
    EXPECT_FALSE(saysQuiet()) << "a line that carries is not quiet";

    // His game stops saying anything, pings and all, while his connection stays open.
    van.ticking.Reset();
    game.screen.AwaitServer(saysQuiet);
    EXPECT_TRUE(game.online.Room()->IsPlayerActive(van.online.UserId())) << "the relay has not cut him";
    InspectOnlineScreen(game.screen, "game_line_quiet");

    van.ticking = game.screen.Stage().Ticked.Subscribe([&] { van.online.Tick(); });
    game.screen.AwaitServer([&] { return bar.awaited().isEmpty(); });
    EXPECT_FALSE(game.screen.Find("lineAwaited").isVisible());
}

TEST(OnlineGameScreen, AMachineWhoseGameComesUpAfterALineWentCountsTheWaitFromWhenItHeardAndNotFromTheFull)
{
    const MemberTimeToLive timeToLive(30000);
    GameOnTheScreen game;
    SecondPlayer van(game);
    CvkRelayNetService& other = van.online;
    game.online.Clock = [] { return Scheduler::Current().Now(); };
    // His line goes while this machine's game is still on its way to the screen, which then shows it.
    game.Start({{1, {"Van Ostrevan", other.UserId()}}}, [&] {
        game.screen.AwaitServer([&] {
            const auto* room = game.online.Client().CurrentRoom();
            return room && room->MemberTimeToLive == 30000;
        });
        other.Client().Abort();
        game.screen.AwaitServer([&] { return !game.online.Room()->IsPlayerActive(other.UserId()); });
        game.screen.Advance(10);
    });
    NotificationBar& bar = *game.Bar();
    game.screen.AwaitServer([&] { return bar.awaited().contains("Van Ostrevan's connection is lost"); });
    EXPECT_TRUE(bar.awaited().contains("20 s more")) << bar.awaited().toStdString();
}

TEST(OnlineGameScreen, ADialogCoversTheChatsButtonAsItCoversThePauseButtonBesideIt)
{
    GameOnTheScreen game;
    game.Start();
    game.screen.Click("pauseButton");
    game.screen.Advance(0.5);
    InspectOnlineScreen(game.screen, "game_paused");
    // The scene paints in this order: the button's caption goes down before the dialog that lies over it.
    const std::vector<std::string> texts = game.screen.Texts();
    const auto talk = std::ranges::find(texts, "Talk");
    const auto paused = std::ranges::find(texts, "Paused");
    ASSERT_NE(talk, texts.end());
    ASSERT_NE(paused, texts.end());
    EXPECT_LT(talk, paused);
}

TEST(OnlineGameScreen, TheBarOverTheGameSaysTheLineIsBeingWonBackAndGoesOnceItIs)
{
    // A room of one whose game has begun: the relay keeps his seat for a while when his line breaks.
    GameOnTheScreen game;
    game.Start();
    Screen& screen = game.screen;
    const auto bar = [&] { return game.Bar(); };
    EXPECT_FALSE(bar()->IsShowing());

    game.online.Client().Abort();
    screen.RunUntil([&] { return bar()->message().contains("Reconnecting") && bar()->alpha() >= 1; });
    EXPECT_FALSE(bar()->closeVisible()) << "it goes by itself";
    screen.Screenshot("online_game_reconnecting");
    screen.RunUntil([&] { return game.online.Client().InRoom() && !bar()->IsShowing() && bar()->alpha() <= 0; });
    EXPECT_EQ(game.online.Room()->CurrentState().Name, "Night_Watch") << "back in the same room";
    EXPECT_FALSE(game.launcher.LeftBy) << "the game goes on";
    EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
    screen.Screenshot("online_game_reconnected");
}
// A press made while the line has gone quiet goes once it carries again; meanwhile the screen says that it is on its
// way, and asks nothing more of the seat.
TEST(OnlineGameScreen, WhatIsPressedWhileTheLineIsDownSaysItIsSendingUntilTheRoomTakesIt)
{
    TempFolder serverData;
    ServerProcess server(serverData.Path());
    Tools::Proxy::FaultProxy proxy{"127.0.0.1", static_cast<std::uint16_t>(server.Port()), {}};
    proxy.Start();
    Screen screen;
    AddGameViewServices(screen);
    Engine::Services& services = screen.Services();
    auto& online =
        services.Make<CvkRelayNetService, INetService>([&] { return fmt::format("ws://127.0.0.1:{}", proxy.Port()); });
    services.Make<GameRoomChat, Gameplay::IRoomChat>(online);
    OnlineLaunch launcher;
    services.Provide<Gameplay::IGameLauncher>(launcher);
    online.Initialize();
    const Subscription ticking = screen.Stage().Ticked.Subscribe([&] { online.Tick(); });
    ChatTranscript::ClearChatHistory();
    online.Connect("Ines", online.OnlineVersion());
    screen.AwaitServer([&] { return online.Status() == OnlineStatus::Online; });
    online.CreateOrJoinPublicRoom("Night_Watch");
    screen.AwaitServer([&] { return online.Room() != nullptr; });
    online.Room()->StartGame();

    // She plays every seat, the hunters first: the first is asked where he starts.
    Core::GameConfig config;
    config.Seed = 1;
    config.GameType = Core::GameConfig::eGameType::Network;
    for (int seat = 0; seat < Core::SeatCount; ++seat)
        config.Players[seat] = {.Type = Core::PlayerType::Human,
                                .PlayerName = "Ines",
                                .IsLoggedInPlayer = true,
                                .OnlineID = online.UserId()};
    launcher.Next = {config, {.Room = &online.GameRoom()}};
    screen.Load(Gameplay::GameScene::SceneName);
    screen.AwaitServer([&] { return screen.Shows("chooses where to start"); });
    screen.Advance(1);

    proxy.SetPlan({.StallChance = 1});
    for (const char* target : {"France", "Paris", "Yes"})
    {
        screen.Click(target);
        screen.Advance(0.5);
    }
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Sending…")) << fmt::format("{}", fmt::join(screen.Texts(), " | "));
    EXPECT_FALSE(screen.Shows("chooses where to start")) << "nothing more is asked meanwhile";
    InspectOnlineScreen(screen, "game_action_sending");

    // The line carries again on the next connection: the room takes the action, and the game goes on.
    proxy.SetPlan({});
    screen.AwaitServer([&] { return !screen.Shows("Sending…") && online.Client().InRoom(); });
    EXPECT_FALSE(launcher.LeftBy);
    ChatTranscript::ClearChatHistory();
}
}
}
