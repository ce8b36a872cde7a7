#include "online/core/connection_status_monitor.h"
#include "online/core/notification_bar_model.h"
#include "online/core/relay_client.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "runtime/scheduler.h"
#include "support/fake_relay_socket.h"
#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using namespace Protocol::Relay;
using testing::ElementsAre;
using testing::IsEmpty;

/// What the client tells its owner, in order.
struct Told final : IRelayCallbacks
{
    void OnConnectedToMaster() override { Said.push_back("connected"); }
    void OnConnectFailed(int cause) override { Said.push_back(fmt::format("failed {}", cause)); }
    void OnConnectionLost(int cause) override { Said.push_back(fmt::format("lost {}", cause)); }
    void OnDisconnected() override { Said.push_back("disconnected"); }
    void OnJoinedLobby() override {}
    void OnLeftLobby() override {}
    void OnRoomListUpdate() override {}
    void OnCreatedRoom() override {}
    void OnCreateRoomFailed(int code, const std::string&) override { Said.push_back(fmt::format("refused {}", code)); }
    void OnJoinRoomFailed(int code, const std::string&) override { Said.push_back(fmt::format("refused {}", code)); }
    void OnJoinRandomFailed(int, const std::string&) override {}
    void OnJoinedRoom() override { Said.push_back("joined"); }
    void OnRoomReplayed() override { Said.push_back("replayed"); }
    void OnLeftRoom() override { Said.push_back("left"); }
    void OnPlayerEnteredRoom(const RelayPlayer&) override {}
    void OnPlayerLeftRoom(const RelayPlayer&) override {}
    void OnPlayerActivityChanged(const RelayPlayer&) override {}
    void OnMasterClientSwitched(const RelayPlayer*) override {}
    void OnRoomPropertiesUpdate(const std::vector<std::string>&) override {}
    void OnPlayerPropertiesUpdate(const RelayPlayer&) override {}
    void OnEvent(const EventRaised& event) override { Said.push_back(fmt::format("event {}", event.Sequence)); }

    std::vector<std::string> Said;
};

/// A client whose every connection the test plays by hand, on the frames' clock.
class FakeRelay : public testing::Test
{
protected:
    FakeRelay()
    {
        client.Callbacks = &told;
        client.Clock = [this] { return scheduler.Now(); };
        client.SetAddress("ws://node-a:7480/relay");
    }

    RelayLine& Last() { return lines.Last(); }

    /// One frame of the given seconds, then what arrived in it.
    void Frame(double seconds = 0.1)
    {
        scheduler.Step(Seconds(seconds));
        client.Service();
    }

    /// The last connection opens and the relay welcomes what it says first.
    void Welcomes()
    {
        Last().Events.Opened();
        Frame();
        ASSERT_NE(Last().Last<Hello>(), nullptr) << "a connection begins with a hello";
        Last().Say(Welcome{});
        Frame();
    }

    /// Connected, and in the room "room" as actor 3.
    void Seated()
    {
        Hello hello;
        hello.UserId = "me";
        client.Connect(std::move(hello));
        Welcomes();
        ASSERT_TRUE(client.OpJoinRoom("room"));
        RoomJoined joined = InRoom("room", 3, "secret-3");
        joined.RequestId = Last().Sent.back()->RequestId;
        Last().Say(std::move(joined));
        Frame();
        ASSERT_TRUE(client.InRoom());
        told.Said.clear();
    }

    /// What the client asked for last on the last connection: a rejoin of this seat, by name.
    static void AsksForSeat(const RelayLine& line, const std::string& room, int actor, const std::string& secret)
    {
        const auto* join = line.Last<JoinRoom>();
        ASSERT_NE(join, nullptr) << "no join was asked for";
        EXPECT_EQ(join->RoomName, room);
        EXPECT_EQ(join->RejoinActor, actor);
        EXPECT_EQ(join->RejoinSecret, secret);
    }

    LogCapture log;
    Scheduler scheduler;
    Told told;
    RelayClient client;
    FakeLines lines{client};
};

TEST_F(FakeRelay, ALostConnectionComesBackIntoItsOwnSeatOnANewOne)
{
    Seated();
    Last().End(1006);
    Frame();
    EXPECT_THAT(told.Said, ElementsAre("lost 1023", "left", "disconnected"));
    EXPECT_FALSE(client.InRoom());
    told.Said.clear();

    ASSERT_TRUE(client.ReconnectAndRejoin());
    ASSERT_EQ(lines.Count(), 2U);
    EXPECT_EQ(Last().Address, "ws://node-a:7480/relay");
    Welcomes();
    EXPECT_EQ(dynamic_cast<Hello&>(*Last().Sent.front()).UserId, "me") << "as the same member";
    AsksForSeat(Last(), "room", 3, "secret-3");
    EXPECT_EQ(client.CurrentState(), RelayClient::State::Joining);

    Last().Say(InRoom("room", 3, "secret-3"));
    Frame();
    EXPECT_TRUE(client.InRoom());
    EXPECT_THAT(told.Said, ElementsAre("connected", "joined", "replayed"))
        << "a room that keeps nothing has no past to wait for";
}

