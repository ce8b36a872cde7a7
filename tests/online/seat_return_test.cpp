/*
 * Plays a machine's return to its kept seat against a fake socket and a stepped clock. A saved
 * rejoin record starts the return, the first connections are made to fail, and then the server
 * either stays away or answers the handshake with a joined room or a refusal. Each frame moves the
 * time, then the network service, then the seat return, and the failure codes told on the way are
 * gathered for comparison.
 */
#include "front_end/saves/game_config_management_service.h"
#include "online/core/networking_settings.h"
#include "online/core/rejoin_record.h"
#include "online/core/relay_net_service.h"
#include "online/entry/seat_return.h"
#include "protocol/relay/relay_codes.h"
#include "runtime/scheduler.h"
#include "support/fake_relay_socket.h"
#include "support/log_capture.h"
#include "support/test_folders.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using namespace Protocol::Relay;
using namespace Protocol::Relay::RelayCodes;

// Hands each key back as its text, so no language data has to be loaded.
struct KeysAsTexts final : ILocalisationService
{
    std::string GetText(const std::string& key, const LocaleParams&) const override { return key; }
    bool TextExistsForKey(const std::string&) const override { return true; }
};

/// A machine started again while its room keeps its seat, whose every connection the test plays by hand on the
/// frames' clock, as the title's way back takes it.
class SeatTakenBack : public testing::Test
{
protected:
    // The network client and the seat return both read the scheduler's time, so retry pauses and
    // the seat's time limit pass in simulated seconds. If one kept another clock, the two would
    // disagree on when the time is up.
    SeatTakenBack()
    {
        online.Client().Clock = [this] { return scheduler.Now(); };
        online.KeepRejoinRecord(record);
        seat.Clock = [this] { return scheduler.Now().count(); };
        failures = seat.Failed.Subscribe([this](int code) { Failures.push_back(code); });
    }

    // One frame is 0.1 s. The clock moves first so that both ticks see the new time, and the seat
    // ticks last, after the network service has had its turn.
    void Frame()
    {
        scheduler.Step(Seconds(0.1));
        online.Tick();
        seat.Tick();
    }

    LogCapture log;
    TempFolder folder;
    std::filesystem::path record = folder.Path() / RejoinRecordFileName;
    Scheduler scheduler;
    CvkRelayNetService online{[] { return std::string("ws://node-a:7480"); }};
    FakeLines lines{online.Client()};
    FrontEnd::GameConfigManagementService handOver;
    KeysAsTexts texts;
    SeatReturn seat{online, handOver, texts};
    std::vector<int> Failures;
    // Declared last and so destroyed first, before the seat it listens to and the list its
    // callback writes to.
    Subscription failures;
};

