#include "protocol/relay/relay_codes.h"
#include "test_relay.h"

#include <gtest/gtest.h>

#include <thread>

namespace Crovask::Server::Relay::Testing
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
RoomOptions Options(int maxMembers = 5, int timeToLive = 0, bool visible = true)
{
    RoomOptions options;
    options.MaxMembers = maxMembers;
    options.MemberTimeToLive = timeToLive;
    options.Visible = visible;
    return options;
}

/// Greets and joins or makes the room.
std::unique_ptr<RawRelayClient> Member(TestRelay& relay, const std::string& userId, const std::string& room,
                                       RoomOptions options = Options(), RoomJoined* joined = nullptr)
{
    auto client = std::make_unique<RawRelayClient>(relay.Port());
    client->Greet("cvk1", userId);
    RoomJoined answer = client->Enter(room, std::move(options));
    if (joined)
        *joined = std::move(answer);
    return client;
}

std::int64_t Property(const Properties& properties, std::string_view key)
{
    for (const auto& [name, value] : properties)
    {
        if (name == key)
            return value;
    }
    return -1;
}
}

TEST(RelayRoom, ListsTheRoomsOfItsOwnVersionInTheLobbyAsTheyChange)
{
    TestRelay relay;
    RawRelayClient watcher(relay.Port());
    watcher.Greet("cvk1", "watcher");
    watcher.Send(JoinLobby{});
    watcher.Expect<LobbyJoined>();
    EXPECT_TRUE(watcher.Expect<RoomList>().Rooms.empty());

    RawRelayClient other(relay.Port());
    other.Greet("cvk-dev0", "other");
    other.Send(JoinLobby{});
    other.Expect<LobbyJoined>();
    other.Expect<RoomList>();

    RoomOptions options = Options(6);
    options.RoomProperties = {{"started", 0}, {"spectatorcount", 0}, {"resets", 3}};
    options.ListedProperties = {"started", "spectatorcount"};
    auto host = Member(relay, "host", "Whitby", options);
    auto hidden = Member(relay, "hidden", "123456", Options(5, 0, false));

    const RoomList list = watcher.Await<RoomList>();
    ASSERT_EQ(list.Rooms.size(), 1u);
    EXPECT_EQ(list.Rooms[0].Name, "Whitby");
    EXPECT_TRUE(list.Rooms[0].Open);
    EXPECT_EQ(list.Rooms[0].MemberCount, 1);
    EXPECT_EQ(list.Rooms[0].MaxMembers, 6);
    EXPECT_EQ(list.Rooms[0].ListedProperties, (Properties{{"started", 0}, {"spectatorcount", 0}}));

    SetRoomProperties start;
    start.Changes = {{"started", 1}};
    start.Open = false;
    host->Send(start);
    RoomList started = watcher.Await<RoomList>();
    while (!started.Rooms.empty() && started.Rooms[0].Open)
        started = watcher.Await<RoomList>();
    ASSERT_EQ(started.Rooms.size(), 1u);
    EXPECT_EQ(Property(started.Rooms[0].ListedProperties, "started"), 1);

    // Another version sees none of it, and cannot name the room either.
    other.ExpectQuiet();
    JoinRoom join;
    join.RequestId = 4;
    join.RoomName = "Whitby";
    other.Send(join);
    const auto refused = other.Await<ErrorReply>();
    EXPECT_EQ(refused.Code, Codes::GameDoesNotExist);
    EXPECT_EQ(refused.RequestId, 4u);
}

