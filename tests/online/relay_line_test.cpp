#include "fault_proxy.h"
#include "online/core/relay_net_service.h"
#include "sim/online/own_server.h"
#include "support/log_capture.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include <gmock/gmock.h>

#include <chrono>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using Clock = std::chrono::steady_clock;
using Tools::Proxy::FaultPlan;
using Tools::Proxy::FaultProxy;

/// Seconds that the member may take to reach his room before the line is troubled.
constexpr double SetUpSeconds = 60;

/// One member in a room of his own, who reaches the relay through a line that the test can make go silent.
class LineToTheRelay : public testing::Test, IConnectionDelegate
{
protected:
    LineToTheRelay()
    {
        proxy.Start();
        hearing = online.AddDelegate(*this);
        // The way in is timed by nothing here, and on a loaded machine the server under the sanitizers can take more
        // than the ten seconds that a line given up is timed in.
        online.Connect("Member", "cvk-test");
        Pump([&] { return online.Status() == OnlineStatus::Online; }, SetUpSeconds);
        online.CreateOrJoinPrivateRoom("line");
        Pump([&] { return online.Client().InRoom(); }, SetUpSeconds);
        // An attempt that such a server let go of on the way in is the way in's, not the line's that is tried here.
        Causes.clear();
        LostAt.reset();
    }

    ~LineToTheRelay() override { hearing.Reset(); }

    void NetLog(int error, NotificationPriority) override
    {
        Causes.push_back(error);
        LostAt = Clock::now();
    }

    /// Hears the relay until the condition holds, or for the given seconds.
    void Pump(const std::function<bool()>& condition, double seconds = 10)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (!condition() && Clock::now() < end)
        {
            QCoreApplication::processEvents();
            online.Tick();
            QThread::msleep(1);
        }
    }

    double SecondsSince(Clock::time_point start) const
    {
        return std::chrono::duration<double>(LostAt.value_or(Clock::now()) - start).count();
    }

    LogCapture log;
    TempFolder folder;
    ServerProcess server{folder.Path() / "server"};
    FaultProxy proxy{"127.0.0.1", static_cast<std::uint16_t>(server.Port()), FaultPlan{}};
    CvkRelayNetService online{[this] { return fmt::format("ws://127.0.0.1:{}", proxy.Port()); }};
    std::vector<int> Causes;
    std::optional<Clock::time_point> LostAt;
    Subscription hearing;
};

TEST_F(LineToTheRelay, AnEventThatTheLineSwallowsIsNoticedWithinSecondsNotAtTheRelaysIdleTimeOut)
{
    proxy.SetPlan({.StallChance = 1});
    const auto sent = Clock::now();
    ASSERT_TRUE(online.Client().OpRaiseEvent(100, R"({"event":"game_chat"})", Protocol::Relay::EventCache::None));
    Pump([&] { return LostAt.has_value(); });

    ASSERT_TRUE(LostAt) << "the silent line was never given up";
    // A second to ask after the event, three for the ping's answer.
    EXPECT_THAT(SecondsSince(sent), testing::AllOf(testing::Gt(3.5), testing::Lt(5.5)));
    EXPECT_THAT(Causes, testing::ElementsAre(1023));
    EXPECT_TRUE(log.Contains("The relay has not answered"));
}

TEST_F(LineToTheRelay, AnIdleMemberWhoseLineWentSilentIsNoticedByHisOwnPings)
{
    // Nothing more passes from the next piece on, whichever way it goes: here the member's own ping.
    proxy.SetPlan({.StallChance = 1});
    const auto silent = Clock::now();
    Pump([&] { return LostAt.has_value(); });

    ASSERT_TRUE(LostAt) << "the silent line was never given up";
    EXPECT_LT(SecondsSince(silent), 6.0);
    EXPECT_THAT(Causes, testing::ElementsAre(1023));
}

TEST_F(LineToTheRelay, ALineThatIsCutAfterAChildWasStartedIsGivenUpAtOnce)
{
    // The soak's machines are children of the process that holds the proxies of every other game: a child that kept
    // the proxy's sockets would hold a cut line open, and the cut would be a silent stall.
    QProcess child;
    Sim::Online::DiesWithUs(child);
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    proxy.SetPlan({.CutChance = 1});
    const auto sent = Clock::now();
    ASSERT_TRUE(online.Client().OpRaiseEvent(100, R"({"event":"game_chat"})", Protocol::Relay::EventCache::None));
    Pump([&] { return LostAt.has_value(); });

    ASSERT_TRUE(LostAt) << "the cut line was never given up";
    EXPECT_LT(SecondsSince(sent), 1.0);
    EXPECT_FALSE(log.Contains("The relay has not answered"));
    child.kill();
    child.waitForFinished();
}

TEST_F(LineToTheRelay, ALongFrameInWhichTheMemberDidNotListenDoesNotCountAgainstALiveLine)
{
    ASSERT_TRUE(online.Client().OpRaiseEvent(100, R"({"event":"game_chat"})", Protocol::Relay::EventCache::None));
    // The echo waits, unread, while the frame takes its time: first long enough for a ping to ask after it...
    QThread::msleep(1200);
    online.Tick();
    // ...and then longer than any ping may wait, before the frame's events are read.
    QThread::msleep(3500);
    online.Tick();
    Pump([] { return false; }, 1);

    EXPECT_TRUE(online.Client().InRoom());
    EXPECT_THAT(Causes, testing::IsEmpty());
}
}
}
