/*
 * Drives real net services against a server process started by the test, and checks what the
 * members of a room are told of starts, rules, seats, chat, rejoins and lost lines. Most tests
 * begin in a fixture that has already brought a leader and a member into one room; from there the
 * test calls a service, pumps until the effect arrives, and compares what the listeners recorded.
 * The connection monitor is stepped by hand on a clock that the test advances, so long waits pass
 * in few rounds. Where something must not happen, the test first lets the relay settle and then
 * looks at the records.
 */
#include "actions/actions.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar_model.h"
#include "online/core/rejoin_record.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "protocol/room/game_events.h"
#include "protocol/room/room_names.h"
#include "runtime/json_text.h"
#include "state/events/game_events.h"
#include "state/game_action.h"
#include "state/sequences.h"
#include "support/log_capture.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <QCoreApplication>

#include <QThread>
#include <fstream>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using testing::ElementsAre;

/// What a room tells one member.
struct Heard final : ICvkRoomDelegate, IConnectionDelegate
{
    void OnGameStarted(const GameStartEvent& start) override { Seeds.push_back(start.seed); }
    void OnGameOptionsSynced(const Core::AdvancedRules& rules) override { Rules.push_back(rules.Lairs); }
    void OnPlayerConfigSynced(const Core::PlayerConfig& config, int seat) override
    {
        // Seat and name go into one string, so that "0:Leader" checks both at once.
        Seats.push_back(fmt::format("{}:{}", seat, config.PlayerName));
    }
    void RoomJoinError(int error, const std::string& result) override
    {
        // The number and the text are both kept, which gives entries such as "420 No connection".
        JoinErrors.push_back(fmt::format("{} {}", error, result));
    }
    // Keeps the event's name alone; the payload is checked through the other callbacks or the game
    // room.
    void OnMessage(const NetMessage& message) override { Events.push_back(message.Event); }
    /// As the connection monitor does: the room's cached events follow the join at once.
    void RoomJoined(CvkRelayRoom& room) override
    {
        if (FollowsRejoins)
            Hearing += room.AddDelegate(*this);
    }

    // Off for the fixture's two listeners, which are subscribed to their rooms by hand after the
    // set-up. With it on there as well, they would be subscribed twice and note each event twice.
    bool FollowsRejoins = false;
    std::vector<int> Seeds;
    std::vector<bool> Rules;
    std::vector<std::string> Seats;
    std::vector<std::string> JoinErrors;
    std::vector<std::string> Events;
    // Declared last and so destroyed first: the subscriptions end before the vectors that the
    // callbacks write to.
    Subscriptions Hearing;
};

/// Two members of one room on a relay of the test's: the first made it and leads it.
class TwoMembers : public testing::Test
{
protected:
    // The order makes the roles: the leader signs in and creates the room before the member even
    // connects, so the member can only join what is there.
    TwoMembers()
    {
        leaderHeard.Hearing += leader.AddDelegate(leaderHeard);
        memberHeard.Hearing += member.AddDelegate(memberHeard);
        leader.Connect("Leader", "cvk-test");
        Pump([&] { return leader.Status() == OnlineStatus::Online; });
        leader.CreateOrJoinPrivateRoom("room");
        Pump([&] { return leader.Client().InRoom(); });
        member.Connect("Member", "cvk-test");
        Pump([&] { return member.Status() == OnlineStatus::Online; });
        member.JoinPrivateRoom("room");
        // Waits for both views. The member may be in the room before the leader has heard of him,
        // and a test that began then would find a room of one on the leader's side.
        Pump([&] { return member.Client().InRoom() && leader.Room()->CurrentState().Members.size() == 2; });
        // The room listeners come after the last wait, so the records start empty of whatever the
        // set-up itself caused.
        leaderHeard.Hearing += leader.Room()->AddDelegate(leaderHeard);
        memberHeard.Hearing += member.Room()->AddDelegate(memberHeard);
    }

    /// Lets both hear the relay until the condition holds; fails after half a minute, which a machine that runs the
    /// sanitized tests beside other work can need to start the server and sign in.
    void Pump(const std::function<bool()>& condition, double seconds = 30)
    {
        // Counts rounds and not time: 30 seconds are 30'000 rounds, and as each sleeps for a
        // millisecond on top of its work, the real wait can be longer but not shorter. The
        // fractional product lets callers pass fractions of a second.
        for (int round = 0; round < seconds * 1000 && !condition(); ++round)
        {
            QCoreApplication::processEvents();
            leader.Tick();
            member.Tick();
            for (CvkRelayNetService* other : others)
                other->Tick();
            QThread::msleep(1);
        }
        // The condition is evaluated again after the loop, so one that counts or steps a frame
        // does so once more. A fatal failure returns from this function alone; the calling test
        // goes on to its next line.
        ASSERT_TRUE(condition()) << "the relay did not get there";
    }

    /// Brings another member into the room, who is told of its events from then on.
    void Join(CvkRelayNetService& other, Heard& heard)
    {
        // Subscribed before the connect, because the listener reaches the room through the join
        // callback and would otherwise miss the cached events that follow it.
        heard.Hearing += other.AddDelegate(heard);
        heard.FollowsRejoins = true;
        JoinAs(other, "Other");
    }

    /// Brings another machine into the room under this name.
    void JoinAs(CvkRelayNetService& other, const std::string& name)
    {
        // Registered before the connect: Pump ticks the services it knows, and the sign-in below
        // needs those ticks.
        others.push_back(&other);
        other.Connect(name, "cvk-test");
        Pump([&] { return other.Status() == OnlineStatus::Online; });
        other.JoinPrivateRoom("room");
        Pump([&] { return other.Client().InRoom(); });
    }

    /// The machine's process dies with its connection and says nothing, and the leader sees its member go.
    void Dies(std::optional<CvkRelayNetService>& machine)
    {
        // Copied first, since the leader is asked about this id after the service that knew it has
        // been destroyed.
        const std::string memberId = machine->UserId();
        machine->Client().Abort();
        // Must come before the reset, while the optional still holds the object whose address is
        // compared, and before the next Pump, which would tick a destroyed service.
        std::erase(others, &*machine);
        machine.reset();
        Pump([&] { return !leader.Room()->IsPlayerActive(memberId); });
    }

    /// Long enough for anything sent to have come back to both.
    void Settle()
    {
        // The condition turns true at its 301st call, so 300 full rounds pass, at least 300
        // milliseconds.
        int rounds = 0;
        Pump([&] { return ++rounds > 300; });
    }

    TempFolder folder;
    // Declared before the two services, so the server is still running while they are torn down,
    // and after the folder that holds its data.
    ServerProcess server{folder.Path() / "server"};
    CvkRelayNetService leader{[this] { return server.Address(); }};
    CvkRelayNetService member{[this] { return server.Address(); }};
    // The listeners come after the services and are destroyed before them, which releases their
    // subscriptions while the services still exist.
    Heard leaderHeard;
    Heard memberHeard;
    // Borrowed pointers to services that live in the test's body. One that is destroyed before a
    // later Pump must be erased first, as Dies does; one that lasts until the body ends can stay,
    // since nothing pumps after that.
    std::vector<CvkRelayNetService*> others;
};

