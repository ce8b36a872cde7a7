#include "app/platform/application.h"
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/screens/setup/player_config_adjuster.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/client/live_ops_credentials.h"
#include "liveops/client/live_ops_sso.h"
#include "online/chat/chat_filter.h"
#include "online/chat/chat_transcript.h"
#include "online/core/network_status_service.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/rejoin_record.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "online/entry/seat_return.h"
#include "online/lobby/connect_to_lobby.h"
#include "online/lobby/lobby_dialog.h"
#include "online/room_setup/room_setup_dialog.h"
#include "runtime/enum.h"
#include "state/game_chat.h"
#include "support/online_menus.h"
#include "support/screen/screen.h"
#include "support/screen_game.h"
#include "support/server_process.h"
#include "support/test_folders.h"
#include "ui_toolkit/audio/audio_service.h"

#include <QTcpServer>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using namespace FrontEnd;
using namespace LiveOps;
using testing::HasSubstr;

/// The main menu of one machine, on a real net service, and whatever other members the test brings along.
class OnlineScreens : public testing::Test
{
protected:
    OnlineScreens()
    {
        AddOnlineMenuServices(services, texts);
        prefs.SetBool("DisplayWelcomeDialog", false);
        online.Initialize();
        _ticking = screen.Stage().Ticked.Subscribe([this] {
            online.Tick();
            for (auto& other : others)
                other->Tick();
        });
        ChatTranscript::ClearChatHistory();
    }
    ~OnlineScreens() override { ChatTranscript::ClearChatHistory(); }

    void UseServer(const std::string& address) { prefs.SetString(OnlineServerAddressKey, address); }

    void Open()
    {
        screen.Load("MainMenuScene");
        screen.Advance(0.1);
        screen.Click("play");
        screen.Advance(0.5);
    }

    void Inspect(const QString& name) { InspectOnlineScreen(screen, name); }

    /// From the title to the lobby's list of rooms.
    void OpenTheLobby()
    {
        Open();
        screen.Click("onlineGame");
        screen.RunUntil([&] { return screen.Shows("Rooms"); });
    }

    /// Names the open room whose name is asked for "Night Watch", and waits for Bram to find it and sit there too.
    void MakeTheRoomAndSeatBram(CvkRelayNetService& bram)
    {
        screen.Type("Night Watch");
        screen.Press(Qt::Key_Return);
        screen.RunUntil([&] { return screen.Shows("The Table"); });
        screen.RunUntil([&] { return !bram.Client().RoomList().empty(); });
        bram.CreateOrJoinPublicRoom("Night_Watch");
        screen.RunUntil([&] { return screen.Shows("<i>Bram</i>"); });
    }

    /// Closes the notice that the lobby holds, once it has stood long enough to be read.
    void CloseLobbyNotice()
    {
        NotificationBar& bar = *screen.Find<LobbyDialog>().notifier();
        ASSERT_TRUE(bar.closeVisible()) << bar.message().toStdString();
        screen.Advance(0.5);
        screen.Click(bar.findChild<QQuickItem*>("closeNotice"));
    }

    /// Another machine in the same room, played by the test.
    CvkRelayNetService& Another(const std::string& address)
    {
        auto& other = *others.emplace_back(std::make_unique<CvkRelayNetService>([address] { return address; }));
        other.Initialize();
        // A name that looks like markup shows as it was typed.
        other.Connect("<i>Bram</i>", other.OnlineVersion());
        screen.AwaitServer([&] { return other.Status() == OnlineStatus::Online; });
        other.Client().OpJoinLobby();
        screen.AwaitServer([&] { return other.Client().CurrentState() == RelayClient::State::JoinedLobby; });
        return other;
    }

    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
    App::IPlayerPrefs& prefs = services.Get<App::IPlayerPrefs>();
    ILocalisationService& texts = services.Get<ILocalisationService>();
    GameConfigManagementService& handOver = services.Make<GameConfigManagementService>();
    CvkSaveGameUtils& saves = services.Make<CvkSaveGameUtils>();
    CvkStatisticsService& statistics = services.Make<CvkStatisticsService>(StatisticsMappings::Load(AssetFolder()),
                                                                           texts, services.Get<App::IStorage>());
    CvkRelayNetService& online = services.Make<CvkRelayNetService, INetService>(
        [this] { return prefs.GetString(OnlineServerAddressKey, DefaultOnlineServerAddress); });
    std::vector<std::unique_ptr<CvkRelayNetService>> others;
    TempFolder serverData;

private:
    Subscription _ticking;
};