TEST_F(FakeRelay, AConnectionThatNeverOpenedLeavesTheSeatToTryForAgain)
{
    // A machine started again asks for its seat on its first connection; the server is not listening yet.
    Hello hello;
    hello.UserId = "me";
    ASSERT_TRUE(client.ConnectAndRejoin(std::move(hello), {"room", 3, "secret-3"}));
    Last().End(0);
    Frame();
    EXPECT_THAT(told.Said, ElementsAre("failed 1022", "disconnected"));

    ASSERT_TRUE(client.ReconnectAndRejoin()) << "the seat is still the one to come back to";
    Welcomes();
    AsksForSeat(Last(), "room", 3, "secret-3");
}

TEST_F(FakeRelay, ARoomOnAnotherNodeIsAskedForThereInTheSameSeatWithoutALossBeingTold)
{
    Seated();
    Last().End(1006);
    Frame();
    client.ReconnectAndRejoin();
    Welcomes();
    told.Said.clear();

    Redirect redirect;
    redirect.RequestId = Last().Sent.back()->RequestId;
    redirect.Address = "ws://node-b:7480";
    redirect.RoomName = "room";
    Last().Say(redirect);
    Frame();
    EXPECT_TRUE(lines.All[1]->Closing) << "the connection to the node without the room says goodbye";
    ASSERT_EQ(lines.Count(), 3U);
    EXPECT_EQ(Last().Address, "ws://node-b:7480/relay");
    EXPECT_EQ(client.Address(), "ws://node-b:7480/relay");
    Welcomes();
    AsksForSeat(Last(), "room", 3, "secret-3");
    Last().Say(InRoom("room", 3, "secret-3"));
    Frame();
    EXPECT_TRUE(client.InRoom());
    EXPECT_THAT(told.Said, ElementsAre("connected", "joined", "replayed")) << "the move between nodes is no loss";
}

TEST_F(FakeRelay, TheRoomsPastIsToldAsHeardOnlyOnceEveryCachedEventThatTheJoinCountedHasCome)
{
    Seated();
    const auto event = [](std::int64_t sequence) {
        EventRaised raised;
        raised.Sequence = sequence;
        return raised;
    };
    const auto rejoins = [&](int replayed) {
        client.ReconnectAndRejoin();
        Welcomes();
        told.Said.clear();
        RoomJoined joined = InRoom("room", 3, "secret-3");
        joined.Replayed = replayed;
        Last().Say(std::move(joined));
    };
    // The line drops again half-way through the replay: the rest of it comes after the next join, which counts anew.
    Last().End(1006);
    Frame();
    rejoins(3);
    Last().Say(event(1));
    Frame();
    Last().Say(event(2));
    Last().End(1006);
    Frame();
    EXPECT_THAT(told.Said, ElementsAre("joined", "event 1", "event 2", "lost 1023", "left", "disconnected"));

    rejoins(3);
    Last().Say(event(1));
    Last().Say(event(2));
    Frame();
    EXPECT_THAT(told.Said, ElementsAre("joined", "event 1", "event 2"));
    Last().Say(event(3));
    Last().Say(event(4));
    Frame();
    EXPECT_THAT(told.Said, ElementsAre("joined", "event 1", "event 2", "event 3", "replayed", "event 4"))
        << "told once, after the last that the join counted and before anything newer";
}

TEST_F(FakeRelay, ASilentLineIsGivenUpByItsPingButAnAnsweredOneOrALongFrameIsNot)
{
    enum class Relay
    {
        Silent,
        AnswersPings,
        SilentAfterARequest,
    };
    struct Case
    {
        const char* What;
        Relay Does;
        /// Seconds after the last word from the relay at which the ping goes, and the line is given up; none when
        /// it is kept.
        std::optional<double> PingAt;
        std::optional<double> GivenUpAt;
    };
    for (const Case& test : {
             Case{"idle, and the relay silent", Relay::Silent, 2, 5},
             Case{"idle, and the relay answering", Relay::AnswersPings, 2, std::nullopt},
             Case{"an event unanswered", Relay::SilentAfterARequest, 1, 4},
         })
    {
        SCOPED_TRACE(test.What);
        lines.All.clear();
        told.Said.clear();
        if (client.CurrentState() != RelayClient::State::Disconnected)
            client.Abort();
        Frame();
        Seated();
        const Seconds quietFrom = scheduler.Now();
        if (test.Does == Relay::SilentAfterARequest)
            ASSERT_TRUE(client.OpRaiseEvent(100, "{}", EventCache::None));
        std::optional<double> pingAt;
        std::optional<double> givenUpAt;
        std::uint32_t answered = 0;
        while (scheduler.Now() - quietFrom < Seconds(20) && !givenUpAt)
        {
            Frame();
            const double at = (scheduler.Now() - quietFrom).count();
            if (const Ping* ping = Last().Last<Ping>(); ping && ping->RequestId != answered)
            {
                pingAt = pingAt.value_or(at);
                if (test.Does == Relay::AnswersPings)
                {
                    Pong pong;
                    pong.RequestId = answered = ping->RequestId;
                    Last().Say(pong);
                }
            }
            if (Last().Aborted)
                givenUpAt = at;
        }
        ASSERT_TRUE(pingAt);
        EXPECT_NEAR(*pingAt, *test.PingAt, 0.15);
        if (test.GivenUpAt)
        {
            ASSERT_TRUE(givenUpAt) << "the silent line was never given up";
            EXPECT_NEAR(*givenUpAt, *test.GivenUpAt, 0.25);
            Frame();
            EXPECT_THAT(told.Said, ElementsAre("lost 1023", "left", "disconnected"));
            EXPECT_TRUE(log.Contains("The relay has not answered"));
        }
        else
        {
            EXPECT_FALSE(givenUpAt);
            EXPECT_TRUE(client.InRoom());
        }
    }

    // A frame that took five seconds, in which the client did not listen, does not count against the line: what came
    // meanwhile is read after the watch.
    lines.All.clear();
    client.Abort();
    Frame();
    Seated();
    ASSERT_TRUE(client.OpRaiseEvent(100, "{}", EventCache::None));
    while (Last().Last<Ping>() == nullptr)
        Frame();
    Pong late;
    late.RequestId = Last().Last<Ping>()->RequestId;
    Frame(5);
    EXPECT_FALSE(Last().Aborted);
    Last().Say(late);
    Frame();
    EXPECT_TRUE(client.InRoom());
}
}
}

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using namespace Protocol::Relay;