TEST_F(TwoMembers, OnlyTheLeaderStartsTheGameOrSetsTheRules)
{
    ASSERT_TRUE(leader.Room()->IsLocalLeader());
    ASSERT_FALSE(member.Room()->IsLocalLeader());
    const LogCapture log;
    // The member tries first, while no rules or start exist, so anything in the records after the
    // settling could only have come from him.
    member.Room()->SendGameConfigOptions({.Lairs = true});
    member.Room()->StartGame();
    Settle();
    EXPECT_TRUE(leaderHeard.Rules.empty() && memberHeard.Rules.empty());
    EXPECT_TRUE(leaderHeard.Seeds.empty() && memberHeard.Seeds.empty());
    EXPECT_TRUE(log.Contains("only the leader starts the game"));

    leader.Room()->SendGameConfigOptions({.Lairs = true});
    leader.Room()->StartGame();
    Pump([&] { return leaderHeard.Seeds.size() == 1 && memberHeard.Seeds.size() == 1; });
    // Exactly one entry: the leader's rules arrived and the member's earlier attempt did not turn
    // up late.
    EXPECT_THAT(memberHeard.Rules, ElementsAre(true));
    EXPECT_EQ(leaderHeard.Seeds, memberHeard.Seeds) << "every member starts with the leader's seed";
}

TEST_F(TwoMembers, NothingThatFollowedARoomIsToldAfterItOrTheRoomHasGone)
{
    /// Counts the starts it hears, in a tally that outlives it.
    struct Follower final : ICvkRoomDelegate
    {
        // The members are initialised in the order of their declaration, so the reference is bound
        // before the room gets to know this object.
        explicit Follower(CvkRelayRoom& room, int& starts) : Starts(starts), Hearing(room.AddDelegate(*this)) {}
        void OnGameStarted(const GameStartEvent&) override { ++Starts; }

        int& Starts;
        Subscription Hearing;
    };
    int goneStarts = 0;
    int keptStarts = 0;
    // Held in an optional so that it can be destroyed in the middle of the test, while the second
    // follower of the same room stays.
    std::optional<Follower> gone(std::in_place, *member.Room(), goneStarts);
    const Follower kept(*member.Room(), keptStarts);
    gone.reset();
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    EXPECT_EQ(goneStarts, 0) << "a follower that has gone is not told";
    EXPECT_EQ(keptStarts, 1);

    // The member's room goes, and with it whatever it was told to tell; his follower outlives it and hears no more.
    member.ClearRoom();
    // The leader still has his room. His second seed proves that this start did go round, so the
    // silence on the member's side is not for want of an event.
    leader.Room()->StartGame();
    Pump([&] { return leaderHeard.Seeds.size() == 2; });
    Settle();
    EXPECT_EQ(keptStarts, 1);
    EXPECT_EQ(memberHeard.Seeds.size(), 1U) << "the room that has gone no longer hears the net service";
}

TEST_F(TwoMembers, APrivateRoomMadeForTheGameGrowsByOneSeatOnceSomebodyJoinsIt)
{
    EXPECT_EQ(leader.Room()->CurrentState().MaxPlayers, 5);
    // The joiner writes both; each member hears the change when the relay's word reaches him.
    const auto spectators = [&] {
        // An optional: an empty one means that nobody has written the property yet, which is
        // different from a count of zero.
        return member.Client().RoomProperty(Protocol::Room::RoomProperties::SpectatorCount);
    };
    // Both changes are awaited together because they are read on different machines: the size on
    // the leader's, the count on the member's.
    Pump([&] { return leader.Client().CurrentRoom()->MaxMembers == 6 && spectators().has_value(); });
    EXPECT_EQ(leader.Client().CurrentRoom()->MaxMembers, 6);
    EXPECT_EQ(spectators(), 0);
}