TEST_F(OnlineScreens, AServerThatIsNotThereIsNamedWithTheWayToChangeItAndEveryButtonWorksAgain)
{
    // A port that nobody listens on: a server started and stopped again leaves one.
    std::string address;
    {
        ServerProcess gone(serverData.Path());
        address = gone.Address();
    }
    UseServer(address);
    Open();
    screen.Click("onlineGame");
    screen.Step();
    EXPECT_TRUE(screen.Shows(QString::fromStdString(address)));
    screen.RunUntil([&] { return screen.Find<ConnectToLobbyAndTransition>().failure() != ""; });
    const std::string failure = screen.Find<ConnectToLobbyAndTransition>().failure().toStdString();
    EXPECT_THAT(failure, HasSubstr(address));
    EXPECT_THAT(failure, HasSubstr("Settings"));
    EXPECT_THAT(failure, testing::Not(HasSubstr("reason"))) << "that nobody answered is said once";
    EXPECT_FALSE(screen.Find<NotificationBar>().IsShowing()) << "one notice, not a bar beside it";
    Inspect("unreachable");

    screen.Click("dismissFailure");
    screen.Advance(0.3);
    screen.Click("onlineGame");
    screen.Step();
    EXPECT_TRUE(screen.Find<ConnectToLobbyAndTransition>().connecting()) << "the online button is heard again";
    screen.Click("stopConnecting");
    screen.Advance(0.3);
    EXPECT_FALSE(screen.Find<ConnectToLobbyAndTransition>().connecting());
    screen.Press(Qt::Key_Escape);
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Quit")) << "back at the title";
}

TEST_F(OnlineScreens, ALineThatBreaksBeforeTheGameIsReportedOnTheMenusBarAndLeadsBackToTheLobby)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    OpenTheLobby();
    screen.Click("createPublic");
    screen.Advance(0.4);
    EXPECT_TRUE(screen.Shows("Name the Open Room"));
    Inspect("room_name");
    MakeTheRoomAndSeatBram(bram);

    // The one bar of the menus watches the room while the set-up shows it.
    const auto& notices = screen.Find<NotificationBar>();
    ASSERT_NE(notices.Monitor(), nullptr);
    online.Client().Abort();
    screen.RunUntil([&] { return notices.message().contains("Reconnecting"); });
    // A room whose game has not begun keeps no seat for a member who drops, so the rejoin is refused.
    screen.RunUntil([&] { return notices.message().contains("seat is gone") && notices.alpha() >= 1; });
    ASSERT_TRUE(notices.closeVisible()) << "held until it is read";
    screen.Advance(0.5);
    screen.Click(notices.findChild<QQuickItem*>("closeNotice"));
    screen.RunUntil([&] { return screen.Shows("Rooms") && !screen.Shows("The Table"); });
    EXPECT_EQ(notices.Monitor(), nullptr) << "the lobby is not watched";
}

// The server stops while two machines sit in a room whose game has not begun. The room is gone with it: nothing of it
// is offered behind the notice, and the notice's click leads to the title, as in a game.
TEST_F(OnlineScreens, AServerThatStopsWhilePlayersSitInARoomClosesTheRoomToTheTitle)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    OpenTheLobby();
    screen.Click("createPublic");
    screen.Advance(0.4);
    MakeTheRoomAndSeatBram(bram);

    server.Stop();
    const auto& notices = screen.Find<NotificationBar>();
    screen.RunUntil([&] { return notices.message().contains("shut down") && notices.alpha() >= 1; });
    screen.Advance(1);
    const auto& room = screen.Find<RoomSetupDialog>();
    EXPECT_FALSE(screen.Shows("Take a seat")) << "there is no room to sit in";
    EXPECT_FALSE(screen.Shows("Taken"));
    EXPECT_TRUE(screen.Shows("This room has closed."));
    Inspect("room_server_stopped");
    ASSERT_TRUE(notices.closeVisible());
    screen.Click(notices.findChild<QQuickItem*>("closeNotice"));
    screen.RunUntil([&] { return screen.Shows("Quit") && !screen.Shows("The Table"); });
    EXPECT_FALSE(room.isEnabled());
}

/// A room's name holds only what its face can draw, as a saved game's does: a script that the face lacks would show
/// as boxes in every member's list.
TEST_F(OnlineScreens, ARoomsNameKeepsToTheLettersItsFaceCanDraw)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    screen.Click("createPublic");
    screen.Advance(0.4);
    screen.Type(QString::fromUtf8("Ночь 夜警 Watch"));
    EXPECT_TRUE(screen.Shows(QString::fromUtf8("Ночь__Watch")));
    Inspect("room_name_unknown_script");
    screen.Press(Qt::Key_Return);
    screen.RunUntil([&] { return screen.Shows("The Table"); });
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows(QString::fromUtf8("Room Ночь__Watch")));
}

