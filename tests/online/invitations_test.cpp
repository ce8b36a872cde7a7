/*
 * Checks the choice of friends to invite, the fetching of their pictures, the panel that sends
 * invitations and the notice that offers incoming ones. The choice is tested first by itself, then
 * through the panel, where clicks and typed letters end in a call to a fake friends service that
 * records it. Pictures are fetched over real HTTP from a small server on loopback. Incoming offers
 * run through the main menu scene, with time moved on by stepping the screen, so no test waits for
 * them in real time.
 */
#include "app/social/game_invite_service.h"
#include "app/social/platform_service.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "game_screen/notifications/notification_service.h"
#include "online/invitations/game_invite_notice.h"
#include "online/invitations/invite_friends_root.h"
#include "online/invitations/invite_selection.h"
#include "support/app/test_application.h"
#include "support/screen/screen.h"
#include "support/screen_game.h"
#include "ui_toolkit/audio/audio_service.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;

App::FriendEntry Friend(int id, std::string name)
{
    return {.Id = id, .Name = std::move(name)};
}

TEST(Invitations, InvitesOnlyTheFriendsStillTickedAndNoMoreThanThereIsRoomFor)
{
    InviteSelection selection;
    selection.Reset(2);
    EXPECT_FALSE(selection.CanInvite());
    selection.Toggle(Friend(1, "Ada"));
    selection.Toggle(Friend(2, "Bram"));
    selection.Toggle(Friend(3, "Cara"));
    // Toggling adds or removes by turns. A third tick is accepted although there is room for two,
    // but it blocks inviting until one is taken back.
    EXPECT_FALSE(selection.CanInvite());
    selection.Toggle(Friend(3, "Cara"));
    EXPECT_TRUE(selection.CanInvite());

    // The list is filled again, and every tick with it: the choice goes too.
    selection.Clear();
    // This ticks Bram afresh. Had Clear kept the old choice, the same call would untick him and
    // leave Ada, which is why the name is checked and not the count alone.
    selection.Toggle(Friend(2, "Bram"));
    ASSERT_EQ(selection.Chosen().size(), 1U);
    EXPECT_EQ(selection.Chosen()[0].Name, "Bram");
}

/// Answers every request on loopback with the same body.
class PictureServer
{
public:
    explicit PictureServer(QByteArray body) : _body(std::move(body))
    {
        EXPECT_TRUE(_server.listen(QHostAddress::LocalHost));
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = _server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                socket->readAll();
                // No Content-Length is sent, so the end of the body is marked by the connection
                // closing. Without the disconnect below, which first lets the pending bytes go
                // out, the client would wait for more.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n");
                socket->write(_body);
                socket->disconnectFromHost();
            });
        });
    }

    QString Address() const { return QString("http://127.0.0.1:%1/p.png").arg(_server.serverPort()); }

private:
    QTcpServer _server;
    QByteArray _body;
};

// Turns the loader's callback into a plain return value by running an event loop until it comes. A
// null image means that the picture was refused or failed.
QImage Fetch(const QString& address)
{
    QNetworkAccessManager network;
    FriendPicture picture(network);
    QEventLoop loop;
    bool done = false;
    QImage fetched;
    picture.Load(address, [&](const QImage& image) {
        fetched = image;
        done = true;
        loop.quit();
    });
    // Bounds the wait to ten seconds, so that a callback that never comes fails the test instead
    // of hanging it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // Load may call back before it returns. The quit would then have come before the loop ran and
    // be lost, and exec would sit until the timer.
    if (!done)
        loop.exec();
    EXPECT_TRUE(done) << address.toStdString();
    return fetched;
}

TEST(Invitations, FetchesAFriendsPictureOnlyFromTheWebAndOnlySoLarge)
{
    for (const char* address : {"file:///etc/passwd", "ftp://example.org/a.png", "javascript:alert(1)", "", "http:/x"})
        EXPECT_FALSE(FriendPicture::IsFetchable(address)) << address;
    EXPECT_TRUE(FriendPicture::IsFetchable("https://example.org/a.png"));
    // A refused address must still be answered, with a null image: Fetch itself fails if the
    // callback does not run.
    EXPECT_TRUE(Fetch("file:///etc/hostname").isNull());

    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    small.save(&buffer, "PNG");
    PictureServer fine(png);
    EXPECT_EQ(Fetch(fine.Address()).size(), QSize(8, 8));

    // The body begins with the same valid picture and exceeds MaxBytes by exactly that picture's
    // length, so its size is what gets it refused.
    PictureServer huge(png + QByteArray(FriendPicture::MaxBytes, 'x'));
    EXPECT_TRUE(Fetch(huge.Address()).isNull());
}

/// Friends as the test has them; it keeps the invitations that would go out.
class FakeFriends final : public App::IFriendsService
{
public:
    Task<bool> GetFriends() override { return Task<bool>::FromResult(true); }
    void SendInvites(const std::vector<App::FriendEntry>& recipients, const std::string& roomKey) override
    {
        for (const App::FriendEntry& recipient : recipients)
            invited.push_back(recipient.Name + "@" + roomKey);
    }

    std::vector<std::string> invited;
};