TEST(RelayRoom, RefusesJoinsWithTheCodesTheGameKnows)
{
    TestRelay relay;
    auto host = Member(relay, "host", "Full", Options(2));
    auto second = Member(relay, "second", "Full");
    RoomOptions closed = Options();
    closed.Open = false;
    auto keeper = Member(relay, "keeper", "Closed", closed);

    struct Case
    {
        const char* Why;
        std::function<void(RawRelayClient&)> Ask;
        int Code;
    } cases[] = {
        {"making a room that exists",
         [](RawRelayClient& client) {
             CreateRoom create;
             create.RoomName = "Full";
             client.Send(create);
         },
         Codes::GameIdAlreadyExists},
        {"joining a room that is not there",
         [](RawRelayClient& client) {
             JoinRoom join;
             join.RoomName = "Nowhere";
             client.Send(join);
         },
         Codes::GameDoesNotExist},
        {"joining a full room",
         [](RawRelayClient& client) {
             JoinRoom join;
             join.RoomName = "Full";
             client.Send(join);
         },
         Codes::GameFull},
        {"joining a closed room",
         [](RawRelayClient& client) {
             JoinRoom join;
             join.RoomName = "Closed";
             client.Send(join);
         },
         Codes::GameClosed},
        {"joining at random when no room has that capacity",
         [](RawRelayClient& client) {
             JoinRandomRoom random;
             random.MaxMembers = 9;
             client.Send(random);
         },
         Codes::NoMatchFound},
        {"a room of no capacity",
         [](RawRelayClient& client) {
             JoinOrCreateRoom create;
             create.RoomName = "Tiny";
             create.Options.MaxMembers = 0;
             client.Send(create);
         },
         Codes::BadRequest},
        {"a room without a name", [](RawRelayClient& client) { client.Send(JoinOrCreateRoom{}); }, Codes::BadRequest},
    };
    RawRelayClient client(relay.Port());
    client.Greet("cvk1", "late");
    for (const Case& c : cases)
    {
        c.Ask(client);
        EXPECT_EQ(client.Expect<ErrorReply>().Code, c.Code) << c.Why;
    }

    // The same member id cannot hold two seats, whether the first is in the room or away from it.
    RawRelayClient twin(relay.Port());
    twin.Greet("cvk1", "keeper");
    JoinRoom join;
    join.RoomName = "Closed";
    twin.Send(join);
    EXPECT_EQ(twin.Expect<ErrorReply>().Code, Codes::JoinFailedFoundActiveJoiner);
    // A refused join leaves him free to join another room.
    twin.Enter("Elsewhere");
}

TEST(RelayRoom, GivesRisingActorsAndTellsEveryoneWhoComesAndGoes)
{
    TestRelay relay;
    RoomJoined first;
    RoomJoined second;
    auto a = Member(relay, "a", "Rising", Options(), &first);
    auto b = Member(relay, "b", "Rising", Options(), &second);
    EXPECT_TRUE(first.Created);
    EXPECT_FALSE(second.Created);
    EXPECT_EQ(first.Actor, 1);
    EXPECT_EQ(second.Actor, 2);
    EXPECT_EQ(second.Room.LeaderActor, 1);
    ASSERT_EQ(second.Room.Members.size(), 2u);
    EXPECT_EQ(second.Room.Members[0].UserId, "a");
    EXPECT_NE(first.RejoinSecret, second.RejoinSecret);
    EXPECT_EQ(a->Expect<MemberJoined>().Who.Actor, 2);

    // A random join finds the listed room of its capacity.
    RawRelayClient c(relay.Port());
    c.Greet("cvk1", "c");
    JoinRandomRoom random;
    random.MaxMembers = 5;
    c.Send(random);
    EXPECT_EQ(c.Expect<RoomJoined>().Actor, 3);

    b->Send(LeaveRoom{});
    EXPECT_EQ(b->Await<RoomLeft>().Code, Codes::Ok);
    for (RawRelayClient* other : {a.get(), &c})
    {
        const auto left = other->Await<MemberLeft>();
        EXPECT_EQ(left.Actor, 2);
        EXPECT_FALSE(left.Inactive);
    }

    // Numbers are never given twice in a room, even to the one who left and comes back.
    b->Enter("Rising");
    EXPECT_EQ(a->Await<MemberJoined>().Who.Actor, 4);
}

