/*
 * Plays invitations to a private room between accounts on a server process, from both ends: the
 * fixture runs the menus of the player on the screen, while Friend drives account, friends and
 * relay services for somebody elsewhere. Both relays are ticked by the one stage, so waiting for
 * either side goes through the screen's AwaitServer. Each test has a server and data folder of its
 * own and starts with Open, because ids and friendships need a signed-in account. The tests follow
 * an invitation that arrives, one that is sent and one that leads nowhere.
 */
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_social_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/backend/live_ops_friends.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/expect_answer.h"
#include "liveops/news/live_ops_news_modal.h"
#include "online/chat/chat_transcript.h"
#include "online/core/network_status_service.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"
#include "online/core/relay_room.h"
#include "online/invitations/game_invite_notice.h"
#include "online/invitations/invite_friends_root.h"
#include "online/lobby/connect_to_lobby.h"
#include "online/room_setup/room_setup_dialog.h"
#include "protocol/backend/backend_codes.h"
#include "support/log_capture.h"
#include "support/online_menus.h"
#include "support/screen/screen.h"
#include "support/screen_game.h"
#include "support/server_process.h"
#include "support/test_folders.h"
#include "ui_toolkit/audio/audio_service.h"

#include <QDateTime>
#include <QTcpServer>
#include <QThread>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace FrontEnd;
using namespace LiveOps::Backend;
using namespace Online;
using namespace std::chrono_literals;

/// A player on another machine, played by the test through the services that the game's screens use: his account,
/// his friends and his connection to the relay.
class Friend
{
public:
    // Signs in and takes a name at once, waiting for each answer, so a finished Friend can be
    // befriended straight away. Each friend in a test needs a different device, since the device
    // is what he signs in with.
    Friend(Screen& screen, const ServerProcess& server, const std::string& name, const std::string& device)
        : _screen(screen),
          _client({.ServerAddress = server.Address()}),
          _account(_client),
          _data(_client),
          _social(_client),
          _friends(_social),
          _relay([address = server.Address()] { return address; }),
          _name(name)
    {
        _id = Expect(_account.LoginAnonymously(device, "secret-of-" + device + "-padded-to-its-length")).AnonymousId;
        Expect(_account.UpdateDisplayName(name));
        // Seen within the heartbeat, so his friends see him online.
        Expect(_data.UpdateStats({{"timestamp", static_cast<std::int32_t>(QDateTime::currentSecsSinceEpoch())}}));
        _relay.Initialize();
        // The handler captures this, so a Friend must not be moved or copied while it is
        // subscribed. Connecting is left to MakePrivateRoom; a friend who opens no room is ticked
        // but never goes online on the relay.
        _ticking = screen.Stage().Ticked.Subscribe([this] { _relay.Tick(); });
    }

    /// Asks the other to be friends, and the other says yes.
    void Befriend(ISocialService& other, const std::string& otherId)
    {
        // The request must be on the server before it can be accepted, and the acceptance names
        // the one who asked. For that, other has to be signed in as the account otherId.
        Expect(_social.SendFriendRequest(otherId));
        Expect(other.AcceptFriendRequest(_id));
    }

    /// Makes a private room on the relay, sits in Morvane's seat and answers the room's key.
    std::string MakePrivateRoom()
    {
        _relay.Connect(_name, _relay.OnlineVersion());
        // Each step needs the one before: a room can be asked for only when online, and Room() is
        // null until the relay has let him in.
        _screen.AwaitServer([&] { return _relay.Status() == OnlineStatus::Online; });
        _relay.CreateAndJoinPrivateRoom();
        _screen.AwaitServer([&] { return _relay.Room() != nullptr; });
        // Seat 4 is the one the joining test later waits to see held under this UserId. The
        // request is not awaited here, so the key may be returned before the seat is taken.
        _relay.Room()->SendPlayerConfigOptions(
            {.PlayerName = _name, .IsLoggedInPlayer = true, .OnlineID = _relay.UserId()}, 4);
        return _relay.Room()->CurrentState().InviteKey;
    }