TEST_F(OnlineScreens, TwoMachinesMeetInAnOpenRoomTakeSeatsTalkAndStartTheSameGame)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    // A login that no display name could be is no name to be shown by.
    services.Get<App::IPlayerPrefs>().SetString("UserLogin", "\u202Eevil");

    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    EXPECT_TRUE(screen.Shows("No room is open"));
    Inspect("lobby_empty");

    screen.Click("createPublic");
    screen.Advance(0.4);
    EXPECT_TRUE(screen.Shows("Name the Open Room"));
    Inspect("room_name");
    screen.Type("Night Watch");
    // What the room will be called is there to be read before it is made.
    EXPECT_TRUE(screen.Shows("A space in the name becomes an underscore (_), as the field shows."));
    EXPECT_TRUE(screen.Shows("Night_Watch"));
    Inspect("room_name_space");
    screen.Press(Qt::Key_Return);
    screen.RunUntil([&] { return screen.Shows("The Table"); });
    screen.Advance(0.5);
    EXPECT_TRUE(screen.Shows("Room Night_Watch"));

    // Bram finds the room in the list and joins it.
    screen.RunUntil([&] { return !bram.Client().RoomList().empty(); });
    EXPECT_EQ(bram.Client().RoomList()[0].Name, "Night_Watch");
    bram.CreateOrJoinPublicRoom("Night_Watch");
    screen.RunUntil([&] { return bram.Room() && bram.Room()->CurrentState().Members.size() == 2; });
    screen.RunUntil([&] { return screen.Shows("<i>Bram</i>"); });
    // Without an account or a login of his own, he is known by a name drawn from this install: the same at every start
    // and on every server, whatever account a server made for him.
    const CvkNetRoomMember* us = bram.Room()->CurrentState().Find(online.UserId());
    ASSERT_NE(us, nullptr);
    const auto guid = LiveOpsGUID::Stored(services.Get<App::IStorage>());
    ASSERT_TRUE(guid);
    EXPECT_EQ(us->Name, LiveOpsUtils::DrawnName(EnumName(App::Application::Current().Platform), *guid));

    screen.Click("claim4");
    auto& room = screen.Find<RoomSetupDialog>();
    screen.RunUntil([&] { return room.Seats().IsHeldBy(4, online.UserId()); });
    // A second seat of this machine's goes to its second person, whom the stepper beside both names.
    screen.Click("claim1");
    screen.RunUntil([&] { return room.Seats().IsHeldBy(1, online.UserId()); });
    screen.Advance(0.3);
    EXPECT_EQ(screen.Find<QQuickItem>("localPlayer1").property("text").toString(), "Player 2");
    EXPECT_EQ(screen.Find<QQuickItem>("localPlayer4").property("text").toString(), "Player 1");
    // The seat stays the character's, and who plays it is said beside it; and what Player 2 is, where it first shows.
    EXPECT_TRUE(screen.Shows("Morvane") && screen.Shows("Dr. John Pelloway"));
    EXPECT_EQ(screen.Find<QQuickItem>("seatPlayer4").property("text").toString(), QString::fromStdString(us->Name));
    EXPECT_TRUE(screen.Shows("Player 1, Player 2 and so on are the people who share this machine."));
    Inspect("room_two_seats");
    screen.Click("claim1");
    screen.RunUntil([&] { return !room.Seats().IsHeldBy(1, online.UserId()); });
    // Bram wants Morvane too, too late: every machine keeps the first claim.
    const Core::PlayerConfig late{.PlayerName = "<i>Bram</i>", .IsLoggedInPlayer = true, .OnlineID = bram.UserId()};
    bram.Room()->SendPlayerConfigOptions(late, 4);
    bram.Room()->SendPlayerConfigOptions(late, 0);
    screen.RunUntil([&] { return room.Seats().IsHeldBy(0, bram.UserId()); });
    EXPECT_TRUE(room.Seats().IsHeldBy(4, online.UserId()));
    EXPECT_TRUE(room.waitingLine().startsWith("You lead this room")) << room.waitingLine().toStdString();

    // A line from Bram, and one of ours, both as typed.
    bram.Room()->SendChat(std::make_shared<Core::GameActions::NetChat>("<b>Evening</b>, all", 1));
    screen.RunUntil([&] { return !screen.Find<ChatWindow>().unreadText().isEmpty(); });
    screen.Click("chatButton");
    screen.Advance(0.3);
    screen.Click("chatInput");
    screen.Type("Good hunting");
    screen.Press(Qt::Key_Return);
    screen.RunUntil([&] { return screen.Shows("Good hunting"); });
    EXPECT_TRUE(screen.Shows("<b>Evening</b>, all"));
    Inspect("room_chat");
    screen.Click("chatClose");
    screen.Advance(0.3);
    Inspect("room");

    // Both machines start the same game: the leader's seed, and the seats as the room agreed them.
    struct StartWatch final : ICvkRoomDelegate
    {
        void OnGameStarted(const GameStartEvent& start) override { Seed = start.seed; }
        std::optional<int> Seed;
    } bramsStart;
    Subscription bramHears = bram.Room()->AddDelegate(bramsStart);
    screen.Click("startGame");
    std::optional<Core::GameConfig> launched;
    screen.RunUntil([&] {
        if (!launched)
            launched = handOver.TakeConfig();
        return launched && bramsStart.Seed;
    });
    bramHears.Reset();
    EXPECT_EQ(launched->Seed, *bramsStart.Seed);
    EXPECT_EQ(launched->GameType, Core::GameConfig::eGameType::Network);
    EXPECT_EQ(launched->Players[4].OnlineID, online.UserId());
    EXPECT_EQ(launched->Players[0].OnlineID, bram.UserId());
    EXPECT_EQ(launched->Players[1].Type, Core::PlayerType::AI);
    EXPECT_EQ(handOver.CurrentSlot, "") << "an online game is never saved";
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Online;