TEST_F(TwoMembers, TheSenderIsWhomTheRelaySaysAndNeverWhatThePayloadClaims)
{
    // The ids that members see are made up for the room: long, random, and each its own.
    EXPECT_THAT(leader.UserId(), testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_NE(leader.UserId(), member.UserId());

    // The action itself is well formed; what is false is the sender, given as the leader although
    // the member sends it.
    const GameEvent forged{.eventData = std::make_shared<Core::GameActions::PassAction>(0),
                           .senderId = leader.UserId()};
    // Goes through the client and not the room, so that the test decides every byte of the
    // envelope, the false sender included.
    member.Client().OpRaiseEvent(Protocol::Room::EventCode,
                                 R"({"event": "game_action", "payload": )" + WriteJson(forged) + "}",
                                 Protocol::Relay::EventCache::Room);
    Pump([&] { return !leader.GameRoom().Messages.empty(); });
    const Core::RoomAction& received = leader.GameRoom().Messages.front();
    EXPECT_EQ(received.SenderId, member.UserId());
    // The leader's flag follows the true sender as well: the id in the payload is the leader's,
    // and still the action does not count as his.
    EXPECT_FALSE(received.SentByLeader);
}

TEST_F(TwoMembers, AMemberTakesOnlyAFreeSeatOrHisOwnAndNoSeatOutsideTheTable)
{
    const LogCapture log;
    leader.Room()->SendPlayerConfigOptions({.PlayerName = "Leader", .OnlineID = leader.UserId()}, 0);
    // The claims below are judged against seat 0 being taken, so the member must have seen the
    // leader sit down first.
    Pump([&] { return memberHeard.Seats.size() == 1; });

    // Four claims, of which one may pass: seat 0 is held by the leader, seat 2 is free but claimed
    // in the leader's name, seat 9 is not at the table, and seat 1 is free and claimed for the
    // member himself.
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Thief", .OnlineID = member.UserId()}, 0);
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Framed", .OnlineID = leader.UserId()}, 2);
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Nowhere", .OnlineID = member.UserId()}, 9);
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Member", .OnlineID = member.UserId()}, 1);
    Pump([&] { return memberHeard.Seats.size() == 2 && leaderHeard.Seats.size() == 2; });
    // The wait above ends at two entries; settling gives a wrongly accepted claim the time to show
    // as a third.
    Settle();

    EXPECT_THAT(leaderHeard.Seats, ElementsAre("0:Leader", "1:Member"));
    // Both sides must reach the same list, the sender of the refused claims among them.
    EXPECT_EQ(leaderHeard.Seats, memberHeard.Seats);
    EXPECT_TRUE(log.Contains("there is no seat 9"));
    EXPECT_TRUE(log.Contains("seat 0 is not his to set"));
}

TEST_F(TwoMembers, ARejoinerGetsEveryCachedEventAgainAfterTheLeaderHasGone)
{
    leader.Room()->SendGameConfigOptions({.Lairs = true});
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    leader.LeaveRoom();
    // The member's own view must show him alone and leading before his line is cut, or the
    // leader's departure could still be under way when he returns.
    Pump([&] { return member.Room()->CurrentState().Members.size() == 1 && member.Room()->IsLocalLeader(); });

    // The member's connection breaks, and he comes back into his seat.
    member.Client().Abort();
    Pump([&] { return !member.Client().InRoom(); });
    // Set before the reconnect, since the room's cached events come straight after the join.
    memberHeard.FollowsRejoins = true;
    member.Reconnect();
    Pump([&] { return memberHeard.Seeds.size() == 2; });
    ASSERT_EQ(memberHeard.Seeds.size(), 2U);
    // The same seed twice: the second is the old start told again, not a new game.
    EXPECT_EQ(memberHeard.Seeds[0], memberHeard.Seeds[1]);
    // One entry from when the rules were set and one from the replay.
    EXPECT_THAT(memberHeard.Rules, ElementsAre(true, true)) << "the gone leader's rules still count";
}

TEST_F(TwoMembers, AMemberBackAsTheLeaderIsToldOfHisRejoinOnlyWithTheOldLeadersAnswerThatCameWhileHeWasAway)
{
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    // The member asks for his turn, and the leader has his request; then the member's line breaks, and the leader's
    // confirmation, sent while he is away, is kept by the room as the leader leaves it.
    auto request = std::make_shared<Core::GameActions::PassAction>(0);
    // The leader later sends this same object, so request and confirmation share their number and
    // differ in the sender alone.
    request->UID = 0;
    member.GameRoom().SendAction(request);
    // The sender's own room has to hold the request too, since the snapshot below expects it
    // there.
    Pump([&] { return leader.GameRoom().Messages.size() == 1 && member.GameRoom().Messages.size() == 1; });
    const std::string memberId = member.UserId();
    const std::string leaderId = leader.UserId();
    member.Client().Abort();
    // Both ends must know of the break. If the confirmation went out earlier, it could still reach
    // the member over his old line, and the test would prove nothing.
    Pump([&] { return !member.Client().InRoom() && !leader.Room()->IsPlayerActive(memberId); });
    leader.GameRoom().SendAction(request);
    Pump([&] { return leader.GameRoom().Messages.size() == 2; });
    leader.LeaveRoom();
    Pump([&] { return !leader.Client().InRoom(); });

    // What the game finds in the room as it hears that the member is back: under "Speedy Telegraph" it offers him his
    // turn again unless the old leader's answer is there.
    std::vector<std::string> seen;
    // The messages are copied inside the callback, because a look taken afterwards could not tell
    // what was there at the signal from what came a moment later.
    const Subscription rejoined = member.GameRoom().Rejoined.Subscribe([&] {
        std::vector<std::string> messages;
        for (const Core::RoomAction& message : member.GameRoom().Messages)
        {
            messages.push_back(fmt::format("{} from {}{}", message.Action->ToString(),
                                           message.SenderId == leaderId ? "the leader" : "the member",
                                           message.SentByLeader ? ", leading" : ""));
        }
        seen.push_back(fmt::format("{}: {}", member.GameRoom().IsLocalLeader() ? "leading" : "not leading",
                                   fmt::join(messages, "; ")));
    });
    member.Reconnect();
    Pump([&] { return !seen.empty(); });
    // The matcher asks for a single entry, so time is given for a second signal to appear if there
    // were one.
    Settle();
    EXPECT_THAT(seen, ElementsAre("leading: PassAction:0 from the member; PassAction:0 from the leader, leading"))
        << "told once, with the room's past in";
}

TEST_F(TwoMembers, WhatTheRoomTurnedDownStaysTurnedDownWhenItsSenderHasGone)
{
    CvkRelayNetService third{[this] { return server.Address(); }};
    Heard thirdHeard;
    Join(third, thirdHeard);
    leader.Room()->SendGameConfigOptions({.Lairs = true});
    leader.Room()->StartGame();
    // The third member has the true start before the false one is sent, so his first seed is known
    // to be the leader's.
    Pump([&] { return thirdHeard.Seeds.size() == 1; });
    const LogCapture log;
    member.Room()->SendGameConfigOptions({.Lairs = false});
    member.Room()->StartGame();
    // Waits until the refusal is on record, so that the member leaves after his forgeries have
    // been judged and not before.
    Pump([&] { return log.Contains("only the leader starts the game"); });
    member.LeaveRoom();
    // Three members less the one who left; the third must see this before his own line is cut.
    Pump([&] { return third.Room()->CurrentState().Members.size() == 2; });

    // The third member drops and comes back: the room gives him everything it keeps, the forgeries of the member who
    // has gone among it.
    third.Client().Abort();
    Pump([&] { return !third.Client().InRoom(); });
    third.Reconnect();
    Pump([&] { return thirdHeard.Seeds.size() == 2; });
    Settle();
    // The rules as first heard and as replayed. A false in the list would mean that the forged
    // options were taken, live or from the room's keeping.
    EXPECT_THAT(thirdHeard.Rules, ElementsAre(true, true));
    ASSERT_EQ(thirdHeard.Seeds.size(), 2U);
    EXPECT_EQ(thirdHeard.Seeds[0], thirdHeard.Seeds[1]) << "only the leader's start counts";
}

TEST_F(TwoMembers, ANewcomerComesToTheSameSeatsAsThoseWhoSawTheClaimsBeingMade)
{
    CvkRelayNetService third{[this] { return server.Address(); }};
    Heard thirdHeard;
    Join(third, thirdHeard);
    third.Room()->SendPlayerConfigOptions({.PlayerName = "Third", .OnlineID = third.UserId()}, 1);
    // The third's claim has to be settled first, so that the member's claim for the same seat
    // finds it held.
    Pump([&] { return leaderHeard.Seats.size() == 1; });
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Member", .OnlineID = member.UserId()}, 1);
    Settle();
    third.LeaveRoom();
    Pump([&] { return leader.Room()->CurrentState().Members.size() == 2; });
    // The seat's holder has gone, but only the leader frees it.
    member.Room()->SendPlayerConfigOptions({.PlayerName = "Member", .OnlineID = member.UserId()}, 1);
    Settle();
    EXPECT_THAT(leaderHeard.Seats, ElementsAre("1:Third"));

    CvkRelayNetService newcomer{[this] { return server.Address(); }};
    Heard newcomerHeard;
    Join(newcomer, newcomerHeard);
    Settle();
    // The newcomer never saw the third member present, yet has to give him seat 1 and turn down
    // both of the member's claims, as those did who were there.
    EXPECT_EQ(newcomerHeard.Seats, leaderHeard.Seats);
}

TEST_F(TwoMembers, ANewcomerGetsTheRulesOfALeaderWhoHasGone)
{
    leader.Room()->SendGameConfigOptions({.Lairs = true});
    // The rules have gone through the relay once the member hears them; if the leader left sooner,
    // the newcomer's empty record could have another cause.
    Pump([&] { return memberHeard.Rules.size() == 1; });
    leader.LeaveRoom();
    Pump([&] { return member.Room()->IsLocalLeader(); });

    CvkRelayNetService newcomer{[this] { return server.Address(); }};
    Heard newcomerHeard;
    Join(newcomer, newcomerHeard);
    Pump([&] { return !newcomerHeard.Rules.empty(); });
    EXPECT_THAT(newcomerHeard.Rules, ElementsAre(true));
}

TEST_F(TwoMembers, ANewcomerHearsWhatTheRoomKeepsAndNoChatSaidBeforeHim)
{
    leader.Room()->SendChat(std::make_shared<Core::GameActions::NetChat>("Before you came", 0));
    leader.Room()->SendRematchVote();
    leader.Room()->SendPlayerConfigOptions({.PlayerName = "Leader", .OnlineID = leader.UserId()}, 0);
    // The member's copy of the chat line proves that it was sent, so its absence at the newcomer's
    // means that it was not kept.
    Pump([&] { return memberHeard.Seats.size() == 1 && member.GameRoom().ChatMessages.size() == 1; });

    CvkRelayNetService newcomer{[this] { return server.Address(); }};
    Heard newcomerHeard;
    Join(newcomer, newcomerHeard);
    Pump([&] { return newcomerHeard.Seats.size() == 1; });
    Settle();
    // Kept events come in the order of their sending, the vote before the seat, and no chat event
    // stands among them.
    EXPECT_EQ(newcomerHeard.Events, (std::vector<std::string>{"rematch_vote", "playeroptions_sync"}));
    EXPECT_TRUE(newcomer.GameRoom().ChatMessages.empty());
}

TEST_F(TwoMembers, TheMonitorBringsADroppedMemberBackAndSendsAgainWhatWasNotEchoed)
{
    NotificationBarModel bar;
    // Shorter than the 0.1 seconds that each update below passes, so notices do not hold up the
    // attempts.
    bar.KeepAliveTime = 0.05;
    CvkNotificationDelegate notices(bar);
    double now = 0;
    bool exited = false;
    CvkConnectionStatusMonitor monitor(member, notices,
                                       {.Text = [](const std::string& key) { return key; },
                                        .RealTime = [&] { return now; },
                                        .Exit = [&] { exited = true; }});
    monitor.Enable();
    // A started game keeps a dropped member's seat for him.
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    const auto action = [](int uid) {
        auto pass = std::make_shared<Core::GameActions::PassAction>(uid);
        pass->UID = uid;
        return pass;
    };
    member.GameRoom().SendAction(action(0));
    EXPECT_EQ(monitor.CachedSentActions().size(), 1U);
    // The cache empties when the action comes back from the relay, which shows the ordinary course
    // before the line is cut.
    Pump([&] { return monitor.CachedSentActions().empty(); });

    member.Client().Abort();
    Pump([&] { return !member.Client().InRoom(); });
    // Sent with no line at all: it cannot be echoed, so the cache has to hold it until the member
    // is back.
    member.GameRoom().SendAction(action(1));
    EXPECT_EQ(monitor.CachedSentActions().size(), 1U) << "kept for the rejoin";
    // The condition is also the frame: each round moves the clock by 0.1 seconds but lasts little
    // more than a millisecond, so the monitor's waits pass much faster than real time.
    Pump([&] {
        now += 0.1;
        notices.Update(0.1);
        monitor.Update();
        return member.Client().InRoom() && leader.GameRoom().Messages.size() >= 2;
    });
    // Number 1 reached the leader after the rejoin, once, and number 0 was not sent a second time.
    EXPECT_THAT(Select(leader.GameRoom().Messages, [](const Core::RoomAction& m) { return m.Action->UID; }),
                ElementsAre(0, 1));
    // The member's own list is checked apart from the leader's, because a rejoin also replays the
    // room's kept events to him, and those include his own actions.
    Pump([&] { return member.GameRoom().Messages.size() >= 2; });
    Settle();
    EXPECT_THAT(Select(member.GameRoom().Messages, [](const Core::RoomAction& m) { return m.Action->UID; }),
                ElementsAre(0, 1))
        << "what the rejoiner had queued is not queued again from the room's keeping";
    EXPECT_FALSE(exited);
    EXPECT_TRUE(member.Room()->CurrentState().Find(member.UserId())) << "back in his own seat";
}

TEST_F(TwoMembers, ALineThatDroppedOrCameBackWhileThisMachineWasAwayIsToldOnceItIsBack)
{
    CvkRelayNetService other{[this] { return server.Address(); }};
    Heard otherHeard;
    Join(other, otherHeard);
    // A started game keeps a dropped member's seat for him.
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    std::vector<std::string> told;
    Subscriptions hearing;
    // One list for both signals, with the direction in the text, so a drop and a return of the
    // same member stay apart.
    hearing += member.GameRoom().PlayerDropped.Subscribe([&](const std::string& id) { told.push_back(id + " down"); });
    hearing += member.GameRoom().PlayerReturned.Subscribe([&](const std::string& id) { told.push_back(id + " back"); });
    const std::string otherId = other.UserId();
    const std::string leaderId = leader.UserId();

    other.Client().Abort();
    Pump([&] { return !told.empty(); });
    // The ordinary case first: a line that goes while this machine listens is told as it happens.
    EXPECT_THAT(told, ElementsAre(otherId + " down"));

    // While this machine is away, the other comes back and the leader's line goes.
    member.Client().Abort();
    Pump([&] { return !member.Client().InRoom() && !leader.Room()->IsPlayerActive(member.UserId()); });
    other.Reconnect();
    Pump([&] { return other.Client().InRoom() && leader.Room()->IsPlayerActive(otherId); });
    leader.Client().Abort();
    // The other member is the witness here, since the leader is cut off and this machine is still
    // away.
    Pump([&] { return !other.Room()->IsPlayerActive(leaderId); });
    // Cleared just before the return, so that what follows is news learned by coming back.
    told.clear();
    member.Reconnect();
    Pump([&] { return member.Client().InRoom(); });
    Settle();
    // Both changes happened during the absence, so no order between them is asked for.
    EXPECT_THAT(told, testing::UnorderedElementsAre(otherId + " back", leaderId + " down"));

    // What it was told stays told: a second rejoin has no news.
    told.clear();
    member.Client().Abort();
    Pump([&] { return !member.Client().InRoom(); });
    member.Reconnect();
    Pump([&] { return member.Client().InRoom(); });
    Settle();
    EXPECT_THAT(told, testing::IsEmpty());
}

TEST_F(TwoMembers, AMachineThatWasAwayWhenALineWentCountsTheWaitFromWhenItWentAsTheOthersDo)
{
    CvkRelayNetService other{[this] { return server.Address(); }};
    Heard otherHeard;
    Join(other, otherHeard);
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    const std::string otherId = other.UserId();

    // This machine goes first, and so hears nothing at the moment when the other's line is lost.
    member.Client().Abort();
    Pump([&] { return !leader.Room()->IsPlayerActive(member.UserId()); });
    other.Client().Abort();
    // The optional has a value once the leader counts the other's line as down; the time taken
    // next is therefore not earlier than the loss he saw.
    Pump([&] { return leader.SinceLineWent(otherId).has_value(); });
    const auto wentAt = std::chrono::steady_clock::now();
    // Waits in real time, because the span compared below does not come from a test clock. The
    // delay separates the two ways of counting by 1.5 seconds.
    Pump([&] { return std::chrono::steady_clock::now() - wentAt > std::chrono::milliseconds(1500); });

    member.Reconnect();
    Pump([&] { return member.Client().InRoom() && member.SinceLineWent(otherId).has_value(); });
    const double there = leader.SinceLineWent(otherId)->count();
    const double away = member.SinceLineWent(otherId)->count();
    EXPECT_GE(there, 1.5);
    // Had the returned machine counted from its own rejoin, its span would be some 1.5 seconds
    // shorter than the leader's, well outside the half second allowed.
    EXPECT_NEAR(away, there, 0.5) << "counted from when the relay began the wait, not from this machine's return";
}

/// A member's connection monitor, whose notices the test reads as the player would, on a clock of the test's.
struct WatchedMember
{
    // The callbacks hold a pointer to this object, so it must stay where it was built and is
    // neither copied nor moved.
    explicit WatchedMember(CvkRelayNetService& online)
        : monitor(online, notices,
                  {.Text = [](const std::string& key) { return key; },
                   .RealTime = [this] { return now; },
                   .Exit = [this] { ++exits; }})
    {
        bar.KeepAliveTime = 0.05;
        monitor.Enable();
    }

    /// One frame of a tenth of a second; notes every notice that comes on the bar.
    void Frame()
    {
        now += 0.1;
        // An idle bar counts as an empty text, so a notice that comes after a pause is noted even
        // when it repeats the last one; the same text following directly on itself is not.
        const std::string before = bar.IsPlaying() ? bar.Message() : std::string();
        notices.Update(0.1);
        if (bar.IsPlaying() && bar.Message() != before)
            shown.push_back(bar.Message());
        // Runs after the notices, so that the monitor sees the bar as this frame has left it.
        monitor.Update();
    }

    NotificationBarModel bar;
    CvkNotificationDelegate notices{bar};
    double now = 1;
    int exits = 0;
    std::vector<std::string> shown;
    // Declared last, as its constructor is given the notices and its callbacks use the clock and
    // the counter above.
    CvkConnectionStatusMonitor monitor;
};

TEST_F(TwoMembers, AServerThatStopsTellsEveryMemberThatHisRoomIsGoneAndNobodyWaitsOutTheWindow)
{
    WatchedMember watched(member);
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });

    server.Stop();
    // Each round is one frame. Waiting for the first notice as well keeps the check below from
    // reading an empty list.
    Pump([&] {
        watched.Frame();
        return watched.monitor.HasGivenUp() && !watched.shown.empty();
    });
    EXPECT_THAT(watched.shown, ElementsAre("relay_error_1006")) << "told at once, with no attempt to reconnect";
    // A hundred frames are ten seconds of the test's clock, 200 times the bar's keep-alive time of
    // 0.05, so an ordinary notice would be long gone.
    for (int frame = 0; frame < 100; ++frame)
        watched.Frame();
    EXPECT_EQ(watched.bar.Message(), "relay_error_1006") << "the notice stays until it is read";
    EXPECT_EQ(watched.exits, 0);
    watched.bar.OnDismiss();
    // The exit follows the closing of the notice, within a few frames and not from the call
    // itself.
    for (int frame = 0; frame < 5; ++frame)
        watched.Frame();
    EXPECT_EQ(watched.exits, 1);

    // What the player joins after he has left is watched afresh.
    watched.monitor.RoomJoinError(Protocol::Relay::RelayCodes::GameClosed, "the room is closed");
    for (int frame = 0; frame < 5; ++frame)
        watched.Frame();
    EXPECT_EQ(watched.shown.back(), "relay_error_32764");
    for (int frame = 0; frame < 5; ++frame)
        watched.Frame();
    watched.bar.OnDismiss();
    for (int frame = 0; frame < 5; ++frame)
        watched.Frame();
    // A second exit shows that neither giving up nor the first exit had left the monitor spent.
    EXPECT_EQ(watched.exits, 2);
}