TEST(RelayRoom, RelaysEventsInOneOrderStampedWithTheSenderAndReplaysTheCacheToLateComers)
{
    TestRelay relay;
    auto a = Member(relay, "a", "Order");
    auto b = Member(relay, "b", "Order");
    a->Expect<MemberJoined>();

    // The content claims another sender; the stamp is the connection's seat.
    a->Send(Event(R"({"event":"game_action","payload":{"senderId":"b"}})"));
    b->Send(Event("from b"));
    a->Send(Event("not kept", EventCache::None));
    b->Send(Event("kept for good", EventCache::Global));

    std::vector<EventRaised> seenByA;
    std::vector<EventRaised> seenByB;
    for (int i = 0; i < 4; ++i)
    {
        seenByA.push_back(a->Expect<EventRaised>());
        seenByB.push_back(b->Expect<EventRaised>());
    }
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(seenByA[i].Sequence, seenByB[i].Sequence);
        EXPECT_EQ(seenByA[i].Content, seenByB[i].Content);
        EXPECT_EQ(seenByA[i].Sender, seenByB[i].Sender);
        EXPECT_EQ(seenByA[i].Code, 100);
    }
    std::vector<std::string> kept;
    for (const EventRaised& event : seenByA)
    {
        const bool fromA = event.Content.starts_with("{") || event.Content == "not kept";
        EXPECT_EQ(event.Sender, fromA ? 1 : 2) << event.Content;
        EXPECT_EQ(event.SenderId, fromA ? "a" : "b") << event.Content;
        EXPECT_EQ(event.SenderLeads, fromA) << event.Content;
        if (event.Content != "not kept")
            kept.push_back(event.Content);
    }
    EXPECT_LT(seenByA[0].Sequence, seenByA[3].Sequence);

    // The leader leaves for good; the room keeps everything he sent for those who come later.
    a->Send(LeaveRoom{});
    a->Expect<RoomLeft>();
    b->Await<MemberLeft>();
    RoomJoined joined;
    auto c = Member(relay, "c", "Order", Options(), &joined);
    EXPECT_EQ(joined.Replayed, 3) << "the answer says how many follow it";
    std::vector<std::string> replayed;
    for (int i = 0; i < 3; ++i)
    {
        // Replayed as stamped when sent: the leader who has gone still led the room then.
        const auto event = c->Expect<EventRaised>();
        EXPECT_EQ(event.SenderLeads, event.SenderId == "a") << event.Content;
        replayed.push_back(event.Content);
    }
    EXPECT_EQ(replayed, kept);
    c->ExpectQuiet();
}

TEST(RelayRoom, KeepsOneOrderForEveryMemberWhileAllSendAtOnce)
{
    // The members' connections sit on both of the relay's threads, so what each is sent is handed between them.
    TestRelay relay;
    std::vector<std::unique_ptr<RawRelayClient>> members;
    for (const char* id : {"a", "b", "c", "d"})
        members.push_back(Member(relay, id, "Flood"));
    for (std::size_t index = 0; index < members.size(); ++index)
    {
        for (std::size_t later = index + 1; later < members.size(); ++later)
            members[index]->Expect<MemberJoined>();
    }

    constexpr int Each = 200;
    {
        std::vector<std::jthread> senders;
        for (std::size_t index = 0; index < members.size(); ++index)
        {
            senders.emplace_back([&members, index] {
                for (int count = 0; count < Each; ++count)
                    members[index]->Send(Event(std::to_string(index) + ":" + std::to_string(count), EventCache::None));
            });
        }
    }

    std::vector<std::string> firstSeen;
    for (const auto& member : members)
    {
        std::vector<std::string> seen;
        std::vector<int> nextFrom(members.size(), 0);
        std::int64_t lastSequence = 0;
        for (std::size_t count = 0; count < Each * members.size(); ++count)
        {
            const auto event = member->Expect<EventRaised>();
            EXPECT_GT(event.Sequence, lastSequence);
            lastSequence = event.Sequence;
            // Each sender's events keep the order he sent them in.
            const auto from = static_cast<std::size_t>(std::stoi(event.Content));
            EXPECT_EQ(event.Content.substr(event.Content.find(':') + 1), std::to_string(nextFrom[from]++));
            seen.push_back(event.Content);
        }
        if (firstSeen.empty())
            firstSeen = std::move(seen);
        else
            EXPECT_EQ(seen, firstSeen);
    }
}