TEST_F(OnlineScreens, TheTitleTakesAMachineThatLostItsProcessBackIntoItsSeatWhileTheRoomKeepsIt)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    const std::filesystem::path record = serverData.Path() / "player" / RejoinRecordFileName;
    online.KeepRejoinRecord(record);
    services.Make<SeatReturn>(online, handOver, texts);

    // A seat in a room that the server no longer has is said to be gone, and is not offered again. He went back with
    // the keys, whose focus then stays in sight on the entry below rather than go with the button.
    const RejoinRecord gone{.Relay = server.Address() + "/relay",
                            .Room = "gone",
                            .Actor = 2,
                            .Secret = "s",
                            .MemberId = "m",
                            .TimeToLive = 150'000};
    RejoinRecordFile(record).Save(gone);
    screen.Load("MainMenuScene");
    screen.RunUntil([&] { return screen.Shows("Back to your game"); });
    auto& backToGame = screen.Find<Engine::Selectable>("back_to_game");
    screen.Press(Qt::Key_Up);
    screen.Advance(0.1);
    ASSERT_TRUE(backToGame.selected());
    screen.Press(Qt::Key_Return);
    screen.AwaitServer([&] { return screen.Shows("Your seat could not be taken back. There is no such room"); });
    screen.Advance(1.5);
    EXPECT_FALSE(screen.Shows("Back to your game"));
    EXPECT_TRUE(screen.Find<Engine::Selectable>("play").focusShown());
    Inspect("title_back_to_game_failed");
    screen.RunUntil([&] { return online.Client().CurrentState() == RelayClient::State::Disconnected; });

    // Nor is a seat whose room no longer keeps it.
    const std::int64_t longAgo = RejoinRecordFile::WallClock() - 200'000;
    const RejoinRecordFile stale(record, [&] { return longAgo; });
    stale.Save(gone);
    screen.Advance(1.5);
    EXPECT_FALSE(screen.Shows("Back to your game"));
    EXPECT_FALSE(std::filesystem::exists(record));

    // Bram leads a game in which another run of this program played Morvane, until its process died.
    CvkRelayNetService& bram = Another(server.Address());
    bram.CreateOrJoinPublicRoom("Night_Watch");
    screen.RunUntil([&] { return bram.Client().InRoom(); });
    std::optional<CvkRelayNetService> lost(std::in_place, [&] { return server.Address(); });
    lost->KeepRejoinRecord(record);
    lost->Connect("Ines", lost->OnlineVersion());
    screen.RunUntil([&] {
        lost->Tick();
        return lost->Status() == OnlineStatus::Online;
    });
    lost->CreateOrJoinPublicRoom("Night_Watch");
    screen.RunUntil([&] {
        lost->Tick();
        return lost->Client().InRoom() && bram.Room()->CurrentState().Members.size() == 2;
    });
    // He never touched the rules or the third seat, which the room's set-up then leaves as every room begins them.
    constexpr int untouched = 2;
    for (int seat = 0; seat < Core::MorvaneSeat; ++seat)
        if (seat != untouched)
            bram.Room()->SendPlayerConfigOptions(
                {.Type = Core::PlayerType::AI, .PlayerName = "<i>Bram</i>", .OnlineID = bram.UserId()}, seat);
    bram.Room()->SendPlayerConfigOptions({.PlayerName = "Ines", .IsLoggedInPlayer = true, .OnlineID = lost->UserId()},
                                         Core::MorvaneSeat);
    bram.Room()->StartGame();
    screen.RunUntil([&] {
        lost->Tick();
        return std::filesystem::exists(record);
    });
    const std::string memberId = lost->UserId();
    lost->Client().Abort();
    lost.reset();

    screen.RunUntil([&] { return screen.Shows("Back to your game"); });
    Inspect("title_back_to_game");
    screen.Click("back_to_game");
    std::optional<Core::GameConfig> launched;
    screen.AwaitServer([&] {
        if (!launched)
            launched = handOver.TakeConfig();
        return launched.has_value();
    });
    EXPECT_EQ(online.UserId(), memberId) << "the same member";
    EXPECT_EQ(launched->Players[Core::MorvaneSeat].OnlineID, memberId) << "in his own seat";
    EXPECT_EQ(launched->GameType, Core::GameConfig::eGameType::Network);
    EXPECT_EQ(launched->Players[untouched].Type, Core::PlayerType::AI);
    EXPECT_EQ(launched->Players[untouched].PlayerName, texts.GetText(AINameKeys.at(untouched)));
    EXPECT_FALSE(launched->AdvancedRules.FreePlacement) << "the rules of a room that nobody changed";
    EXPECT_TRUE(online.Client().InRoom());
    EXPECT_TRUE(bram.Room()->IsPlayerActive(memberId));
}