    /// Invites through the friends service, as the room's panel does.
    void Invite(const std::string& friendName, const std::string& roomKey)
    {
        // GetFriends fills the Friends list that is searched below, so it has to finish first.
        // Asking each time also picks up friendships made since the last call.
        auto listing = _friends.GetFriends();
        _screen.AwaitServer([&] { return listing.IsDone(); });
        const auto found = std::ranges::find(_friends.Friends, friendName, &App::FriendEntry::Name);
        // On a failure this leaves Invite but not the test that called it, which then goes on
        // without an invitation. ASSERT_NE also requires that Invite return void.
        ASSERT_NE(found, _friends.Friends.end()) << friendName;
        // The sending is not awaited; callers wait for its effect on the receiving side instead.
        _friends.SendInvites({*found}, roomKey);
    }

    /// The invitations that wait for him.
    std::vector<App::GameInvitation> Received()
    {
        // Asking takes the invitations off the server, so a second call does not return the same
        // ones again. Whoever needs them must keep the result.
        auto asking = _friends.ReceiveInvites();
        _screen.AwaitServer([&] { return asking.IsDone(); });
        return asking.Result();
    }

    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    BackendSocialService& Social() { return _social; }
    LiveOpsFriendsService& Friends() { return _friends; }
    CvkRelayNetService& Relay() { return _relay; }

private:
    template <class T>
    T Expect(Task<Answer<T>> reply)
    {
        // Waits by running the screen rather than by blocking the thread, because the relays move
        // on only when its stage ticks.
        return ExpectAnswer(std::move(reply), [this](const std::function<bool()>& done) { _screen.AwaitServer(done); });
    }

    Screen& _screen;
    // The services below hold on to _client and _friends holds on to _social, so this order of
    // declaration is also the order they must be built in. They are destroyed in reverse, each
    // before what it uses.
    BackendClient _client;
    BackendAccountService _account;
    BackendPlayerDataService _data;
    BackendSocialService _social;
    LiveOpsFriendsService _friends;
    CvkRelayNetService _relay;
    // Stands after _relay so that it is destroyed first: its handler calls _relay.Tick().
    Subscription _ticking;
    std::string _id;
    std::string _name;
};

/// The machine on the screen: the main menu with its account, its friends and its relay, signed in on the server.
class InvitationScreens : public testing::Test
{
protected:
    InvitationScreens()
    {
        // The members have all been initialised by now, so the backend and relay services made
        // there are registered before the menu's own are added.
        AddOnlineMenuServices(services, texts);
        services.Make<GameConfigManagementService>();
        services.Make<CvkSaveGameUtils>();
        statistics.SetUpForOfflinePlay({"Sister Ildreth"});
        prefs.SetBool("DisplayWelcomeDialog", false);
        // Written before the relay is initialised and before a scene loads, so the menu finds the
        // test's server instead of DefaultOnlineServerAddress.
        prefs.SetString(OnlineServerAddressKey, server.Address());
        online.Initialize();
        _ticking = screen.Stage().Ticked.Subscribe([this] { online.Tick(); });
        ChatTranscript::ClearChatHistory();
    }
    ~InvitationScreens() override { ChatTranscript::ClearChatHistory(); }