TEST(RelayRoom, CarriesMemberPropertiesIntoRoomsAndLetsAnyMemberWriteTheRoom)
{
    TestRelay relay({}, std::make_unique<SlowDirectory>());
    RawRelayClient a(relay.Port());
    a.Greet("cvk1", "a", {{"MaxSaveVersion", 30}});
    SetMemberProperties ready;
    ready.Changes = {{"Ready", 1}};
    a.Send(ready);
    const RoomJoined joined = a.Enter("Props");
    ASSERT_EQ(joined.Room.Members.size(), 1u);
    EXPECT_EQ(joined.Room.Members[0].MemberProperties, (Properties{{"MaxSaveVersion", 30}, {"Ready", 1}}));

    auto b = Member(relay, "b", "Props");
    a.Expect<MemberJoined>();
    SetMemberProperties spectator;
    spectator.Changes = {{"Spectator", 1}};
    b->Send(spectator);
    for (RawRelayClient* client : {&a, b.get()})
    {
        const auto changed = client->Expect<MemberChanged>();
        EXPECT_EQ(changed.Actor, 2);
        EXPECT_EQ(changed.Changes, spectator.Changes);
    }

    // A change sent while the join is still on its way, looking for the room, reaches the room too.
    RawRelayClient hasty(relay.Port());
    hasty.Greet("cvk1", "hasty");
    JoinOrCreateRoom join;
    join.RoomName = "Props";
    hasty.Send(join);
    hasty.Send(ready);
    const auto hastyChange = a.Await<MemberChanged>();
    EXPECT_EQ(hastyChange.Actor, 3);
    EXPECT_EQ(Property(hastyChange.Changes, "Ready"), 1);
    b->Await<MemberChanged>();

    // Not only the leader writes the room.
    SetRoomProperties write;
    write.Changes = {{"spectatorcount", 1}};
    write.MaxMembers = 7;
    b->Send(write);
    for (RawRelayClient* client : {&a, b.get()})
    {
        const auto changed = client->Await<RoomChanged>();
        EXPECT_EQ(Property(changed.Room.RoomProperties, "spectatorcount"), 1);
        EXPECT_EQ(changed.Room.MaxMembers, 7);
        EXPECT_EQ(changed.ChangedKeys, (std::vector<std::string>{"spectatorcount", "MaxMembers"}));
    }
}

TEST(RelayRoom, MakesTheRoomAnewForAJoinOrCreateThatFoundItClosing)
{
    TestRelay relay({}, std::make_unique<SlowDirectory>());
    auto last = Member(relay, "last", "Closing");
    RawRelayClient late(relay.Port());
    late.Greet("cvk1", "late");
    JoinOrCreateRoom join;
    join.RoomName = "Closing";
    late.Send(join);
    // The room is found, and then its last member leaves before the join gets there.
    std::this_thread::sleep_for(30ms);
    last->Send(LeaveRoom{});
    last->Expect<RoomLeft>();
    const RoomJoined joined = late.Expect<RoomJoined>();
    EXPECT_TRUE(joined.Created);
    EXPECT_EQ(joined.Actor, 1);
}