// The server is down as the machine comes back: while the way back wins the line back, its button says so rather than
// that the seat is being taken.
TEST_F(OnlineScreens, TheTitleSaysThatTheLineIsWonBackWhileTheWayBackCannotReachTheServer)
{
    // A port that nobody listens on: a server started and stopped again leaves one.
    std::string address;
    {
        ServerProcess gone(serverData.Path());
        address = gone.Address();
    }
    const std::filesystem::path record = serverData.Path() / "player" / RejoinRecordFileName;
    online.KeepRejoinRecord(record);
    services.Make<SeatReturn>(online, handOver, texts);
    RejoinRecordFile(record).Save({.Relay = address + "/relay",
                                   .Room = "kept",
                                   .Actor = 2,
                                   .Secret = "s",
                                   .MemberId = "m",
                                   .TimeToLive = 150'000});
    screen.Load("MainMenuScene");
    screen.RunUntil([&] { return screen.Shows("Back to your game"); });

    screen.Click("back_to_game");
    screen.RunUntil([&] { return screen.Shows("Reconnecting"); });
    EXPECT_FALSE(screen.Shows("Taking your seat"));
    EXPECT_FALSE(screen.Find<QQuickItem>("back_to_game").property("usable").toBool()) << "one way back at a time";
    Inspect("title_back_to_game_reconnecting");
}

// The player looks into the lobby before he takes his seat back: the lobby's connection is still open at the title.
TEST_F(OnlineScreens, TheWayBackIntoAKeptSeatClosesTheLobbysConnectionFirst)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    const std::filesystem::path record = serverData.Path() / "player" / RejoinRecordFileName;
    online.KeepRejoinRecord(record);
    SeatReturn& seat = services.Make<SeatReturn>(online, handOver, texts);
    // As the game's services are, every frame.
    const Subscription ticking = screen.Stage().Ticked.Subscribe([&] { seat.Tick(); });
    RejoinRecordFile(record).Save({.Relay = server.Address() + "/relay",
                                   .Room = "gone",
                                   .Actor = 2,
                                   .Secret = "s",
                                   .MemberId = "m",
                                   .TimeToLive = 150'000});
    OpenTheLobby();
    for (int back = 0; back < 4 && !screen.Shows("Back to your game"); ++back)
    {
        screen.Press(Qt::Key_Escape);
        screen.Advance(1.5);
    }
    ASSERT_TRUE(screen.Shows("Back to your game"));
    ASSERT_NE(online.Client().CurrentState(), RelayClient::State::Disconnected) << "the lobby's connection is open";

    screen.Click("back_to_game");
    screen.AwaitServer([&] { return screen.Shows("Your seat could not be taken back. There is no such room"); });
}

TEST(Lobby, ARowIsJoinableWhileItsGameHasNotBegunAndAPlaceIsLeft)
{
    using Protocol::Relay::RoomSummary;
    struct Case
    {
        RoomSummary Room;
        bool Joinable;
    };
    const Case cases[]{
        {{.Name = "a", .MemberCount = 4, .MaxMembers = 6}, true},
        {{.Name = "b", .MemberCount = 5, .MaxMembers = 6}, false},
        {{.Name = "c", .MemberCount = 5, .MaxMembers = 7, .ListedProperties = {{"spectatorcount", 1}}}, true},
        {{.Name = "d", .MemberCount = 1, .MaxMembers = 6, .ListedProperties = {{"started", 1}}}, false},
        {{.Name = "e", .Open = false, .MemberCount = 1, .MaxMembers = 6}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomRow::Of(c.Room).Joinable, c.Joinable) << c.Room.Name;
    EXPECT_EQ(RoomRow::Of(cases[2].Room).Players, 4);
}

TEST(Lobby, AnOpenRoomsNameKeepsItsSpacesAsUnderscoresAndLosesItsRudeWords)
{
    EXPECT_EQ(LobbyDialog::PublicRoomName("Whitby by night"), "Whitby_by_night");
    EXPECT_EQ(LobbyDialog::PublicRoomName("shit_room"), "****_room");
    EXPECT_EQ(LobbyDialog::PublicRoomName(std::string(100, 'x')).size(), 32U);
}
}

TEST_F(OnlineScreens, AMemberWhoJoinsFromTheListIsToldToTakeASeatAndThenToWait)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    bram.CreateOrJoinPublicRoom("Lamp_Lit");
    screen.AwaitServer([&] { return bram.Room() != nullptr; });

    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Lamp_Lit"); });
    EXPECT_TRUE(screen.Shows("1 at the table")) << "the player icons come with their count";
    screen.Advance(0.5);
    Inspect("lobby_count");
    screen.Click("Lamp_Lit");
    screen.RunUntil([&] { return screen.Shows("The Table"); });
    screen.Advance(0.5);
    auto& room = screen.Find<RoomSetupDialog>();
    EXPECT_TRUE(room.waitingLine().startsWith("Take a seat")) << room.waitingLine().toStdString();
    Inspect("room_member");

    screen.Click("claim2");
    screen.RunUntil([&] { return room.Seats().IsHeldBy(2, online.UserId()); });
    EXPECT_EQ(room.waitingLine(), "Waiting for the leader to start.");
}

TEST_F(OnlineScreens, APressOnARoomsRowIsHeardThoughTheListChangesWhileItIsHeldDown)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    bram.CreateOrJoinPublicRoom("Lamp_Lit");
    screen.AwaitServer([&] { return bram.Room() != nullptr; });
    const auto members = [&] {
        const auto& rooms = online.Client().RoomList();
        return rooms.empty() ? 0 : rooms.front().MemberCount;
    };

    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("1 at the table"); });
    screen.Advance(0.5);
    // Let go of away from the row, the press is no click, and the list catches up with what came meanwhile.
    screen.MouseDown("Lamp_Lit");
    Another(server.Address()).CreateOrJoinPublicRoom("Lamp_Lit");
    screen.AwaitServer([&] { return members() == 2; });
    screen.Hover("createPublic");
    screen.MouseUp();
    screen.RunUntil([&] { return screen.Shows("2 at the table"); }, Seconds(10));
    EXPECT_FALSE(online.Client().InRoom());

    // Another member comes in while the button is down: the row that was pressed is the one let go of, and joins.
    screen.MouseDown("Lamp_Lit");
    Another(server.Address()).CreateOrJoinPublicRoom("Lamp_Lit");
    screen.AwaitServer([&] { return members() == 3; });
    screen.Advance(0.1);
    screen.MouseUp();
    screen.RunUntil([&] { return online.Client().InRoom(); }, Seconds(10));
    screen.RunUntil([&] { return screen.Shows("The Table"); });
}