    /// Opens the menu, signed in under a name of his own.
    void Open(const std::string& name)
    {
        screen.Load("MainMenuScene");
        screen.AwaitServer([this] { return screen.Find<LiveOps::LiveOpsSSO>().IsLoggedIn(); });
        // The news opens by itself after signing in and has to be closed, or it would lie over the
        // menu the tests click on.
        screen.AwaitServer([this] { return screen.Find<LiveOps::LiveOpsNewsModal>().shown(); });
        screen.Advance(0.5);
        screen.Click("closeNews");
        ExpectAnswer(account.UpdateDisplayName(name),
                     [this](const std::function<bool()>& done) { screen.AwaitServer(done); });
        // Signed in again, as at the next start, the game knows him by that name.
        auto& signIn = screen.Find<LiveOps::LiveOpsSSO>();
        signIn.LoginAsAnonymousUser();
        // IsLoggedIn() alone proves nothing here, as the first sign-in already made it true; the
        // new name shows that the second one has come through.
        screen.AwaitServer([&] { return signIn.IsLoggedIn() && signIn.User().DisplayName == name; });
        screen.Advance(0.5);
    }

    // Holds the signed-in account's id, so it is of use only after Open.
    std::string Id() { return screen.Find<LiveOps::LiveOpsSSO>().User().LiveOpsID; }

    void Inspect(const QString& name) { InspectOnlineScreen(screen, name); }

    // Order matters from here down: the server needs the folder, the client needs the server's
    // address, and Get finds only what an earlier initialiser has registered. In reverse, the
    // screen goes before the server and the folder goes last, when no process writes to it any
    // more.
    TempFolder serverData;
    ServerProcess server{serverData.Path()};
    Screen screen;
    const GameContent& content = AddGameServices(screen);
    Engine::Services& services = screen.Services();
    App::IPlayerPrefs& prefs = services.Get<App::IPlayerPrefs>();
    ILocalisationService& texts = services.Get<ILocalisationService>();
    CvkStatisticsService& statistics = services.Make<CvkStatisticsService>(StatisticsMappings::Load(AssetFolder()),
                                                                           texts, services.Get<App::IStorage>());
    // Takes its address from the server itself and not from the preferences, so a test can point
    // the relay elsewhere while the account stays reachable.
    BackendClient& client = services.Make<BackendClient>(BackendClient::Config{.ServerAddress = server.Address()});
    BackendAccountService& account = services.Make<BackendAccountService, IAccountService>(client);
    BackendPlayerDataService& playerData = services.Make<BackendPlayerDataService, IPlayerDataService>(client);
    // Registered for the screens under its interface; the reference kept here is what the tests
    // pass to Befriend as the player's own side.
    BackendSocialService& social = services.Make<BackendSocialService, ISocialService>(client);
    BackendGameOpsService& gameOps = services.Make<BackendGameOpsService, IGameOpsService>(client);
    BackendEconomyService& economy = services.Make<BackendEconomyService, IEconomyService>(client);
    LiveOpsFriendsService& friends = services.Make<LiveOpsFriendsService, App::IFriendsService>(social, &texts);
    // The address is read from the preferences each time it is asked for, so a test can change the
    // setting after construction and the next connection uses it.
    CvkRelayNetService& online = services.Make<CvkRelayNetService, INetService>(
        [this] { return prefs.GetString(OnlineServerAddressKey, DefaultOnlineServerAddress); });

private:
    Subscription _ticking;
};