TEST(RelayRoom, KeepsADroppedMemberInactiveForHisTimeToLiveAndTakesHimBackOnlyWithHisSecret)
{
    TestRelay relay;
    RoomJoined joined;
    auto leader = Member(relay, "leader", "Drop", Options(5, 400));
    auto dropped = Member(relay, "dropped", "Drop", Options(), &joined);
    EXPECT_EQ(joined.Replayed, 0) << "the room keeps nothing yet";
    leader->Expect<MemberJoined>();
    leader->Send(Event("before the drop"));
    leader->Expect<EventRaised>();
    dropped->Expect<EventRaised>();

    dropped->Vanish();
    auto away = leader->Expect<MemberLeft>();
    EXPECT_EQ(away.Actor, joined.Actor);
    EXPECT_TRUE(away.Inactive);
    leader->Send(Event("while he was away"));
    leader->Expect<EventRaised>();

    struct Attempt
    {
        const char* Why;
        int Actor;
        std::string Secret;
        int Code;
    } attempts[] = {
        {"a wrong secret", joined.Actor, "00112233445566778899aabbccddeeff", Codes::JoinFailedFoundActiveJoiner},
        {"no secret", joined.Actor, "", Codes::JoinFailedFoundActiveJoiner},
        {"the leader's seat with his own secret", 1, joined.RejoinSecret, Codes::JoinFailedFoundActiveJoiner},
    };
    RawRelayClient thief(relay.Port());
    thief.Greet("cvk1", "thief");
    for (const Attempt& attempt : attempts)
    {
        JoinRoom rejoin;
        rejoin.RoomName = "Drop";
        rejoin.RejoinActor = attempt.Actor;
        rejoin.RejoinSecret = attempt.Secret;
        thief.Send(rejoin);
        EXPECT_EQ(thief.Expect<ErrorReply>().Code, attempt.Code) << attempt.Why;
    }
    // His id alone, the one others see, takes nothing.
    RawRelayClient impostor(relay.Port());
    impostor.Greet("cvk1", "dropped");
    JoinRoom plain;
    plain.RoomName = "Drop";
    impostor.Send(plain);
    EXPECT_EQ(impostor.Expect<ErrorReply>().Code, Codes::JoinFailedFoundInactiveJoiner);
    EXPECT_EQ(relay.Logged("wrong secret", 3), 3);

    RawRelayClient back(relay.Port());
    back.Greet("cvk1", "dropped");
    back.Rejoin("Drop", joined);
    const RoomJoined rejoined = back.Expect<RoomJoined>();
    EXPECT_EQ(rejoined.Actor, joined.Actor);
    EXPECT_EQ(rejoined.Replayed, 2);
    EXPECT_EQ(back.Expect<EventRaised>().Content, "before the drop");
    EXPECT_EQ(back.Expect<EventRaised>().Content, "while he was away");
    const auto returned = leader->Expect<MemberJoined>();
    EXPECT_TRUE(returned.Rejoined);
    EXPECT_EQ(returned.Who.Actor, joined.Actor);

    // Gone for good once his time runs out.
    back.Vanish();
    EXPECT_TRUE(leader->Expect<MemberLeft>().Inactive);
    const auto gone = leader->Expect<MemberLeft>(2s);
    EXPECT_EQ(gone.Actor, joined.Actor);
    EXPECT_FALSE(gone.Inactive);
    RawRelayClient late(relay.Port());
    late.Greet("cvk1", "dropped");
    late.Rejoin("Drop", joined);
    EXPECT_EQ(late.Expect<ErrorReply>().Code, Codes::ReconnectTooLate);
}

TEST(RelayRoom, KeepsAnAbsentLeaderUntilHisTimeEndsAndNamesTheNewOneBeforeHisDeparture)
{
    TestRelay relay;
    auto leader = Member(relay, "leader", "Lead", Options(5, 1500));
    auto second = Member(relay, "second", "Lead");
    auto third = Member(relay, "third", "Lead");
    second->Await<MemberJoined>();

    leader->Vanish();
    EXPECT_TRUE(second->Expect<MemberLeft>().Inactive);
    // While he is away, he leads.
    second->ExpectQuiet(500ms);

    const auto changed = second->Expect<LeaderChanged>(3s);
    EXPECT_EQ(changed.Actor, 2);
    const auto left = second->Expect<MemberLeft>();
    EXPECT_EQ(left.Actor, 1);
    EXPECT_FALSE(left.Inactive);
    EXPECT_EQ(third->Await<LeaderChanged>().Actor, 2);
}

// The others hear within seconds that a member's line has gone quiet, not only when the relay cuts him half a minute
// later; but only in a room that keeps seats for those who lose their line.
TEST(RelayRoom, TellsTheRoomOfAMemberWhoHasGoneQuietAndOfHimHeardAgain)
{
    for (const int timeToLive : {60000, 0})
    {
        SCOPED_TRACE(fmt::format("a time-to-live of {} ms", timeToLive));
        TestRelay relay;
        RoomJoined joined;
        auto leader = Member(relay, "leader", "Quiet", Options(5, timeToLive));
        auto silent = Member(relay, "silent", "Quiet", Options(), &joined);
        leader->Expect<MemberJoined>();

        // The leader pings every second, as the game does; the other says nothing and reads nothing.
        const auto silentFrom = std::chrono::steady_clock::now();
        std::optional<MemberQuiet> heard;
        std::optional<std::chrono::steady_clock::duration> after;
        while (!heard && std::chrono::steady_clock::now() - silentFrom < QuietAfter + 4s)
        {
            leader->Send(Ping{});
            const auto nextPing = std::chrono::steady_clock::now() + 1s;
            while (!heard && std::chrono::steady_clock::now() < nextPing)
            {
                const auto message = leader->Read(
                    std::chrono::duration_cast<std::chrono::milliseconds>(nextPing - std::chrono::steady_clock::now()));
                if (auto* quiet = dynamic_cast<MemberQuiet*>(message.get()))
                {
                    heard = *quiet;
                    after = std::chrono::steady_clock::now() - silentFrom;
                }
                else if (message)
                {
                    ASSERT_NE(dynamic_cast<Pong*>(message.get()), nullptr) << WriteRelayMessage(message);
                }
            }
        }
        if (timeToLive == 0)
        {
            EXPECT_FALSE(heard) << "a room being set up with others lets a dropped member go at once";
            continue;
        }
        ASSERT_TRUE(heard) << "the room was never told";
        EXPECT_EQ(heard->Actor, joined.Actor);
        EXPECT_TRUE(heard->Quiet);
        EXPECT_GE(*after, QuietAfter) << "not while he is only between two pings";

        silent->Send(Ping{});
        const auto again = leader->Await<MemberQuiet>(3s);
        EXPECT_EQ(again.Actor, joined.Actor);
        EXPECT_FALSE(again.Quiet);
    }
}