TEST(Invitations, AFriendUntickedByANarrowerListIsNotInvited)
{
    Screen screen;
    AddAppServices(screen.Services());
    FakeFriends& friends = screen.Services().Make<FakeFriends, App::IFriendsService>();
    friends.Friends = {Friend(1, "Ada"), Friend(2, "Bram"), Friend(3, "Cara")};
    friends.Friends[0].Online = true;
    friends.Friends[1].Avatar = "file:///etc/hostname";
    auto& panel = screen.Show<InviteFriendsRoot>("InviteFriends {}");
    panel.Show("482913", 2);
    screen.Step(2);

    screen.Click("friend0");
    screen.Click("friend1");
    EXPECT_TRUE(panel.canInvite());
    screen.Screenshot("online_invite_1280x720");

    // Narrowed to those with an "a": the rows are filled again, unticked, and nobody is chosen.
    screen.Click("inviteSearch");
    screen.Type("a");
    screen.Step(2);
    EXPECT_TRUE(panel.Selection().Chosen().empty());
    EXPECT_FALSE(panel.canInvite());
    // All three names contain an "a", so the same rows return. The ticks are lost because the list
    // was refilled, not because a row went away.
    ASSERT_EQ(panel.rows().size(), 3);
    // The search is now "ar", which of the three only Cara contains.
    screen.Type("r");
    screen.Step(2);
    ASSERT_EQ(panel.rows().size(), 1) << "Cara";
    // Rows are numbered by their place in the narrowed list: friend0 was Ada's row before and is
    // Cara's now.
    screen.Click("friend0");
    screen.Click("inviteSend");
    screen.Step();
    EXPECT_EQ(friends.invited, std::vector<std::string>{"Cara@482913"});
    EXPECT_FALSE(panel.shown());
}

/// Friends who invite, handed over as the server does: each invitation once, and only to a signed-in player.
class InvitingFriends final : public App::IFriendsService
{
public:
    Task<bool> GetFriends() override { return Task<bool>::FromResult(true); }
    void SendInvites(const std::vector<App::FriendEntry>&, const std::string&) override {}
    bool DeliversInvitations() const override { return signedIn; }
    Task<std::vector<App::GameInvitation>> ReceiveInvites() override
    {
        ++asks;
        // Handing over the list empties it, so a later ask gets nothing until the test fills it
        // again.
        return Task<std::vector<App::GameInvitation>>::FromResult(std::exchange(waiting, {}));
    }

    bool signedIn = false;
    std::vector<App::GameInvitation> waiting;
    int asks = 0;
};

TEST(Invitations, OffersComeNewestFirstWaitOnlySoLongAndNoneIsAskedForWhileSignedOut)
{
    Screen screen;
    AddGameServices(screen);
    Engine::Services& services = screen.Services();
    services.Make<App::GameInviteService>();
    services.Make<App::NullPlatformService, App::IPlatformService>();
    services.Make<UI::NullAudioService, UI::IAudioService>(services.Get<App::CoroutineRunner>());
    services.Make<Gameplay::NotificationService>(services.Get<ILocalisationService>());
    services.Make<FrontEnd::CvkGameResultsService>();
    services.Get<App::IPlayerPrefs>().SetBool("DisplayWelcomeDialog", false);
    InvitingFriends& friends = services.Make<InvitingFriends, App::IFriendsService>();
    screen.Load("MainMenuScene");
    // Moves time on in steps of two seconds, rounding up: 5 seconds would take three steps, 6 in
    // all.
    const auto passes = [&](double seconds) {
        for (double passed = 0; passed < seconds; passed += 2)
            screen.StepBy(Seconds(2));
    };
    passes(60);
    EXPECT_EQ(friends.asks, 0);

    friends.signedIn = true;
    // Two friends of one name are two invitations; one friend who invites again is one.
    friends.waiting = {{"A1", "Ines", "482913"}, {"B2", "Ines", "Old_Room"}, {"C3", "Piet", "Moonlit_Crossing"}};
    passes(GameInviteNotice::AskEvery);
    // B2 invites again, to another room. His new offer replaces the one for Old_Room and moves to
    // the front, so the order is B2, C3, A1: three waiting, not four.
    friends.waiting = {{"B2", "Ines", "Misty_Ford"}};
    passes(GameInviteNotice::AskEvery);
    auto& notice = screen.Find<GameInviteNotice>();
    ASSERT_TRUE(notice.shown());
    EXPECT_EQ(notice.Waiting(), 3U);
    EXPECT_TRUE(screen.Shows("Ines invites you to a game"));
    EXPECT_TRUE(screen.Shows("Room Misty_Ford"));
    screen.Click("inviteNotNow");
    EXPECT_TRUE(screen.Shows("Piet invites you to a game"));
    screen.Click("inviteNotNow");
    EXPECT_TRUE(screen.Shows("Room 482913"));
    // Piet's offer was declined above, yet a fresh invitation from him is shown again, ahead of
    // the older one from A1.
    friends.waiting = {{"C3", "Piet", "Moonlit_Crossing"}};
    passes(GameInviteNotice::AskEvery);
    EXPECT_TRUE(screen.Shows("Piet invites you to a game"));

    // Unanswered, it goes by itself; meanwhile the server is asked every so often, not every frame.
    const int before = friends.asks;
    passes(GameInviteNotice::OfferLifetime + 2);
    EXPECT_FALSE(notice.shown());
    EXPECT_EQ(notice.Waiting(), 0U);
    // About one ask for each AskEvery. The margin of two allows for the coarse steps and for the
    // run lasting a little longer than OfferLifetime.
    EXPECT_NEAR(friends.asks - before, GameInviteNotice::OfferLifetime / GameInviteNotice::AskEvery, 2);
    EXPECT_FALSE(services.Get<App::GameInviteService>().InviteAvailable());
}
}
}