TEST_F(InvitationScreens, AFriendsInvitationIsOfferedOnTheMenusAndJoiningItSeatsThePlayerInHerPrivateRoom)
{
    Open("Bram");
    Friend ines(screen, server, "Ines", "ANDROID_INES");
    Friend piet(screen, server, "Piet", "ANDROID_PIET");
    // Only Ines becomes a friend. Piet has an account but no tie to Bram, which makes him the
    // stranger below.
    ines.Befriend(social, Id());
    const std::string key = ines.MakePrivateRoom();

    // A stranger cannot invite him: the server refuses, and nothing reaches his machine.
    auto inviting = piet.Social().InviteFriendToGame(Id(), "777777");
    screen.AwaitServer([&] { return inviting.IsDone(); });
    const Answer<> refused = inviting.Result();
    // Failure() is read only when there is no answer to hold, hence the branch instead of a plain
    // expectation.
    if (refused)
        ADD_FAILURE() << "a stranger's invitation went through";
    else
        EXPECT_EQ(refused.Failure().code, Protocol::Backend::BackendCodes::NotAFriend);

    ines.Invite("Bram", key);
    auto& notice = screen.Find<GameInviteNotice>();
    screen.AwaitServer([&] { return notice.shown(); });
    EXPECT_TRUE(screen.Shows("Ines invites you to a game"));
    EXPECT_EQ(notice.Waiting(), 1U) << "only his friend's";
    Inspect("invitation_title");

    // Put off, it is gone for good: the server handed it over once.
    screen.Click("inviteNotNow");
    // Two intervals, so at least one more asking falls within the time in which the notice must
    // stay away.
    screen.Advance(GameInviteNotice::AskEvery * 2);
    EXPECT_FALSE(notice.shown());

    // Asked again while he looks at the ways to play, he takes it up: to the server, the lobby and into her room.
    screen.Click("play");
    screen.Advance(0.5);
    ines.Invite("Bram", key);
    screen.AwaitServer([&] { return notice.shown(); });
    EXPECT_TRUE(screen.Shows("Online Game")) << "on the game-mode screen";
    Inspect("invitation_mode");
    screen.Click("inviteJoin");
    auto& room = screen.Find<RoomSetupDialog>();
    screen.AwaitServer([&] { return room.IsEnabled() && screen.Shows("The Table"); });
    ASSERT_NE(online.Room(), nullptr);
    EXPECT_EQ(online.Room()->CurrentState().InviteKey, key);
    EXPECT_EQ(online.Room()->CurrentState().Type, RoomType::Private);
    // Seats and members reach each machine through the relay in their own time, so each side is
    // awaited separately: first Bram's view of Ines in seat 4, then Ines's view of a room with two
    // members.
    screen.AwaitServer([&] { return room.Seats().IsHeldBy(4, ines.Relay().UserId()); });
    EXPECT_TRUE(screen.Shows("Ines"));
    screen.AwaitServer([&] { return ines.Relay().Room()->CurrentState().Members.size() == 2; });
    EXPECT_TRUE(screen.Shows("Bram")) << "the room knows him by his account's name";
    EXPECT_FALSE(services.Get<App::GameInviteService>().InviteAvailable()) << "claimed by the lobby";
    screen.Advance(0.5);
    Inspect("invitation_joined");

    // An invitation to the room he is in asks nothing of him.
    ines.Invite("Bram", key);
    // The key is that of online.Room(), so the notice has to drop the invitation without showing
    // it, and nothing may be left for the lobby to claim.
    screen.Advance(GameInviteNotice::AskEvery * 2);
    EXPECT_FALSE(notice.shown());
    EXPECT_FALSE(services.Get<App::GameInviteService>().InviteAvailable());
}