TEST(RelayRoom, LetsAMemberWithoutTimeToLiveLeaveAtOnceAndTakesASeatBackFromAStaleConnection)
{
    TestRelay relay;
    RoomJoined joined;
    auto a = Member(relay, "a", "Setup", Options(5, 0));
    auto b = Member(relay, "b", "Setup", Options(), &joined);
    a->Expect<MemberJoined>();
    b->Vanish();
    const auto left = a->Expect<MemberLeft>();
    EXPECT_FALSE(left.Inactive);

    // A rejoin while the old connection still looks alive moves the seat to the new one.
    SetRoomProperties live;
    live.MemberTimeToLive = 5000;
    a->Send(live);
    a->Expect<RoomChanged>();
    auto c = Member(relay, "c", "Setup", Options(), &joined);
    a->Expect<MemberJoined>();
    RawRelayClient again(relay.Port());
    again.Greet("cvk1", "c");
    again.Rejoin("Setup", joined);
    EXPECT_EQ(again.Expect<RoomJoined>().Actor, joined.Actor);
    EXPECT_EQ(c->Await<RoomLeft>().Code, Codes::SeatTakenOver);
    EXPECT_TRUE(c->AwaitClose().has_value());
    a->Send(Event("after the move"));
    EXPECT_EQ(again.Expect<EventRaised>().Content, "after the move");
}

TEST(RelayRoom, ReadsEveryEventHoweverItsBytesAreCutOnTheWay)
{
    TestRelay relay;
    auto a = Member(relay, "a", "Cuts");
    const std::string large(300, 'x');
    const std::vector<std::string> contents = {"first", large, "third"};
    std::vector<std::string> texts;
    for (const std::string& content : contents)
        texts.push_back(WriteRelayMessage(Event(content, EventCache::None)));

    // Each message in a write of its own (by sizes that end on their frames), all of them in one, a frame's header
    // cut from its payload, byte by byte, and cut where a message's start ends and the rest follows.
    const std::size_t first = texts[0].size() + 6;
    const std::size_t second = texts[1].size() + 8;
    const std::vector<std::vector<std::size_t>> cuts = {
        {first, second, 1000}, {4096}, {first + 1, 1, 4096}, {1}, {first + 100, 28, 4096}};
    for (const std::vector<std::size_t>& pieces : cuts)
    {
        a->SendInPieces(texts, pieces);
        for (const std::string& content : contents)
            EXPECT_EQ(a->Expect<EventRaised>().Content, content) << "cut first at " << pieces.front();
    }
    // Still read once it has gone quiet for a while.
    a->ExpectQuiet();
    a->Send(Event("after a pause", EventCache::None));
    EXPECT_EQ(a->Expect<EventRaised>().Content, "after a pause");
}