TEST_F(TwoMembers, ANewWatchTakesUpALineThatIsDownOnlyWhileThisMachineMeansToBeInTheRoom)
{
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1; });
    // The order of the two passes matters: the first ends with the member back in the room, which
    // is the state that the second has to start from.
    for (const bool quits : {false, true})
    {
        SCOPED_TRACE(quits ? "he quit the game" : "still in the game");
        member.Client().Abort();
        Pump([&] { return member.Status() == OnlineStatus::Offline; });
        // He leaves while his line is already down, so the new watch can know of it only from what
        // the service remembers.
        if (quits)
            member.LeaveRoom();
        // The next scene's watch.
        WatchedMember watched(member);
        int frames = 0;
        bool stood = false;
        Pump([&] {
            watched.Frame();
            // Remembers that the standing message was seen at some time, since it may be gone
            // again by the frame in which he is back.
            stood = stood || watched.monitor.Standing().has_value();
            // Ends with the rejoin, or at the 101st frame, about ten seconds on the test's clock.
            // The pass in which he quit runs to that end, which gives an unwanted attempt the time
            // to happen.
            return member.Client().InRoom() || ++frames > 100;
        });
        EXPECT_EQ(member.Client().InRoom(), !quits);
        EXPECT_EQ(stood, !quits)
            << "the bar says that the line is being won back, and only for a room he means to be in";
        EXPECT_TRUE(!quits || watched.shown.empty()) << "nothing is said on the title of a room he left";
    }
}

