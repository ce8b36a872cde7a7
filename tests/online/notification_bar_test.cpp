#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "online/core/notification_bar.h"
#include "support/screen/screen.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;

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
}
}