TEST(RelayRoom, WritesABurstToOneMemberWholeAndInOrderWhileHePingsAmidIt)
{
    RelayLimits limits;
    limits.FrameBytes = 256 * 1024;
    limits.BurstBytes = limits.BytesPerSecond = 64.0 * 1024 * 1024;
    limits.SendQueueBytes = 64 * 1024 * 1024;
    TestRelay relay(limits);
    auto a = Member(relay, "a", "Burst");
    auto b = Member(relay, "b", "Burst");
    b->HoldFewBytes(64 * 1024);
    a->Expect<MemberJoined>();

    // Frames of each length a header tells apart, at its edges (an event's envelope alone is longer than the
    // shortest), and enough large ones that the reader's socket fills and the rest waits for him.
    const auto frameOf = [](std::size_t contentBytes, std::int64_t sequence) {
        EventRaised raised;
        raised.Code = 100;
        raised.Content = std::string(contentBytes, 'x');
        raised.Sender = 1;
        raised.SenderId = "a";
        raised.SenderLeads = true;
        raised.Sequence = sequence;
        return WriteRelayMessage(std::move(raised)).size();
    };
    std::vector<std::string> sent;
    for (const std::size_t frameBytes : {125, 126, 127, 65535, 65536, 65537, 200000})
    {
        const auto sequence = static_cast<std::int64_t>(sent.size()) + 1;
        const std::size_t envelope = frameOf(0, sequence);
        if (envelope > frameBytes)
            continue;
        sent.push_back(std::string(frameBytes - envelope, static_cast<char>('a' + sent.size())));
        ASSERT_EQ(frameOf(sent.back().size(), sequence), frameBytes);
    }
    for (int index = 0; index < 400; ++index)
        sent.push_back(std::to_string(index) + std::string(index % 2 == 0 ? 60000 : 10, '.'));
    ASSERT_GT(sent.size() / 4 * 60000, 4u * 1024 * 1024) << "beyond what the relay's socket holds for him";
    for (std::size_t index = 0; index < sent.size(); ++index)
    {
        a->Send(Event(sent[index], EventCache::None));
        // His pings are answered while the frames queued for him are on their way, and must not break into them.
        if (index > sent.size() * 3 / 4 && index % 10 == 5)
        {
            std::this_thread::sleep_for(1ms);
            b->SendPing();
        }
    }

    for (std::size_t index = 0; index < sent.size(); ++index)
    {
        const auto event = b->Expect<EventRaised>(10s);
        ASSERT_EQ(event.Sequence, static_cast<std::int64_t>(index) + 1);
        ASSERT_EQ(event.Content.size(), sent[index].size()) << index;
        EXPECT_EQ(event.Content, sent[index]) << index;
    }
    b->ExpectQuiet();
    EXPECT_TRUE(b->Open());
}

// Small frames, as nearly every echo is, go out joined into one piece: when the reader's socket fills, the rest of a
// piece that went in part follows, whole and in order, and the frames queued behind it wait for it.
TEST(RelayRoom, WritesABurstOfSmallFramesWholeAndInOrderToAMemberWhoFallsBehind)
{
    RelayLimits limits;
    limits.BurstMessages = limits.MessagesPerSecond = 1e6;
    limits.BurstBytes = limits.BytesPerSecond = 64.0 * 1024 * 1024;
    limits.SendQueueBytes = 64 * 1024 * 1024;
    // He sends nothing while he falls behind: on a busy machine that can outlast the usual idle time.
    limits.PingInterval = std::chrono::minutes(5);
    limits.IdleTimeOut = std::chrono::minutes(10);
    TestRelay relay(limits);
    auto a = Member(relay, "a", "Small");
    auto b = Member(relay, "b", "Small");
    b->HoldFewBytes(64 * 1024);
    a->Expect<MemberJoined>();

    // Beyond what the relay's socket holds for him, in frames of a few hundred bytes.
    constexpr int Events = 24000;
    const auto contentOf = [](int index) { return std::to_string(index) + std::string(150 + index % 97, '.'); };
    for (int index = 0; index < Events; ++index)
    {
        a->Send(Event(contentOf(index), EventCache::None));
        // The sender reads his own echoes as they come, so that only the other one falls behind.
        while (a->Read(0ms))
            ;
    }
    for (int index = 0; index < Events; ++index)
    {
        const auto event = b->Expect<EventRaised>(10s);
        ASSERT_EQ(event.Sequence, index + 1);
        ASSERT_EQ(event.Content, contentOf(index));
    }
    b->ExpectQuiet();
    EXPECT_TRUE(b->Open());
}
}
