#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "online/core/notification_bar.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "state/localisation.h"
#include "support/app/test_application.h"
#include "support/fake_relay_socket.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"

#include <gmock/gmock.h>

#include <set>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using namespace Protocol::Relay;

TEST(NotificationBar, ShowsNoticesInTurnAndHoldsOneUntilItIsClosed)
{
    Screen screen;
    auto& bar = screen.Show<NotificationBar>("NotificationBar {}");
    std::vector<std::string> done;
    bar.Delegate().NotifyUser(
        "Reconnecting", NotificationPriority::Normal, [&] { done.push_back("reconnecting"); }, CallbackTrigger::Auto);
    bar.Delegate().NotifyUser(
        "Connection lost", NotificationPriority::Normal, [&] { done.push_back("lost"); }, CallbackTrigger::UserClick);
    screen.Step(2);
    EXPECT_TRUE(screen.Shows("Reconnecting"));
    EXPECT_TRUE(bar.Delegate().IsDequeuingNotifications());

    // The waiting notice replaces the one on the bar after two seconds, and the replaced one's callback never runs.
    screen.Advance(2.2);
    EXPECT_TRUE(screen.Shows("Connection lost"));
    screen.Advance(10);
    EXPECT_TRUE(screen.Shows("Connection lost")) << "a notice to be clicked stays";
    EXPECT_THAT(screen.ClippedTexts(), testing::IsEmpty());
    screen.Screenshot("notification_bar");
    screen.Click("closeNotice");
    screen.Advance(1);
    EXPECT_FALSE(screen.Shows("Connection lost"));
    EXPECT_THAT(done, testing::ElementsAre("lost"));
    EXPECT_FALSE(bar.Delegate().IsDequeuingNotifications());
}

// A dialog drawn beneath the bar, such as the pause, with a button under the notice's close button and one clear of it.
constexpr auto DialogBeneath = R"(
    Item {
        id: root
        anchors.fill: parent
        property int pressedUnder: 0
        property int pressedClear: 0

        Item {
            anchors.fill: parent

            ModalScope {
                objectName: "dialog"
                anchors.fill: parent
                rank: 1
                defaultSelected: clear

                Scrim {}
                EmblemButton {
                    anchors { right: parent.right; top: parent.top }
                    diameter: 160
                    sign: "close"
                    onClicked: root.pressedUnder++
                }
                EmblemButton {
                    id: clear
                    objectName: "clearOfTheBar"
                    anchors.centerIn: parent
                    sign: "close"
                    onClicked: root.pressedClear++
                }
            }
        }
        NotificationBar {}
    })";

TEST(NotificationBar, ANoticeToBeClosedTakesThePressesAndTheKeysBeforeTheDialogBeneath)
{
    Screen screen;
    QQuickItem& root = screen.Show<QQuickItem>(DialogBeneath);
    auto& bar = screen.Find<NotificationBar>();
    const auto& dialog = screen.Find<Engine::ModalScope>("dialog");
    int closed = 0;
    const auto finalNotice = [&] {
        bar.Delegate().NotifyUser(
            "The room has closed.", NotificationPriority::ClearAllOthers, [&] { ++closed; },
            CallbackTrigger::UserClick);
        screen.Advance(0.5);
        EXPECT_TRUE(screen.Shows("The room has closed."));
    };

    finalNotice();
    // While it waits, the dialog beneath holds still, and its own questions come behind the notice.
    screen.Click("clearOfTheBar");
    auto& question = screen.Show<Engine::ModalScope>("ModalScope { anchors.fill: parent; rank: 1 }");
    EXPECT_NE(Engine::Selection::Current().TopModal(), &question);
    question.SetActive(false);
    screen.Step();
    // The press on its close button closes it and reaches nothing beneath.
    screen.Click("closeNotice");
    screen.Advance(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen.Shows("The room has closed."));
    EXPECT_EQ(root.property("pressedUnder").toInt(), 0);
    EXPECT_EQ(root.property("pressedClear").toInt(), 0);
    EXPECT_EQ(Engine::Selection::Current().TopModal(), &dialog);

    // Keys and a pad reach the close button first, and then find the dialog where they left it.
    screen.Press(Qt::Key_Down);
    finalNotice();
    EXPECT_EQ(Engine::Selection::Current().Selected(), &screen.Find<Engine::Selectable>("closeNotice"));
    for (const QSize size : {QSize(1280, 720), QSize(2560, 1080)})
    {
        screen.Resize(size);
        screen.Screenshot(QString("notification_bar_over_a_dialog_%1x%2").arg(size.width()).arg(size.height()));
    }
    screen.Press(Qt::Key_Return);
    screen.Advance(1);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(Engine::Selection::Current().Selected(), &screen.Find<Engine::Selectable>("clearOfTheBar"));
    EXPECT_EQ(root.property("pressedClear").toInt(), 0);
}