TEST_F(TwoMembers, AMemberOnHisWayOutAsksNothingMoreOfTheRoomThoughItsNewsStillComes)
{
    CvkRelayNetService third{[this] { return server.Address(); }};
    Heard thirdHeard;
    Join(third, thirdHeard);
    leader.Room()->StartGame();
    Pump([&] { return memberHeard.Seeds.size() == 1 && thirdHeard.Seeds.size() == 1; });
    const LogCapture log;
    // The member hears nothing for a while: what the relay tells him waits, as on a slow line.
    const auto pumpWithoutMember = [&](const std::function<bool()>& condition) {
        for (int round = 0; round < 30000 && !condition(); ++round)
        {
            QCoreApplication::processEvents();
            leader.Tick();
            QThread::msleep(1);
        }
        ASSERT_TRUE(condition()) << "the relay did not get there";
    };
    // A line in the room goes down, and the news, which has a member write the room's size again, is on its way to
    // him as he leaves; it reaches him after the relay has taken him out.
    const std::string thirdId = third.UserId();
    // The cut service is taken out of the list, so that later pumping leaves it as it is.
    std::erase(others, &third);
    third.Client().Abort();
    pumpWithoutMember([&] { return !leader.Room()->IsPlayerActive(thirdId); });
    member.LeaveRoom();
    const std::string memberId = member.UserId();
    pumpWithoutMember([&] {
        // Looks into the list of players and not at activity: a dropped member turns inactive but
        // keeps his place, whereas one who has left is gone from the list.
        const auto& players = leader.Client().Players();
        return std::ranges::find(players, memberId, &RelayPlayer::UserId) == players.end();
    });
    // The member is ticked again from here and works through what has waited for him, the news of
    // the third member's line included.
    Pump([&] { return !member.Client().InRoom(); });
    Settle();
    EXPECT_FALSE(log.Contains("not in a room"));
}