TEST_F(OnlineScreens, AServerThatNeverAnswersEndsTheWaitAndARoomThatHasBegunIsNotJoined)
{
    // It takes the connection and says nothing.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    UseServer(QString("ws://127.0.0.1:%1").arg(silent.serverPort()).toStdString());
    Open();
    screen.Click("onlineGame");
    auto& connector = screen.Find<ConnectToLobbyAndTransition>();
    screen.RunUntil([&] { return connector.failure() != ""; }, Seconds(ConnectToLobbyAndTransition::Patience + 5));
    EXPECT_FALSE(connector.connecting());
    screen.Click("dismissFailure");
    screen.Advance(0.3);

    // A room whose game is under way is listed, but cannot be joined from the list or by its name.
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    CvkRelayNetService& bram = Another(server.Address());
    bram.CreateOrJoinPublicRoom("Under_Way");
    screen.AwaitServer([&] { return bram.Room() != nullptr; });
    bram.Room()->StartGame();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Under_Way") && screen.Shows("Playing"); });
    Inspect("lobby_rooms");
    screen.Click("Under_Way");
    screen.Advance(0.5);
    EXPECT_EQ(online.Room(), nullptr);

    screen.Click("createPublic");
    screen.Advance(0.4);
    screen.Type("Under Way");
    screen.Press(Qt::Key_Return);
    screen.RunUntil([&] { return screen.Shows("That game has already begun"); });
    screen.Advance(0.5);
    EXPECT_FALSE(online.Client().InRoom());
    Inspect("lobby_refused");

    // A private room has a six-digit key to pass on; back from it, the lobby lists the rooms again.
    CloseLobbyNotice();
    screen.Advance(1);
    screen.Click("createPrivate");
    screen.RunUntil([&] { return screen.Shows("The Table"); });
    screen.Advance(0.5);
    const std::string key = online.Room()->CurrentState().InviteKey;
    EXPECT_EQ(key.size(), 6U);
    EXPECT_TRUE(screen.Shows(QString::fromStdString("Give this key to your friends: " + key)));
    Inspect("room_private");
    screen.Click("Back");
    screen.RunUntil([&] { return screen.Shows("Rooms") && screen.Shows("Under_Way"); });
    screen.Advance(0.5);

    // Then the server goes, and the lobby says so and goes back.
    server.Kill();
    // In the relay's words for the cause, whichever the socket saw.
    screen.RunUntil([&] {
        const NotificationBar& bar = *screen.Find<LobbyDialog>().notifier();
        return bar.closeVisible() && bar.alpha() >= 1;
    });
    CloseLobbyNotice();
    screen.RunUntil([&] { return screen.Shows("Online Game"); });
}
}