TEST_F(InvitationScreens, TheRoomsPanelInvitesAFriendAndSaysWhenTheFriendshipHasEnded)
{
    Open("Ines");
    Friend bram(screen, server, "Bram", "ANDROID_BRAM");
    Friend piet(screen, server, "Piet", "ANDROID_PIET");
    // Both befriend her before the panel opens; the wait for two rows below counts on it.
    bram.Befriend(social, Id());
    piet.Befriend(social, Id());

    screen.Click("play");
    screen.Advance(0.5);
    screen.Click("onlineGame");
    screen.AwaitServer([&] { return screen.Shows("Rooms"); });
    screen.Click("createPrivate");
    screen.AwaitServer([&] { return screen.Shows("The Table"); });
    screen.Advance(0.5);
    // Read from her own room, to be compared with the key that arrives at Bram's end.
    const std::string key = online.Room()->CurrentState().InviteKey;

    screen.Click("invite");
    auto& panel = screen.Find<InviteFriendsRoot>();
    screen.AwaitServer([&] { return !panel.loading() && panel.rows().size() == 2; });
    screen.Advance(0.5);
    screen.Click("Bram");
    EXPECT_TRUE(panel.canInvite());
    Inspect("invite_panel");
    screen.Click("inviteSend");
    screen.Advance(0.3);
    EXPECT_FALSE(panel.shown());
    std::vector<App::GameInvitation> received;
    // The condition itself asks the server, anew on each pass. It stops at the first answer that
    // is not empty and keeps it in received, because asking again would find nothing.
    screen.AwaitServer([&] {
        received = bram.Received();
        return !received.empty();
    });
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].InviterName, "Ines");
    EXPECT_EQ(received[0].RoomKey, key);
    EXPECT_TRUE(piet.Received().empty()) << "not chosen";

    // Piet ends the friendship while the panel lists him: his invitation is refused, and the bar says so by name.
    screen.Click("invite");
    screen.AwaitServer([&] { return !panel.loading() && panel.rows().size() == 2; });
    screen.Click("Piet");
    // The order is the point: Piet is listed and chosen first, then the friendship ends, and that
    // is awaited before sending. Sent any earlier, the invitation could still go through.
    auto ending = piet.Social().RemoveFriend(Id());
    screen.AwaitServer([&] { return ending.IsDone(); });
    screen.Click("inviteSend");
    // Taken from the room dialog and not from the panel, which closes on sending before the
    // refusal comes back.
    const NotificationBar& bar = *screen.Find<RoomSetupDialog>().notifier();
    screen.AwaitServer([&] { return bar.message().contains("Piet was not invited"); });
    EXPECT_THAT(bar.message().toStdString(), testing::HasSubstr("Only a friend can be invited."));
    EXPECT_TRUE(piet.Received().empty());
}

TEST_F(InvitationScreens, AnInvitationThatCannotBeFollowedIsLetGoAndTheTitleStaysPut)
{
    Open("Bram");
    auto& invites = services.Get<App::GameInviteService>();
    auto& connector = screen.Find<ConnectToLobbyAndTransition>();

    // A relay that takes the connection and says nothing: the player stops waiting, and the invitation goes too.
    QTcpServer silent;
    // Without a port given, the system picks a free one, which serverPort() then tells.
    // Connections are accepted by the system, but nobody answers the WebSocket handshake, so
    // connecting neither succeeds nor fails by itself at once.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    prefs.SetString(OnlineServerAddressKey, QString("ws://127.0.0.1:%1").arg(silent.serverPort()).toStdString());
    // Put straight into the service, with no friend or server involved. The key need not belong to
    // a room, as neither attempt gets far enough to ask for one.
    invites.AddInvite("482913");
    screen.RunUntil([&] { return connector.connecting(); });
    screen.Click("stopConnecting");
    screen.Advance(0.5);
    EXPECT_FALSE(connector.connecting()) << "not started again";
    // Were the invitation still there, the menu would take it up and start connecting again.
    EXPECT_FALSE(invites.InviteAvailable());

    // The relay is not where the settings say.
    std::string gone;
    {
        TempFolder elsewhere;
        // Started only to learn an address that was really in use. The process and its folder end
        // with this block, while the copy in gone outlives them, so nothing is listening there
        // when the relay tries it.
        ServerProcess stopped(elsewhere.Path());
        gone = stopped.Address();
    }
    prefs.SetString(OnlineServerAddressKey, gone);
    invites.AddInvite("482913");
    screen.RunUntil([&] { return connector.failure() != ""; });
    // The failure has to use up the invitation just as stopping did, or dismissing the message
    // would lead to another attempt.
    EXPECT_FALSE(invites.InviteAvailable());

    screen.Click("dismissFailure");
    screen.Advance(0.3);
    screen.Press(Qt::Key_Escape);
    // Gives the title a full second in which it could still leave for another screen before the
    // check.
    screen.Advance(1);
    EXPECT_TRUE(screen.Shows("Quit")) << "back at the title, and kept there";
}
}
}