TEST(RelayConnectionMonitor, ARejoinIntoARoomThatAServerStartedAgainNoLongerHasFailsOnceAndForGood)
{
    TempFolder folder;
    std::optional<ServerProcess> server(std::in_place, folder.Path() / "server");
    // Copied out because the service asks for the address at times when the server object is being
    // replaced.
    const std::string address = server->Address();
    CvkRelayNetService online{[&] { return address; }};
    online.Connect("Member", "cvk-test");
    // A pump for a test without the fixture. The second argument adds a step to each round, such
    // as a monitor's frame; left out, it is an empty function and is skipped.
    const auto pump = [&](const std::function<bool()>& condition, const std::function<void()>& frame = {}) {
        for (int round = 0; round < 20000 && !condition(); ++round)
        {
            QCoreApplication::processEvents();
            online.Tick();
            if (frame)
                frame();
            QThread::msleep(1);
        }
        ASSERT_TRUE(condition()) << "the relay did not get there";
    };
    pump([&] { return online.Status() == OnlineStatus::Online; });
    online.CreateOrJoinPrivateRoom("gone");
    pump([&] { return online.Client().InRoom(); });
    online.Room()->StartGame();
    WatchedMember watched(online);

    // A crash says nothing; the server comes back on the same port and data folder, without the room.
    const int port = server->Port();
    server->Kill();
    server.emplace(folder.Path() / "server", std::vector<std::string>{"--port", std::to_string(port)});
    // The frames run in this wait, so the monitor sees the loss, tries to rejoin and is refused
    // within it.
    pump([&] { return watched.monitor.HasGivenUp(); }, [&] { watched.Frame(); });
    // Looks at the last notice only, since those of the loss itself may have come before.
    EXPECT_EQ(watched.shown.back(), "relay_error_32758");
    const std::size_t told = watched.shown.size();
    for (int frame = 0; frame < 100; ++frame)
        watched.Frame();
    // Ten more seconds of the test's clock add no notice, so the refusal has ended the attempts.
    EXPECT_EQ(watched.shown.size(), told) << "nothing is tried again";
    EXPECT_FALSE(watched.monitor.IsReconnecting());
}