namespace Crovask::Tests
{
using namespace Online;

TEST_F(OnlineScreens, TheSettingsNameTheServerAndTheChatFilter)
{
    screen.Load("MainMenuScene");
    screen.Advance(0.1);
    screen.Click("Settings");
    screen.Advance(0.5);
    screen.Click("Online");
    screen.Advance(0.2);
    EXPECT_TRUE(screen.Shows("ws://127.0.0.1:7480"));

    screen.Click("serverAddress");
    for (int key = 0; key < 30; ++key)
        screen.Press(Qt::Key_Backspace);
    screen.Type("file:///etc/passwd");
    screen.Press(Qt::Key_Return);
    screen.Step();
    EXPECT_TRUE(screen.Shows("That is no server address"));
    EXPECT_FALSE(prefs.HasKey(OnlineServerAddressKey));

    for (int key = 0; key < 30; ++key)
        screen.Press(Qt::Key_Backspace);
    screen.Type("wss://hunt.example.org:7480/");
    screen.Press(Qt::Key_Return);
    screen.Step();
    EXPECT_EQ(prefs.GetString(OnlineServerAddressKey), "wss://hunt.example.org:7480");
    Inspect("settings");

    screen.Click("This Machine");
    screen.Step();
    EXPECT_EQ(prefs.GetString(OnlineServerAddressKey), DefaultOnlineServerAddress);

    EXPECT_TRUE(ChatFilter::Enabled(prefs));
    screen.Click("chat_filter");
    screen.Step();
    EXPECT_FALSE(ChatFilter::Enabled(prefs));
}
}

#include <QWebSocket>
#include <QWebSocketServer>

namespace Crovask::Tests
{
using namespace Online;

/// Greets a client as the relay would, and lets the connection go when the client asks for the list of rooms.
class GreetAndHangUp
{
public:
    GreetAndHangUp()
    {
        EXPECT_TRUE(_server.listen(QHostAddress::LocalHost));
        QObject::connect(&_server, &QWebSocketServer::newConnection, [this] {
            QWebSocket* socket = _server.nextPendingConnection();
            // The server hands the socket over: it goes with the server.
            socket->setParent(&_server);
            QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString& text) {
                const auto message = Protocol::Relay::ReadFromClient(text.toStdString());
                if (const auto* hello = std::get_if<Protocol::Relay::Hello>(&message))
                {
                    Protocol::Relay::Welcome welcome;
                    welcome.RequestId = hello->RequestId;
                    socket->sendTextMessage(QString::fromStdString(Protocol::Relay::WriteRelayMessage(welcome)));
                }
                else
                    socket->abort();
            });
        });
    }

    std::string Address() const { return "ws://127.0.0.1:" + std::to_string(_server.serverPort()); }

private:
    QWebSocketServer _server{"relay", QWebSocketServer::NonSecureMode};
};