// A player presses twice, or presses as the notice comes up: what he pressed was meant for what the notice now covers.
TEST(NotificationBar, APressThatComesAsANoticeToBeClosedShowsNeitherClosesItNorReachesBeneath)
{
    Screen screen;
    QQuickItem& root = screen.Show<QQuickItem>(DialogBeneath);
    auto& bar = screen.Find<NotificationBar>();
    int closed = 0;
    bar.Delegate().NotifyUser(
        "The room has closed.", NotificationPriority::ClearAllOthers, [&] { ++closed; }, CallbackTrigger::UserClick);
    screen.RunUntil([&] { return bar.alpha() >= 1; });
    screen.Press(Qt::Key_Return);
    screen.Click("closeNotice");
    screen.Advance(1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(screen.Shows("The room has closed.")) << "it stays to be read";
    EXPECT_EQ(root.property("pressedClear").toInt(), 0);

    // Once it has been read, the same press closes it.
    screen.Press(Qt::Key_Return);
    screen.Advance(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(screen.Shows("The room has closed."));
}

TEST(NotificationBar, ANoticeThatClearsTheOthersLeavesTheOneShowing)
{
    NotificationBarModel model;
    CvkNotificationDelegate notices(model);
    notices.NotifyUser("first");
    notices.Update(0.016);
    notices.NotifyUser("second");
    notices.NotifyUser("failed", NotificationPriority::ClearAllOthers, {}, CallbackTrigger::UserClick);
    EXPECT_EQ(model.Message(), "first");
    ASSERT_EQ(notices.NetworkNotifications.size(), 1U);
    EXPECT_EQ(notices.NetworkNotifications.front().message, "failed");
}

/// The shipped texts, and the rest of what a screen needs of the app.
const ILocalisationService& ShippedTexts(Screen& screen)
{
    AddAppServices(screen.Services());
    return screen.Services().Get<ILocalisationService>();
}

/// The bars over the screens of a machine in a room, whose every connection the test plays by hand at the relay's end.
class NotificationBarsOverARoom : public testing::Test
{
protected:
    NotificationBarsOverARoom()
    {
        online.Initialize();
        online.Connect("Me", "cvk-test");
        Welcomed(lines.Last());
        online.JoinPrivateRoom("room");
        Seated(lines.Last(), lines.Last().Sent.back()->RequestId);
    }

    /// The connection opens, and the relay welcomes it.
    void Welcomed(RelayLine& line)
    {
        line.Events.Opened();
        screen.Step();
        line.Say(Welcome{});
        screen.Step();
    }

    /// The relay answers the join with the seat of actor 2.
    void Seated(RelayLine& line, std::uint32_t requestId)
    {
        RoomJoined joined = InRoom("room", 2, "secret-2", online.UserId());
        joined.RequestId = requestId;
        line.Say(joined);
        screen.Step();
        ASSERT_TRUE(online.Client().InRoom());
    }

    /// The bar of a screen that comes up now: it watches the room at once, as the game's does.
    NotificationBar& NextScreensBar()
    {
        auto& bar = screen.Show<NotificationBar>("NotificationBar {}");
        EXPECT_NE(bar.Monitor(), nullptr);
        return bar;
    }

    LogCapture log;
    Screen screen;
    const ILocalisationService& texts = ShippedTexts(screen);
    CvkRelayNetService& online =
        screen.Services().Make<CvkRelayNetService, INetService>([] { return std::string("ws://node-a:7480"); });
    FakeLines lines{online.Client()};
    Subscription ticking = screen.Stage().Ticked.Subscribe([this] { online.Tick(); });
};

// The line drops and the screen's watch begins an attempt to win it back, which hangs as it opens; meanwhile the player
// moves on to another screen. No bar goes blank while the line is down.
TEST_F(NotificationBarsOverARoom, ABarThatComesUpWhileAnAttemptToReconnectIsUnderWaySaysSoAtOnceUntilTheRoomIsBack)
{
    const QString reconnecting = QString::fromStdString(texts.GetText("ZVN_reconnecting"));
    NotificationBar& first = NextScreensBar();
    lines.Last().End(1006);
    screen.Advance(0.3);
    ASSERT_EQ(lines.Count(), 2U) << "the first watch tries at once";
    ASSERT_EQ(online.Status(), OnlineStatus::Connecting);
    EXPECT_EQ(first.message(), reconnecting);

    first.SetActive(false);
    NotificationBar& next = NextScreensBar();
    EXPECT_EQ(next.message(), reconnecting) << "at once, not once the attempt under way is over";
    EXPECT_GE(next.alpha(), 1);
    for (int frame = 0; frame < 30; ++frame)
    {
        screen.Advance(0.1);
        ASSERT_EQ(next.message(), reconnecting) << "frame " << frame;
    }

    // The attempt gets through, and the room takes this machine back in its seat.
    ASSERT_EQ(lines.Count(), 2U) << "the attempt under way is not doubled";
    Welcomed(lines.Last());
    const auto* rejoin = lines.Last().Last<JoinRoom>();
    ASSERT_NE(rejoin, nullptr);
    EXPECT_EQ(rejoin->RejoinActor, 2);
    Seated(lines.Last(), rejoin->RequestId);
    screen.Advance(0.5);
    EXPECT_EQ(next.message(), "") << "the bar goes once the line carries";
}
// A relay newer than this build may end the line or refuse the seat with a code that has no text here: the bar over the
// game says that the connection ended, as the title and the lobby do, and names no code.
TEST_F(NotificationBarsOverARoom, ARelaysCodeWithoutATextOfItsOwnReadsThatTheConnectionEnded)
{
    const std::string ended = texts.GetText(RelayCodes::TextKey(RelayCodes::Ok));
    constexpr int UnknownClose = 1099;
    constexpr int UnknownRefusal = 32743;
    for (const int code : {UnknownClose, UnknownRefusal})
        ASSERT_FALSE(texts.TextExistsForKey(RelayCodes::TextKey(code)));
    NotificationBar& bar = NextScreensBar();
    std::set<std::string> said;
    const auto advance = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            screen.Advance(0.1);
            said.insert(bar.message().toStdString());
        }
    };

    // The relay ends the line with a close code of its own, and the line is won back.
    lines.Last().End(RelayCodes::CloseCodeOf(UnknownClose));
    advance(20);
    EXPECT_TRUE(said.contains(ended));

    // The room refuses the seat: the notice that ends the game.
    ASSERT_EQ(lines.Count(), 2U);
    Welcomed(lines.Last());
    const auto* rejoin = lines.Last().Last<JoinRoom>();
    ASSERT_NE(rejoin, nullptr);
    ErrorReply refused;
    refused.RequestId = rejoin->RequestId;
    refused.Code = UnknownRefusal;
    lines.Last().Say(refused);
    advance(20);
    ASSERT_TRUE(bar.Monitor()->HasGivenUp());
    EXPECT_EQ(bar.message().toStdString(), ended);
    EXPECT_TRUE(bar.closeVisible()) << "held until it is read";
    for (const std::string& text : said)
    {
        EXPECT_THAT(text, testing::Not(testing::HasSubstr(std::string(RelayCodes::TextPrefix))));
        EXPECT_THAT(text, testing::Not(testing::ContainsRegex("[0-9]")));
    }
}
}
}