/// A member in a started room whose line freezes both ways for a while, as a stalled network does, and then carries
/// again; the test plays the relay's end of every connection on the frames' clock, and reads the bar as a player does.
TEST(AStalledLine, TheBarSaysInOneWordingThatItIsBeingWonBackUntilItCarriesAgain)
{
    for (const double frozen : {20.0, 47.0})
    {
        SCOPED_TRACE(fmt::format("frozen for {} s", frozen));
        LogCapture log;
        Scheduler scheduler;
        CvkRelayNetService online([] { return std::string("ws://node-a:7480"); });
        online.Client().Clock = [&] { return scheduler.Now(); };
        FakeLines lines(online.Client());
        NotificationBarModel bar;
        CvkNotificationDelegate notices(bar);
        CvkConnectionStatusMonitor monitor(online, notices,
                                           {.Text = [](const std::string& key) { return key; },
                                            .RealTime = [&] { return scheduler.Now().count(); },
                                            .Exit = [] {}});
        const auto frame = [&] {
            scheduler.Step(Seconds(0.1));
            online.Tick();
            notices.Update(0.1);
            monitor.Update();
        };
        // What the bar says: its notice, or between notices what stands for the state of the line.
        const auto says = [&] { return bar.IsActive() ? bar.Message() : monitor.Standing().value_or(""); };
        const auto seated = [&](RelayLine& line, std::uint32_t requestId) {
            RoomJoined joined = InRoom("room", 2, "secret-2", online.UserId());
            joined.RequestId = requestId;
            line.Say(joined);
        };
        const auto welcomed = [&](RelayLine& line) {
            line.Events.Opened();
            frame();
            line.Say(Welcome{});
            frame();
        };

        online.Connect("Me", "cvk-test");
        welcomed(lines.Last());
        online.JoinPrivateRoom("room");
        seated(lines.Last(), lines.Last().Sent.back()->RequestId);
        frame();
        ASSERT_TRUE(online.Client().InRoom());
        monitor.Enable();

        // Nothing passes either way until the line thaws; a connection opened meanwhile hangs as it opens.
        const Seconds froze = scheduler.Now();
        std::map<int, std::set<std::string>> everySecond;
        while (scheduler.Now() - froze < Seconds(frozen))
        {
            frame();
            everySecond[static_cast<int>((scheduler.Now() - froze).count())].insert(says());
        }
        EXPECT_GE(lines.Count(), 3U) << "an attempt that hangs as it opens is given up and made again";
        RelayLine& thawed = lines.Last();
        ASSERT_FALSE(thawed.Ended);
        welcomed(thawed);
        const auto* rejoin = thawed.Last<JoinRoom>();
        ASSERT_NE(rejoin, nullptr);
        EXPECT_EQ(rejoin->RejoinActor, 2);
        seated(thawed, rejoin->RequestId);
        frame();
        EXPECT_TRUE(online.Client().InRoom());
        EXPECT_EQ(says(), "") << "the bar goes once the line carries";

        // Healthy for the seconds in which the ping asks after the silence; from its answer's time on, one wording.
        for (const auto& [second, said] : everySecond)
        {
            SCOPED_TRACE(fmt::format("second {}", second));
            if (second < 5)
                EXPECT_THAT(said, testing::IsSubsetOf({"", "ZVN_reconnecting"}));
            else
                EXPECT_THAT(said, testing::ElementsAre("ZVN_reconnecting"));
        }
        EXPECT_FALSE(log.Contains("relay_error_")) << "no other wording of the same state reached the bar";
    }
}
}
}
