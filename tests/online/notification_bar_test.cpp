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