// The server is down when the machine comes back: the first connection fails, as do the next. It tries again as a
// machine that lost its line in the game does, and ends as one: in its seat, or told why not.
TEST_F(SeatTakenBack, AFirstConnectionThatFailsIsTriedAgainUntilTheSeatIsBackOrItIsTooLate)
{
    enum class Server
    {
        BackWithTheRoom,
        BackWithoutTheRoom,
        NeverBack,
    };
    struct Case
    {
        const char* What;
        Server Comes;
        // The codes expected, in order. An empty list also stands for success, and the closing
        // checks branch on it.
        std::vector<int> Told;
    };
    for (const Case& test : {
             Case{"the server comes back without the room", Server::BackWithoutTheRoom, {GameDoesNotExist}},
             Case{"the server never comes back", Server::NeverBack, {ReconnectTooLate}},
             // Last: back in his seat, he waits there for the room's game.
             Case{"the server comes back with the room", Server::BackWithTheRoom, {}},
         })
    {
        SCOPED_TRACE(test.What);
        // The cases share one fixture, so the old connection is dropped and given a frame before
        // the lists are emptied. Cleared earlier, they could still pick up something from the case
        // before.
        online.Disconnect();
        Frame();
        Failures.clear();
        lines.All.clear();
        // Saved anew for each case, since a return that ended in a failure no longer offers its
        // seat.
        RejoinRecordFile(record).Save({.Relay = "ws://node-a:7480/relay",
                                       .Room = "room",
                                       .Actor = 3,
                                       .Secret = "secret-3",
                                       .MemberId = "me",
                                       .TimeToLive = NetworkingSettings::Inst().NetPlayerTTL});
        // The clock runs on from case to case, so times are measured from here and not from zero.
        const Seconds started = scheduler.Now();
        ASSERT_TRUE(seat.Return());
        EXPECT_FALSE(seat.WinsLineBack()) << "the first connection takes the seat, and has lost no line";

        // Nobody listens on the first connections.
        std::vector<double> attempts;
        while (lines.Count() < 4 && scheduler.Now() - started < Seconds(60))
        {
            // A line stays the last one for many frames until the next attempt; this check ends
            // it, and notes its time, just once. The first pass comes before any frame, so Return
            // must already have opened a line.
            if (!lines.Last().Ended)
            {
                attempts.push_back((scheduler.Now() - started).count());
                lines.Last().End(0);
            }
            Frame();
        }
        // The loop stops as soon as the fourth line appears, so that line is still open for the
        // server to answer on, and only three attempts have been noted.
        ASSERT_EQ(lines.Count(), 4U) << "a connection that failed is tried again";
        EXPECT_THAT(Failures, testing::IsEmpty()) << "nothing is told while the seat may still be taken back";
        EXPECT_TRUE(seat.IsReturning());
        for (std::size_t attempt = 2; attempt < attempts.size(); ++attempt)
            EXPECT_GE(attempts[attempt] - attempts[attempt - 1], 2.9) << "at the pace of a line lost in the game";

        if (test.Comes == Server::NeverBack)
        {
            // The limit of 120 s keeps the test finite should no failure ever be told.
            while (scheduler.Now() - started < Seconds(120) && Failures.empty())
            {
                if (!lines.Last().Ended)
                    lines.Last().End(0);
                Frame();
            }
            // The setting is in milliseconds and the clock in seconds; dividing by 1000.0 keeps
            // the fraction, so 62500 would give 62.5.
            const double window = NetworkingSettings::Inst().NetPlayerTTLWithGrace() / 1000.0;
            EXPECT_GE((scheduler.Now() - started).count(), window) << "not before the seat's time is up";
            EXPECT_LT((scheduler.Now() - started).count(), window + 10);
        }
        else
        {
            // The handshake goes step by step: the opened line brings Hello, Welcome brings
            // JoinRoom, and each needs a frame before its message can be looked for.
            lines.Last().Events.Opened();
            Frame();
            ASSERT_NE(lines.Last().Last<Hello>(), nullptr);
            EXPECT_EQ(lines.Last().Last<Hello>()->UserId, "me") << "as the same member";
            lines.Last().Say(Welcome{});
            Frame();
            const auto* join = lines.Last().Last<JoinRoom>();
            ASSERT_NE(join, nullptr);
            EXPECT_EQ(join->RejoinActor, 3);
            EXPECT_EQ(join->RejoinSecret, "secret-3");
            if (test.Comes == Server::BackWithTheRoom)
            {
                RoomJoined joined;
                // Either answer carries the request's own number, which ties it to the join that
                // was sent.
                joined.RequestId = join->RequestId;
                joined.Actor = 3;
                joined.RejoinSecret = "secret-3";
                joined.Room.Name = "room";
                joined.Room.MemberTimeToLive = 60000;
                joined.Room.Members = {{.Actor = 3, .UserId = "me", .Name = "Me"}};
                lines.Last().Say(joined);
            }
            else
            {
                ErrorReply refused;
                refused.RequestId = join->RequestId;
                refused.Code = GameDoesNotExist;
                lines.Last().Say(refused);
            }
            // Ten frames, one simulated second, let the answer take effect before the outcome is
            // read.
            for (int frame = 0; frame < 10; ++frame)
                Frame();
        }
        // Comparing the whole list also catches a failure told twice.
        EXPECT_EQ(Failures, test.Told);
        EXPECT_EQ(online.Client().InRoom(), test.Told.empty());
        EXPECT_EQ(seat.IsReturning(), test.Told.empty()) << "back in the seat, it waits for the room's game";
        if (!test.Told.empty())
        {
            // Once told, it is over: nothing more is tried, and the seat is no longer offered.
            const std::size_t tried = lines.Count();
            // 300 frames are 30 s, several times the pause between attempts seen above, so a retry
            // still pending would show up as a new line.
            for (int frame = 0; frame < 300; ++frame)
                Frame();
            EXPECT_EQ(lines.Count(), tried);
            EXPECT_FALSE(seat.IsOffered());
        }
    }
}
}
}