TEST_F(TwoMembers, AMachineStartedAgainOnItsDataFolderComesBackIntoItsOwnSeatWhileTheRoomKeepsIt)
{
    const std::filesystem::path record = folder.Path() / "member" / RejoinRecordFileName;
    std::optional<CvkRelayNetService> lost(std::in_place, [this] { return server.Address(); });
    lost->KeepRejoinRecord(record);
    JoinAs(*lost, "Lost");
    // The member is already in the room here, so joining alone does not write the file; the start
    // of the game does.
    EXPECT_FALSE(std::filesystem::exists(record)) << "nothing to keep before the game";
    leader.Room()->StartGame();
    Pump([&] { return std::filesystem::exists(record); });
    // Compares the full set of permission bits, so one granted to the group or to others fails the
    // check. The record holds the secret with which the seat is taken again.
    EXPECT_EQ(std::filesystem::status(record).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string memberId = lost->UserId();
    // The member's number in the room, taken while the service still exists, to recognise the seat
    // later.
    const int actor = lost->Client().LastRoom()->Actor;
    Dies(lost);

    // This address is not the test server's. The rejoin can succeed only because the record
    // carries the relay's address with it.
    CvkRelayNetService again{[] { return std::string("ws://127.0.0.1:9"); }};
    Heard heard;
    heard.FollowsRejoins = true;
    heard.Hearing += again.AddDelegate(heard);
    again.KeepRejoinRecord(record);
    others.push_back(&again);
    const std::optional<RejoinRecord> seat = again.KeptSeat();
    ASSERT_TRUE(seat);
    ASSERT_TRUE(again.ResumeSeat(*seat, "cvk-test"));
    // The leader's view is awaited too: the id that he saw go must be the one that is active
    // again.
    Pump([&] { return again.Client().InRoom() && leader.Room()->IsPlayerActive(memberId); });
    EXPECT_EQ(again.UserId(), memberId) << "the same member, whom the game's seats name";
    EXPECT_EQ(again.Client().LocalPlayer()->Name, "Lost");
    EXPECT_EQ(again.Client().LastRoom()->Actor, actor) << "in his own seat";
    Pump([&] { return heard.Seeds.size() == 1; }); // the room's keeping brings the game back

    again.LeaveRoom();
    EXPECT_FALSE(std::filesystem::exists(record)) << "a room left is not offered again";
}

// Started again as it was started before, with the room named on its command line, a machine asks to join a room that
// its own game has closed. That join fails, and the seat that the room keeps for it is still offered.
TEST_F(TwoMembers, AJoinThatFailsLeavesTheSeatKeptInAnotherTryAsItWas)
{
    const std::filesystem::path record = folder.Path() / "lost" / RejoinRecordFileName;
    std::optional<CvkRelayNetService> lost(std::in_place, [this] { return server.Address(); });
    lost->KeepRejoinRecord(record);
    JoinAs(*lost, "Lost");
    leader.Room()->StartGame();
    Pump([&] { return std::filesystem::exists(record); });
    Dies(lost);

    CvkRelayNetService again{[this] { return server.Address(); }};
    Heard heard;
    heard.Hearing += again.AddDelegate(heard);
    again.KeepRejoinRecord(record);
    others.push_back(&again);
    // Signs in like a new member and does not resume the kept seat, even though the record is on
    // disk.
    again.Connect("Lost", "cvk-test");
    Pump([&] { return again.Status() == OnlineStatus::Online; });
    again.JoinPrivateRoom("room");
    Pump([&] { return !heard.JoinErrors.empty(); });
    EXPECT_FALSE(again.Client().InRoom());
    // Leaving a room removes the record, but a failed join must not, or a mistaken command line
    // would cost the machine its seat.
    EXPECT_TRUE(again.KeptSeat()) << "the seat is still his to come back to";
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST_F(TwoMembers, AMachineStartedAgainIsToldOfALineThatIsDownWhenItComesBack)
{
    const std::filesystem::path record = folder.Path() / "lost" / RejoinRecordFileName;
    Heard lostHeard;
    std::optional<CvkRelayNetService> lost(std::in_place, [this] { return server.Address(); });
    lost->KeepRejoinRecord(record);
    Join(*lost, lostHeard);
    leader.Room()->StartGame();
    Pump([&] { return std::filesystem::exists(record); });
    const std::string memberId = member.UserId();
    member.Client().Abort();
    // The member's line goes while the other machine is still running, so the drop happened before
    // the restart that follows.
    Pump([&] { return !leader.Room()->IsPlayerActive(memberId); });
    lost->Client().Abort();
    std::erase(others, &*lost);
    lost.reset();

    CvkRelayNetService again{[this] { return server.Address(); }};
    Heard heard;
    heard.FollowsRejoins = true;
    heard.Hearing += again.AddDelegate(heard);
    again.KeepRejoinRecord(record);
    others.push_back(&again);
    // Takes the seat from the record left by the first service, so the fresh one starts without
    // any memory of who was active.
    ASSERT_TRUE(again.ResumeSeat(*again.KeptSeat(), "cvk-test"));
    Pump([&] { return again.Client().InRoom() && heard.Seeds.size() == 1; });
    // The game hears the room once its scene is up, after the room's keeping has brought it back.
    std::vector<std::string> told;
    // Subscribes after the start has already been replayed, and the drop must still be told: it
    // waits for the game to listen and is not lost in between.
    const Subscription hearing =
        again.GameRoom().PlayerDropped.Subscribe([&](const std::string& id) { told.push_back(id); });
    Settle();
    EXPECT_THAT(told, ElementsAre(memberId));
    again.LeaveRoom();
}

TEST_F(TwoMembers, AGameSeenToItsEndLeavesNoSeatToComeBackTo)
{
    const std::filesystem::path record = folder.Path() / "member" / RejoinRecordFileName;
    // Set on a member who is already in the room; the record then appears with the start, as it
    // does when set before the join.
    member.KeepRejoinRecord(record);
    leader.Room()->StartGame();
    Pump([&] { return std::filesystem::exists(record); });

    // The results keep him in the room, where the record would be written again every few seconds.
    Core::GameEvents::OnGameEnd();
    EXPECT_FALSE(std::filesystem::exists(record));
    const auto since = std::chrono::steady_clock::now();
    // Six seconds of real time, long enough for a periodic rewrite to fall due. The limit of eight
    // leaves room for the wait itself.
    Pump([&] { return std::chrono::steady_clock::now() - since > std::chrono::seconds(6); }, 8);
    // He has not left, so the missing record comes from the end of the game and not from leaving
    // the room.
    EXPECT_TRUE(member.Client().InRoom());
    EXPECT_FALSE(std::filesystem::exists(record)) << "a process lost on the results is offered no way back";
}

TEST(RejoinRecord, IsOfferedOnlyWhileTheRoomKeepsTheSeatAndAnUnreadableOneGoes)
{
    TempFolder folder;
    // The file reads its time from this variable, in milliseconds, so the test can age a record
    // without waiting.
    std::int64_t now = 1'000'000;
    const RejoinRecordFile file(folder.Path() / RejoinRecordFileName, [&] { return now; });
    // With no file there is simply no record, and no error.
    EXPECT_FALSE(file.Load());
    ASSERT_TRUE(file.Save({.Relay = "ws://127.0.0.1:1/relay",
                           .Room = "7",
                           .Actor = 3,
                           .Secret = "s",
                           .MemberId = "m",
                           .TimeToLive = 150000}));
    // 149'000 of the 150'000 milliseconds have passed, so the seat is still offered. Loading twice
    // in a row also shows that reading does not use the record up.
    now += 149'000;
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(file.Load()->Actor, 3);
    // The age is now exactly 150'000, and the record already counts as expired: the limit itself
    // is outside. The load that finds this also deletes the file.
    now += 1'000;
    EXPECT_FALSE(file.Load()) << "the time-to-live counts from when the machine was last in the room";
    EXPECT_FALSE(std::filesystem::exists(file.Path()));

    std::ofstream(file.Path()) << "{ not a record";
    EXPECT_FALSE(file.Load());
    EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST(ConnectionStatusMonitor, KeepsAnActionUntilItsOwnCopyComesBackNotAnotherWithItsNumber)
{
    // Never connected; the monitor is handed its events directly, so the test needs no server.
    CvkRelayNetService online{[] { return std::string("ws://127.0.0.1:1"); }};
    NotificationBarModel bar;
    CvkNotificationDelegate notices(bar);
    CvkConnectionStatusMonitor monitor(
        online, notices,
        {.Text = [](const std::string& key) { return key; }, .RealTime = [] { return 1.0; }, .Exit = [] {}});
    // Builds the envelope in which a sent action comes back from the relay. The sender's id is an
    // arbitrary word, and a copy is still recognised with it.
    const auto echo = [&](Core::ActionPtr action) {
        NetMessage message;
        message.Event = "game_action";
        message.Payload = WriteJson(GameEvent{.eventData = std::move(action), .senderId = "someone"});
        monitor.OnMessage(message);
    };
    const auto pass = [](int seat) {
        auto action = std::make_shared<Core::GameActions::PassAction>(seat);
        // The same number for each seat, so the number alone cannot tell the two actions apart.
        action->UID = 153;
        return action;
    };
    monitor.OnSent(pass(1));
    // Another seat's request for the same place in the log, which the leader turns down.
    echo(pass(2));
    EXPECT_EQ(monitor.CachedSentActions().size(), 1U);
    echo(pass(1));
    EXPECT_TRUE(monitor.CachedSentActions().empty());
}

TEST_F(TwoMembers, WhatIsNotAnEnvelopeOfTheGameIsDroppedAndTheRoomGoesOn)
{
    const LogCapture log;
    // Three faulty messages: an unexpected event code, a text that is no JSON, and a proper
    // envelope whose payload is a number instead of an event.
    member.Client().OpRaiseEvent(99, R"({"event": "game_action"})", Protocol::Relay::EventCache::None);
    member.Client().OpRaiseEvent(Protocol::Room::EventCode, "not an envelope", Protocol::Relay::EventCache::None);
    member.Client().OpRaiseEvent(Protocol::Room::EventCode, R"({"event": "game_action", "payload": 7})",
                                 Protocol::Relay::EventCache::None);
    // A valid event sent last. Its arrival shows that the room still works after the faulty ones,
    // and marks the point from which the records can be read.
    member.Room()->SendRematchVote();
    Pump([&] { return std::ranges::count(leaderHeard.Events, "rematch_vote") == 1; });
    // One of the two envelopes named "game_action" reaches the listeners by name, though the next
    // check shows that no action came of it.
    EXPECT_EQ(leaderHeard.Events, (std::vector<std::string>{"game_action", "rematch_vote"}));
    EXPECT_TRUE(leader.GameRoom().Messages.empty());
    EXPECT_TRUE(log.Contains("An invalid JSON message was received from the relay"));
    EXPECT_TRUE(log.Contains("Refusing \"game_action\""));
}

TEST(RelayConnectionMonitor, TriesAgainAtThePaceOfTheNoticesUntilTheWindowOfTheFirstLossHasPassed)
{
    CvkRelayNetService online([] { return std::string("ws://127.0.0.1:9"); });
    NotificationBarModel bar;
    bar.KeepAliveTime = 1;
    CvkNotificationDelegate notices(bar);
    double now = 1000;
    int exits = 0;
    int attempts = 0;
    CvkConnectionStatusMonitor monitor(online, notices,
                                       {.Text =
                                            [&](const std::string& key) {
                                                // The monitor asks for this text when it begins an
                                                // attempt, so counting the requests counts the
                                                // attempts.
                                                attempts += key == "ZVN_reconnecting" ? 1 : 0;
                                                return key;
                                            },
                                        .RealTime = [&] { return now; },
                                        .Exit = [&] { ++exits; }});
    std::vector<std::string> shown;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame)
        {
            now += 0.1;
            const bool wasPlaying = bar.IsPlaying();
            const std::string before = bar.Message();
            notices.Update(0.1);
            // Also notes a notice that repeats the last text, provided that the bar was idle in
            // between.
            if (bar.IsPlaying() && (!wasPlaying || bar.Message() != before))
                shown.push_back(bar.Message());
            monitor.Update();
        }
    };

    monitor.OnStatusChanged(OnlineStatus::Offline);
    monitor.OnStatusChanged(OnlineStatus::Offline);
    frames(2);
    EXPECT_EQ(attempts, 1) << "one attempt, however often the loss is told";
    EXPECT_TRUE(monitor.WinsLineBack());
    // Five seconds in which no new loss is reported, so no further attempt may start by itself.
    frames(50);
    EXPECT_FALSE(monitor.IsReconnecting()) << "an attempt ends; the next comes with the next loss";

    // The window counts from the first loss, however many attempts come between.
    const double window = NetworkingSettings::Inst().NetPlayerTTLWithGrace() / 1000.0;
    // 52 frames have already taken 5.2 seconds, so this jump lands 4.8 seconds before the end of
    // the window, and the second loss still gets its attempt.
    now += window - 10;
    monitor.OnStatusChanged(OnlineStatus::Offline);
    frames(2);
    EXPECT_EQ(attempts, 2);
    frames(50);
    // After another 5.2 seconds of frames and these ten, the clock stands 10.4 seconds past the
    // window. Counted from the second loss it would still be inside, so the refusal below shows
    // that the first loss is what counts.
    now += 10;
    monitor.OnStatusChanged(OnlineStatus::Offline);
    notices.NotifyUser("waiting");
    // Half a second, while the notice lasts for one, so it is still on the bar and the monitor's
    // last word has to wait.
    frames(5);
    EXPECT_THAT(shown, ElementsAre("waiting")) << "the last attempt, too, waits for the notices to go";
    // Twenty seconds, enough for the waiting notice to go and the final one to take its place.
    frames(200);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(shown.back(), "relay_error_32748");
    EXPECT_FALSE(monitor.WinsLineBack()) << "the bar no longer says that it is being won back";
    EXPECT_EQ(exits, 0) << "the notice stays until it is closed";
    bar.OnDismiss();
    frames(5);
    EXPECT_EQ(exits, 1);
}

TEST(RelayConnectionMonitor, TriesAtOnceAfterALossThenNoOftenerThanItsNoticesGoWhileTheRelayRefuses)
{
    CvkRelayNetService online([] { return std::string("ws://127.0.0.1:9"); });
    NotificationBarModel bar;
    CvkNotificationDelegate notices(bar);
    double now = 1000;
    // Keeps the clock's reading at each attempt, so that the gaps between them can be measured.
    std::vector<double> attempts;
    CvkConnectionStatusMonitor monitor(online, notices,
                                       {.Text =
                                            [&](const std::string& key) {
                                                if (key == "ZVN_reconnecting")
                                                    attempts.push_back(now);
                                                return key;
                                            },
                                        .RealTime = [&] { return now; },
                                        .Exit = [] {}});
    // As the service tells of a lost line: its notice, then the status. 1006 is the socket's abnormal closure.
    const auto lose = [&] {
        monitor.NetLog(1006, NotificationPriority::Normal);
        monitor.OnStatusChanged(OnlineStatus::Offline);
    };
    const auto frame = [&] {
        now += 0.1;
        notices.Update(0.1);
        monitor.Update();
    };

    lose();
    frame();
    // One frame after the loss at 1000, with the notice of the loss still on the bar.
    EXPECT_THAT(attempts, ElementsAre(1000.1)) << "the first attempt does not wait for the notice of the loss";
    EXPECT_EQ(bar.Message(), "relay_error_1006") << "which still shows";

    // A relay that is down refuses every attempt at once.
    for (int frames = 0; frames < 600; ++frames)
    {
        if (!monitor.IsReconnecting())
            lose();
        frame();
    }
    ASSERT_GE(attempts.size(), 5U) << "it keeps trying";
    // Starts at the second attempt, so the gap after the immediate first one is checked as well.
    // The bar keeps its default time here, unlike in the tests that shorten it.
    for (std::size_t attempt = 1; attempt < attempts.size(); ++attempt)
        EXPECT_GE(attempts[attempt] - attempts[attempt - 1], bar.KeepAliveTime) << "attempt " << attempt;
}

TEST(RelayNetService, RefusesToJoinWithoutAConnectionAndDropsWhatIsNotAnEnvelope)
{
    CvkRelayNetService online([] { return std::string("ws://127.0.0.1:9"); });
    Heard heard;
    heard.Hearing += online.AddDelegate(heard);
    online.JoinPrivateRoom("room");
    online.JoinPublicRoom();
    // Nothing was ticked between the calls and this check, so both refusals are told before the
    // calls return.
    EXPECT_THAT(heard.JoinErrors, ElementsAre("420 No connection", "420 No connection"));
    // The type of the local member can be asked for without a room, and is then an ordinary
    // player.
    EXPECT_EQ(online.GetLocalMemberType(), NetMemberType::Player);
    EXPECT_EQ(online.Status(), OnlineStatus::Offline);
}
}
}