TEST_F(OnlineScreens, ANewServerAddressIsTheOneThatTheOnlineButtonFindsAfterTheLastServersLobby)
{
    ServerProcess first(serverData.Path());
    const TempFolder secondData;
    ServerProcess second(secondData.Path());
    CvkRelayNetService& bram = Another(second.Address());
    bram.CreateOrJoinPublicRoom("Over_There");
    screen.AwaitServer([&] { return bram.Room() != nullptr; });

    UseServer(first.Address());
    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    screen.Advance(0.5);
    EXPECT_FALSE(screen.Shows("Over_There"));

    // Back at the title, with the line to the first server's lobby still open, the player names the second.
    for (int back = 0; back < 3 && !screen.Shows("Quit"); ++back)
    {
        screen.Press(Qt::Key_Escape);
        screen.Advance(0.5);
    }
    ASSERT_TRUE(screen.Shows("Quit"));
    screen.Click("Settings");
    screen.Advance(0.5);
    screen.Click("Online");
    screen.Advance(0.2);
    screen.Click("serverAddress");
    for (int key = 0; key < 30; ++key)
        screen.Press(Qt::Key_Backspace);
    screen.Type(QString::fromStdString(second.Address()));
    screen.Press(Qt::Key_Return);
    screen.Step();
    EXPECT_EQ(prefs.GetString(OnlineServerAddressKey), second.Address());
    screen.Press(Qt::Key_Escape);
    screen.Advance(0.5);

    screen.Click("play");
    screen.Advance(0.5);
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Over_There"); });
}

// She looked at the rooms as a guest, went back to the title and logged in to her account there: the line to the lobby
// stayed open, and the room that she makes now shows her under her account's name, not the guest's.
TEST_F(OnlineScreens, ARoomHearsTheNameOfTheAccountLoggedInToSinceTheLobbyWasLastOpen)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    auto& client = services.Make<LiveOps::Backend::BackendClient>(
        LiveOps::Backend::BackendClient::Config{.ServerAddress = server.Address()});
    services.Make<LiveOps::Backend::BackendAccountService, LiveOps::Backend::IAccountService>(client);
    CvkRelayNetService& bram = Another(server.Address());
    Open();
    auto& signIn = screen.Find<LiveOpsSSO>();
    screen.RunUntil([&] { return signIn.IsLoggedIn(); });
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    const std::string guest = online.ConnectedName();
    for (int back = 0; back < 3 && !screen.Shows("Quit"); ++back)
    {
        screen.Press(Qt::Key_Escape);
        screen.Advance(0.5);
    }
    ASSERT_TRUE(screen.Shows("Quit"));
    ASSERT_NE(online.Status(), OnlineStatus::Offline) << "the line to the lobby stays open";

    signIn.FinishLogin("Mina", std::nullopt, "", signIn.User().LiveOpsID);
    screen.Click("play");
    screen.Advance(0.5);
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    screen.Click("createPublic");
    screen.Advance(0.4);
    screen.Type("Night Watch");
    screen.Press(Qt::Key_Return);
    screen.RunUntil([&] { return screen.Shows("The Table"); });
    screen.RunUntil([&] { return !bram.Client().RoomList().empty(); });
    bram.CreateOrJoinPublicRoom("Night_Watch");
    screen.RunUntil([&] { return bram.Room() && bram.Room()->CurrentState().Members.size() == 2; });
    const CvkNetRoomMember* her = bram.Room()->CurrentState().Find(online.UserId());
    ASSERT_NE(her, nullptr);
    EXPECT_EQ(her->Name, "Mina");
    EXPECT_NE(guest, "Mina");
}

TEST_F(OnlineScreens, AConnectionThatEndsBeforeTheRoomsAreListedEndsTheWaitAndSaysSo)
{
    GreetAndHangUp relay;
    UseServer(relay.Address());
    Open();
    screen.Click("onlineGame");
    auto& connector = screen.Find<ConnectToLobbyAndTransition>();
    screen.RunUntil([&] { return connector.failure() != ""; });
    EXPECT_THAT(connector.failure().toStdString(), HasSubstr("let the connection go"));
    EXPECT_FALSE(connector.connecting());
    screen.Click("dismissFailure");
    screen.Advance(0.3);
    EXPECT_TRUE(screen.Shows("Online Game"));
}
}

namespace Crovask::Tests
{
using namespace Online;

TEST_F(OnlineScreens, ARoomAskedForWithoutAConnectionIsReportedAndTheLobbyLetsGo)
{
    ServerProcess server(serverData.Path());
    UseServer(server.Address());
    Open();
    screen.Click("onlineGame");
    screen.RunUntil([&] { return screen.Shows("Rooms"); });
    screen.Advance(0.5);

    // The connection goes as the press comes: the press is answered, not lost.
    online.Client().Disconnect();
    screen.Click("createPrivate");
    NotificationBar& bar = *screen.Find<LobbyDialog>().notifier();
    screen.RunUntil([&] { return bar.closeVisible() && bar.alpha() >= 1; });
    EXPECT_EQ(bar.message().toStdString(), texts.GetText("relay_error_420"));
    EXPECT_EQ(online.Room(), nullptr);
    CloseLobbyNotice();
    screen.RunUntil([&] { return screen.Shows("Online Game"); });
}
}
