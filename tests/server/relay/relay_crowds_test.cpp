#include "protocol/relay/relay_codes.h"
#include "server/relay/thread_load.h"
#include "server/support/own_network.h"
#include "test_relay.h"

#include <boost/asio/executor_work_guard.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

// Strangers on addresses of their own, each within what one address may do, against a player from yet another who
// must get his game meanwhile. The attackers speak from 127.0.0.2 and up, the player from 127.0.0.254.
namespace Crovask::Server::Relay::Testing
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
constexpr const char* Player = "127.0.0.254";
/// Twenty players behind one address, as at a party.
constexpr const char* Party = "127.0.0.253";

void LeaveForGood(RawRelayClient& client)
{
    LeaveRoom leave;
    leave.ForGood = true;
    client.Send(leave);
    client.Await<RoomLeft>();
}

/// Connections of one address that make a room and leave it at once, over and over, each as fast as it is answered
/// and within its message budget, until the churn ends; a connection the relay ends is opened again.
class Churn
{
public:
    Churn(std::uint16_t port, const char* from, int connections)
    {
        for (int index = 0; index < connections; ++index)
            _threads.emplace_back([this, port, from, index] { Run(port, from, index); });
    }
    ~Churn()
    {
        _stop = true;
        _threads.clear();
    }
    Churn(const Churn&) = delete;
    Churn& operator=(const Churn&) = delete;

    /// Waits until the relay has answered so many of the churn's requests, for half a minute at most.
    bool Answered(int requests) const
    {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (_answered < requests && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return _answered >= requests;
    }
    int Made() const { return _made; }

private:
    void Run(std::uint16_t port, const char* from, int index)
    {
        for (int round = 0; !_stop; ++round)
        {
            RawRelayClient client(port, "/relay", from);
            client.Greet("cvk1", fmt::format("churn{}-{}", index, round));
            for (int room = 0; !_stop && client.Open(); ++room)
            {
                const int answer =
                    Create(client, fmt::format("churn{}-{}-{}", index, round, room), {.EmptyRoomTimeToLive = 0});
                ++_answered;
                if (answer == Codes::Ok)
                {
                    ++_made;
                    LeaveForGood(client);
                }
                // Within the connection's budget of messages, so that only what it asks for holds it back.
                std::this_thread::sleep_for(5ms);
            }
        }
    }

    std::atomic<bool> _stop = false;
    std::atomic<int> _answered = 0;
    std::atomic<int> _made = 0;
    std::vector<std::jthread> _threads;
};
}

// A room made and left at once, with nothing to linger for, closes at once: it costs the node no load that has yet to
// show, and its address may make only so many, however many connections it has.
class RelayCrowdsChurn : public testing::TestWithParam<unsigned>
{};

TEST_P(RelayCrowdsChurn, LeavesAPlayerFromAnotherAddressHisRoomAtHisFirstTry)
{
    // The node's rooms at once as shipped; the bound of the busy share is lifted, so that what the machine's other
    // work takes from the threads plays no part.
    TestRelay relay({.BusyLag = 0ms, .BusyPercent = 100}, nullptr, "test", {}, "127.0.0.1", GetParam(),
                    ByLoad::AsTheLimitsSay);
    const Churn churn(relay.Port(), "127.0.0.2", 20);
    // Long enough for every thread to be asked for more rooms than it makes at once.
    ASSERT_TRUE(churn.Answered(20 * 150));
    // He comes back for game after game, each time on a connection of its own, as the game connects anew.
    for (int game = 0; game < 8; ++game)
    {
        RawRelayClient player(relay.Port(), "/relay", Player);
        player.Greet("cvk1", "player");
        ASSERT_EQ(Create(player, fmt::format("mine{}", game), {.EmptyRoomTimeToLive = 0}), Codes::Ok) << game;
        LeaveForGood(player);
    }
    EXPECT_LT(churn.Made(), 100) << "one address makes a few rooms at once and a few a minute";
}

INSTANTIATE_TEST_SUITE_P(OnTwoThreadsAndOneACore, RelayCrowdsChurn, testing::Values(2u, 0u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                             return info.param == 0 ? std::string("OneACore") : fmt::format("{}Threads", info.param);
                         });

TEST(RelayCrowds, AConnectionAndAnAddressMakeAFewNewRoomsAtOnceAndNoMore)
{
    TestRelay relay({.NewRoomsPerConnection = 2,
                     .NewRoomsPerConnectionAMinute = 1,
                     .NewRoomsPerAddress = 3,
                     .NewRoomsPerAddressAMinute = 1});
    RawRelayClient first(relay.Port(), "/relay", "127.0.0.2");
    first.Greet("cvk1", "first");
    for (const char* name : {"A1", "A2"})
    {
        EXPECT_EQ(Create(first, name), Codes::Ok) << name;
        LeaveForGood(first);
    }
    EXPECT_EQ(Create(first, "A3"), Codes::TooMuch);
    RawRelayClient second(relay.Port(), "/relay", "127.0.0.2");
    second.Greet("cvk1", "second");
    // A room that is there is joined, and costs no new one.
    EXPECT_EQ(Create(second, "B1"), Codes::Ok);
    RawRelayClient third(relay.Port(), "/relay", "127.0.0.2");
    third.Greet("cvk1", "third");
    JoinOrCreateRoom join;
    join.RoomName = "B1";
    third.Send(join);
    EXPECT_EQ(Answer(third), Codes::Ok);
    LeaveForGood(third);
    EXPECT_EQ(Create(third, "C1"), Codes::TooMuch) << "the address has made its three";
    RawRelayClient elsewhere(relay.Port(), "/relay", Player);
    elsewhere.Greet("cvk1", "elsewhere");
    EXPECT_EQ(Create(elsewhere, "D1"), Codes::Ok);
}

// Of the rooms a thread always makes before their load shows, one network takes its share and no more, and a room
// that closes gives its place back at once. The thread's timer never runs here, so no load ever shows.
TEST(RelayCrowds, OneNetworkTakesItsShareOfTheRoomsAThreadMakesAtOnce)
{
    boost::asio::io_context context;
    const auto load = std::make_shared<ThreadLoad>(
        context, ThreadLoad::Bounds{.BusyPercent = 80, .RoomsAtOnce = 5, .RoomsAtOncePerAddress = 2}, 0);
    std::vector<ThreadLoad::Ticket> taken;
    for (const char* key : {"A", "A", "B", "B", "C"})
    {
        std::optional<ThreadLoad::Ticket> ticket = load->TakeRoom(key).Room;
        ASSERT_TRUE(ticket) << key;
        taken.push_back(*ticket);
        if (taken.size() == 2)
            EXPECT_FALSE(load->TakeRoom("A").Room) << "A has his share";
    }
    EXPECT_FALSE(load->TakeRoom("D").Room) << "the thread has made all it makes at once";
    load->ReturnRoom(taken[0]);
    EXPECT_FALSE(load->TakeRoom("B").Room) << "B has his share";
    ASSERT_TRUE(load->TakeRoom("A").Room) << "A's closed room is his no longer";
    load->ReturnRoom(taken[2]);
    EXPECT_TRUE(load->TakeRoom("D").Room);
}

// A room that the thread does not take yet waits in line for one: the rooms come once the load of those taken before
// has had time to show, one network's in turn with every other's, and whoever waits too long, or is still in line when
// the thread stops, is told that there is none. The thread here is idle, so its share leaves it room for as many
// again as it holds.
TEST(RelayCrowds, ARoomThatTheThreadDoesNotTakeYetWaitsInLineANetworkInTurnWithTheOthers)
{
    using Clock = std::chrono::steady_clock;
    boost::asio::io_context context;
    auto work = boost::asio::make_work_guard(context);
    std::thread runner([&] { context.run(); });
    const auto load = std::make_shared<ThreadLoad>(
        context, ThreadLoad::Bounds{.BusyPercent = 80, .RoomsAtOnce = 2, .RoomsAtOncePerAddress = 2, .Wait = 2500ms},
        0);
    load->Start();

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::tuple<std::string, bool, Clock::duration>> told;
    const Clock::time_point asked = Clock::now();
    const auto awaiting = [&](std::string who) {
        return [&, who](std::optional<ThreadLoad::Ticket> room) {
            const std::scoped_lock lock(mutex);
            told.emplace_back(who, room.has_value(), Clock::now() - asked);
            changed.notify_all();
        };
    };
    const auto await = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return told.size() >= count; });
    };

    ASSERT_TRUE(load->TakeRoom("A").Room);
    ASSERT_TRUE(load->TakeRoom("A").Room);
    for (const char* who : {"A1", "A2", "B1"})
        ASSERT_TRUE(load->TakeRoom(std::string(1, who[0]), awaiting(who)).InLine) << who;
    EXPECT_FALSE(load->TakeRoom("C").InLine) << "one who does not wait is refused";
    EXPECT_EQ(load->Waiting(), 3U);

    // B asked after A's second, and his room comes first.
    ASSERT_TRUE(await(2));
    {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(std::get<0>(told[0]), "A1");
        EXPECT_EQ(std::get<0>(told[1]), "B1");
        for (const auto& [who, room, after] : told)
        {
            EXPECT_TRUE(room) << who;
            EXPECT_GE(after, 1400ms) << who << ": not before the load of the rooms before it had time to show";
        }
    }
    // The thread takes no more until the load of those two has shown, after A's second has waited as long as he may.
    ASSERT_TRUE(await(3));
    {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(std::get<0>(told[2]), "A2");
        EXPECT_FALSE(std::get<1>(told[2]));
        EXPECT_GE(std::get<2>(told[2]), 2400ms);
    }

    ASSERT_TRUE(load->TakeRoom("D", awaiting("D1")).InLine);
    const Clock::time_point stopped = Clock::now();
    load->Stop();
    ASSERT_TRUE(await(4));
    {
        const std::scoped_lock lock(mutex);
        EXPECT_EQ(std::get<0>(told[3]), "D1");
        EXPECT_FALSE(std::get<1>(told[3]));
    }
    EXPECT_LT(Clock::now() - stopped, 1s);
    EXPECT_FALSE(load->TakeRoom("E", awaiting("E1")).InLine) << "a stopped thread has no line";
    work.reset();
    runner.join();
}

// A connection past its budget is cut, and nothing more of what it sends is read or parsed meanwhile: its socket fills
// and takes no more, however it floods and though it reads every answer. A relay that read on would take the whole
// flood, and one that parsed on would read each frame of it, however it threw them away.
TEST(RelayCrowds, CutsAFlooderAndReadsNothingMoreOfWhatHeSends)
{
    struct Case
    {
        const char* Name;
        std::string Text;
        std::uint8_t Opcode;
    };
    const Case cases[] = {
        {"pings", "", 0x9},
        // Pongs want no answer, so the stream would read on after the cut with nothing to wait for.
        {"pongs", "", 0xA},
        {"requests the relay answers", R"({"$type":"Ping"})", 0x1},
        {"large events", R"({"$type":"RaiseEvent","Code":1,"Content":")" + std::string(30 * 1024, 'x') + R"("})", 0x1},
    };
    constexpr std::size_t Flood = 256 * 1024 * 1024;
    for (const Case& flood : cases)
    {
        TestRelay relay;
        RawRelayClient flooder(relay.Port(), "/relay", "127.0.0.2");
        flooder.Greet("cvk1", "flooder");
        RawRelayClient player(relay.Port(), "/relay", Player);
        player.Greet("cvk1", "player");
        const RawRelayClient::Flooded flooded = flooder.Flood(flood.Text, flood.Opcode, Flood);
        // The budget's burst, what the sockets between the two hold, and the rest unread.
        EXPECT_LT(flooded.Sent, 32 * 1024 * 1024) << flood.Name;
        EXPECT_TRUE(flooded.Ended) << flood.Name;
        // What the stream had taken off the socket before the cut, one read's worth of frames at most, and no more.
        EXPECT_LT(relay.Service().ReadAfterCut().load(), 1000U) << flood.Name;
        EXPECT_EQ(relay.Logged("sent faster than its limit"), 1) << flood.Name;
        EXPECT_EQ(Create(player, "mine"), Codes::Ok) << flood.Name;
    }
}

namespace
{
/// Greeted connections from each of so many addresses, so many each, opened in turn round the addresses, that say
/// nothing more; a connection the node turns away is left out.
std::vector<std::unique_ptr<RawRelayClient>> Hold(std::uint16_t port, int addresses, int each)
{
    std::vector<std::unique_ptr<RawRelayClient>> held;
    for (int connection = 0; connection < each; ++connection)
    {
        for (int address = 0; address < addresses; ++address)
        {
            try
            {
                held.push_back(
                    std::make_unique<RawRelayClient>(port, "/relay", fmt::format("127.0.0.{}", 2 + address)));
                held.back()->Greet("cvk1", fmt::format("holder{}-{}", address, connection));
            }
            catch (const std::exception&)
            {}
        }
    }
    return held;
}

/// Connections that are in rooms of five, from one address.
std::vector<std::unique_ptr<RawRelayClient>> Play(std::uint16_t port, const char* from, int members)
{
    std::vector<std::unique_ptr<RawRelayClient>> players;
    for (int index = 0; index < members; ++index)
    {
        players.push_back(std::make_unique<RawRelayClient>(port, "/relay", from));
        players.back()->Greet("cvk1", fmt::format("{}-{}", from, index));
        players.back()->Enter(fmt::format("{}-table{}", from, index / 5));
    }
    return players;
}

/// Each raises an event, and hears his own.
void ExpectPlaying(std::vector<std::unique_ptr<RawRelayClient>>& players)
{
    for (auto& player : players)
        player->Send(Event("mine"));
    for (auto& player : players)
        EXPECT_EQ(player->Await<EventRaised>().Content, "mine");
}

/// Sessions whose ticket is "ticket-" and the player's id.
MemberIds SignedInIds()
{
    MemberIds ids = ClaimedIds();
    ids.SessionPlayer = [](std::string_view ticket) -> std::optional<std::string> {
        if (!ticket.starts_with("ticket-"))
            return std::nullopt;
        return std::string(ticket.substr(7));
    };
    return ids;
}

/// Signed-in players from one address, each in the lobby and in no room.
std::vector<std::unique_ptr<RawRelayClient>> WaitInTheLobby(std::uint16_t port, const char* from, int players)
{
    std::vector<std::unique_ptr<RawRelayClient>> waiting;
    for (int index = 0; index < players; ++index)
    {
        auto& player = waiting.emplace_back(std::make_unique<RawRelayClient>(port, "/relay", from));
        EXPECT_EQ(player->Greet("cvk1", "anyone", {}, fmt::format("ticket-{}-{}", from, index)).UserId,
                  fmt::format("{}-{}", from, index));
        player->Send(JoinLobby{});
        player->Await<LobbyJoined>();
    }
    return waiting;
}
}

// Strangers on many addresses open connections and hold them for the price of pongs. Near the node's cap the
// connections that have long been in no room make way for newcomers, those of the address that holds the most going
// first: a party of twenty behind one address comes in and plays, and so does a player from another address, and no
// connection in a room is ever ended. Here "long" is at once, and the cap 300.
class RelayCrowdsConnections : public testing::TestWithParam<std::pair<int, int>>
{};

TEST_P(RelayCrowdsConnections, MakeWayForANewPlayerAndAPartyBehindOneAddress)
{
    const auto [addresses, each] = GetParam();
    TestRelay relay({.RoomlessConnectionsPerAddress = 10, .RoomlessAfter = 0ms}, nullptr, "test",
                    {.MaxConnections = 300});
    const std::vector<std::unique_ptr<RawRelayClient>> held = Hold(relay.Port(), addresses, each);
    std::vector<std::unique_ptr<RawRelayClient>> party = Play(relay.Port(), Party, 20);
    std::vector<std::unique_ptr<RawRelayClient>> player = Play(relay.Port(), Player, 1);
    const std::vector<std::unique_ptr<RawRelayClient>> more = Hold(relay.Port(), addresses, each);
    ExpectPlaying(party);
    ExpectPlaying(player);
    EXPECT_GE(relay.Logged("to make way for a newcomer"), 1);
    EXPECT_LE(relay.Service().OpenConnections(), 300 + 300 / 20);
}

// A signed-in player is no stranger however long he waits in the lobby: a party of twenty behind one address, signed in
// and in no room, stays whole beside the strangers' crowd and beyond its address's share of connections in no room,
// while the strangers' make way for a newcomer who signs in and plays.
TEST_P(RelayCrowdsConnections, KeepSignedInPlayersWaitingInTheLobbyBehindOneAddressAndLetANewOneIn)
{
    const auto [addresses, each] = GetParam();
    TestRelay relay({.RoomlessConnectionsPerAddress = 10, .RoomlessAfter = 0ms}, nullptr, "test",
                    {.MaxConnections = 300}, "127.0.0.1", 2, ByLoad::Never, SignedInIds());
    const std::vector<std::unique_ptr<RawRelayClient>> held = Hold(relay.Port(), addresses, each);
    std::vector<std::unique_ptr<RawRelayClient>> party = WaitInTheLobby(relay.Port(), Party, 20);
    const std::vector<std::unique_ptr<RawRelayClient>> more = Hold(relay.Port(), addresses, each);
    RawRelayClient player(relay.Port(), "/relay", Player);
    EXPECT_EQ(player.Greet("cvk1", "anyone", {}, "ticket-newcomer").UserId, "newcomer");
    EXPECT_EQ(Create(player, "newcomer's"), Codes::Ok);
    player.Send(Event("mine"));
    EXPECT_EQ(player.Await<EventRaised>().Content, "mine");
    // The strangers' beyond their share go at the next sweep, which runs every second.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(relay.Service().OpenConnectionsOf(Party), 20U);
    for (auto& waiting : party)
    {
        waiting->Send(LeaveLobby{});
        waiting->Await<LobbyLeft>();
    }
    EXPECT_GE(relay.Logged("to make way for a newcomer"), 1);
    EXPECT_LE(relay.Service().OpenConnections(), 300 + 300 / 20);
}

INSTANTIATE_TEST_SUITE_P(FromManyAddresses, RelayCrowdsConnections,
                         testing::Values(std::pair(20, 30), std::pair(200, 3)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                             return fmt::format("{}AddressesOf{}", info.param.first, info.param.second);
                         });

// Connections that have long been in no room count against a small share of their address, the oldest going first,
// while those that play count only against its share of all connections.
TEST(RelayCrowds, HoldsConnectionsInNoRoomForLongToASmallShareOfTheirAddress)
{
    TestRelay relay({.RoomlessConnectionsPerAddress = 4, .RoomlessAfter = 0ms});
    std::vector<std::unique_ptr<RawRelayClient>> held = Hold(relay.Port(), 3, 10);
    std::vector<std::unique_ptr<RawRelayClient>> players = Play(relay.Port(), Party, 15);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (relay.Service().OpenConnections() > 3 * 4 + 15 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(relay.Service().OpenConnections(), 3 * 4 + 15);
    ExpectPlaying(players);
    // The first of each address were the oldest.
    EXPECT_EQ(held.front()->AwaitClose(), 4000 + Codes::ServerBusy % 1000);
    EXPECT_TRUE(held.back()->Open());
}

// Near the cap, strangers' connections in no room make way for newcomers before any signed-in player's, though his
// address holds more of them; once there are none, a signed-in player's in the lobby makes way, so that a newcomer who
// comes to play still gets in.
TEST(RelayCrowds, NearTheCapASignedInPlayerInTheLobbyMakesWayOnlyOnceNoStrangerCan)
{
    constexpr const char* Lobby = "127.0.0.9";
    {
        TestRelay relay({.RoomlessConnectionsPerAddress = 100, .RoomlessAfter = 0ms}, nullptr, "test",
                        {.MaxConnections = 40}, "127.0.0.1", 2, ByLoad::Never, SignedInIds());
        const std::vector<std::unique_ptr<RawRelayClient>> waiting = WaitInTheLobby(relay.Port(), Lobby, 30);
        const std::vector<std::unique_ptr<RawRelayClient>> strangers = Hold(relay.Port(), 1, 15);
        std::vector<std::unique_ptr<RawRelayClient>> players = Play(relay.Port(), Player, 5);
        ExpectPlaying(players);
        EXPECT_EQ(relay.Service().OpenConnectionsOf(Lobby), 30U);
    }
    TestRelay relay({.RoomlessAfter = 0ms}, nullptr, "test", {.MaxConnections = 40}, "127.0.0.1", 2, ByLoad::Never,
                    SignedInIds());
    const std::vector<std::unique_ptr<RawRelayClient>> waiting = WaitInTheLobby(relay.Port(), Lobby, 40);
    std::vector<std::unique_ptr<RawRelayClient>> players = Play(relay.Port(), Player, 5);
    ExpectPlaying(players);
    EXPECT_LE(relay.Service().OpenConnectionsOf(Lobby), 40U - 5U);
}

// One ticket opens a few connections and no more: the player's newest takes the place of his oldest, which is told that
// another connection of his has taken over.
TEST(RelayCrowds, APlayerHoldsAFewConnectionsAndANewOneTakesThePlaceOfHisOldest)
{
    TestRelay relay({.ConnectionsPerPlayer = 2}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::Never, SignedInIds());
    std::vector<std::unique_ptr<RawRelayClient>> his;
    for (int index = 0; index < 4; ++index)
    {
        his.push_back(std::make_unique<RawRelayClient>(relay.Port(), "/relay", Player));
        EXPECT_EQ(his.back()->Greet("cvk1", "anyone", {}, "ticket-mina").UserId, "mina");
    }
    for (int index = 0; index < 2; ++index)
        EXPECT_EQ(his[index]->AwaitClose(), Codes::CloseCodeOf(Codes::SeatTakenOver)) << index;
    EXPECT_EQ(Create(*his[3], "mine"), Codes::Ok);
    his[2]->Send(JoinLobby{});
    his[2]->Await<LobbyJoined>();
    // The two told to close are counted until their sockets have closed too.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (relay.Service().OpenConnectionsOf(Player) > 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(relay.Service().OpenConnectionsOf(Player), 2U);
    // Another player's are his own.
    RawRelayClient other(relay.Port(), "/relay", Player);
    EXPECT_EQ(other.Greet("cvk1", "anyone", {}, "ticket-lucy").UserId, "lucy");
    EXPECT_EQ(relay.Service().OpenConnectionsOf(Player), 3U);
}

// A connection that looks into a room and leaves it at once, again and again, still holds no room: its visits hold
// its time in no room, and do not start it again, so it counts against the small share as one that holds none.
TEST(RelayCrowds, CountsAConnectionThatOnlyVisitsRoomsAsOneInNoRoom)
{
    TestRelay relay({.RoomlessConnectionsPerAddress = 2, .RoomlessAfter = 400ms});
    std::vector<std::unique_ptr<RawRelayClient>> visitors = Hold(relay.Port(), 1, 6);
    RawRelayClient host(relay.Port(), "/relay", Player);
    host.Greet("cvk1", "host");
    host.Enter("Hall");
    const auto until = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < until)
    {
        for (auto& visitor : visitors)
        {
            try
            {
                if (visitor->Open() && JoinByName(*visitor, "Hall") == Codes::Ok)
                    LeaveForGood(*visitor);
            }
            catch (const std::exception&)
            {}
        }
        std::this_thread::sleep_for(150ms);
    }
    EXPECT_EQ(relay.Service().OpenConnections(), 2 + 1);
    host.Send(Event("mine"));
    EXPECT_EQ(host.Await<EventRaised>().Content, "mine");
}

// Guesses at a private room's six digits count against the guesser's address, against his IPv6 /48, which holds
// 65,536 addresses to the shares of one, and against the node. A player elsewhere who mistypes the code still gets in.
TEST(RelayCrowds, CountsGuessesAtAPrivateRoomForTheWholeOfAnIPv6Customer)
{
    const Tests::OwnNetworkRun run = Tests::InOwnNetwork(
        {"2001:db8:1:1::1", "2001:db8:1:2::1", "2001:db8:1:3::1", "2001:db8:1:4::1", "2001:db8:2:1::1",
         "2001:db8:2:9::1"},
        [] {
            TestRelay relay(
                {.FailedJoinsPerConnection = 100, .FailedJoinsPerMinute = 3, .FailedJoinsPerNetworkAnHour = 5}, nullptr,
                "test", {}, "::");
            RawRelayClient host(relay.Port(), "/relay", "2001:db8:2:9::1");
            host.Greet("cvk1", "host");
            host.Enter("482913", {.Visible = false});
            std::string answers;
            int guess = 100000;
            for (const auto& [from, guesses] : std::vector<std::pair<const char*, int>>{
                     {"2001:db8:1:1::1", 2}, {"2001:db8:1:2::1", 2}, {"2001:db8:1:3::1", 1}})
            {
                RawRelayClient guesser(relay.Port(), "/relay", from);
                guesser.Greet("cvk1", "guesser");
                for (int index = 0; index < guesses; ++index)
                    answers += fmt::format("{} ", JoinByName(guesser, std::to_string(guess++)));
            }
            RawRelayClient lucky(relay.Port(), "/relay", "2001:db8:1:4::1");
            lucky.Greet("cvk1", "lucky");
            answers += fmt::format("/48 spent: {}, ", JoinByName(lucky, "482913"));
            RawRelayClient player(relay.Port(), "/relay", "2001:db8:2:1::1");
            player.Greet("cvk1", "player");
            answers += fmt::format("elsewhere {} {}", JoinByName(player, "482914"), JoinByName(player, "482913"));
            return answers;
        });
    ASSERT_TRUE(run.Ran) << run.Answer;
    EXPECT_EQ(run.Answer, fmt::format("{0} {0} {0} {0} {0} /48 spent: {1}, elsewhere {0} {2}", Codes::GameDoesNotExist,
                                      Codes::TooMuch, Codes::Ok));
}

// Guesses sent together, each on a connection of its own and none waiting for its answer, count as they are sent: the
// /64s of one /48, and the connections of one address, pass no more of them at once than their counts hold. A join
// that finds its room gives back what it took, and a player who comes and goes by the code is never refused.
TEST(RelayCrowds, CountsGuessesSentTogetherBeforeAnyIsAnswered)
{
    std::vector<std::string> customer;
    for (int network = 1; network <= 8; ++network)
        customer.push_back(fmt::format("2001:db8:1:{}::1", network));
    std::vector<std::string> addresses = customer;
    addresses.insert(addresses.end(), {"2001:db8:2:9::1", "2001:db8:3:1::1", "2001:db8:4:1::1"});
    const Tests::OwnNetworkRun run = Tests::InOwnNetwork(addresses, [&customer] {
        // Every lookup takes a moment: all the guesses are on their way before the first has been answered.
        TestRelay relay({.FailedJoinsPerConnection = 100, .FailedJoinsPerMinute = 3, .FailedJoinsPerNetworkAnHour = 5},
                        std::make_unique<SlowDirectory>(), "test", {}, "::");
        RawRelayClient host(relay.Port(), "/relay", "2001:db8:2:9::1");
        host.Greet("cvk1", "host");
        host.Enter("482913", {.Visible = false});
        int guess = 100000;
        const auto together = [&](const std::vector<std::string>& from) {
            std::vector<std::unique_ptr<RawRelayClient>> guessers;
            for (const std::string& address : from)
            {
                guessers.push_back(std::make_unique<RawRelayClient>(relay.Port(), "/relay", address));
                guessers.back()->Greet("cvk1", "guesser");
            }
            for (const auto& guesser : guessers)
            {
                JoinRoom join;
                join.RoomName = std::to_string(guess++);
                guesser->Send(join);
            }
            int absent = 0;
            int refused = 0;
            std::string others;
            for (const auto& guesser : guessers)
            {
                const int code = Answer(*guesser);
                if (code == Codes::GameDoesNotExist)
                    ++absent;
                else if (code == Codes::TooMuch)
                    ++refused;
                else
                    others += fmt::format(" {}", code);
            }
            return fmt::format("{} absent, {} refused{}; ", absent, refused, others);
        };
        std::string answers = "/48: " + together(customer);
        answers += "one address: " + together(std::vector<std::string>(6, "2001:db8:3:1::1"));
        RawRelayClient player(relay.Port(), "/relay", "2001:db8:4:1::1");
        player.Greet("cvk1", "player");
        int refused = 0;
        for (int time = 0; time < 20; ++time)
        {
            if (JoinByName(player, "482913") != Codes::Ok)
                ++refused;
            else
                LeaveForGood(player);
        }
        return answers + fmt::format("the player refused {} times in 20", refused);
    });
    ASSERT_TRUE(run.Ran) << run.Answer;
    EXPECT_EQ(run.Answer,
              "/48: 5 absent, 3 refused; one address: 3 absent, 3 refused; the player refused 0 times in 20");
}

// A join by name that fails for another reason than a room not there gives back what it took as a guess: a player
// who keeps knocking at a closed room is never taken for a guesser, and one whose joins meet a directory that cannot
// be read is told that the server is busy, rather than left waiting, and gets in once it can be read again.
TEST(RelayCrowds, GivesBackTheGuessOfAJoinThatFailedForAnotherReason)
{
    auto directory = std::make_unique<SlowDirectory>();
    SlowDirectory& rooms = *directory;
    TestRelay relay({.FailedJoinsPerConnection = 100, .FailedJoinsPerMinute = 3}, std::move(directory));
    RawRelayClient keeper(relay.Port());
    keeper.Greet("cvk1", "keeper");
    keeper.Enter("Closed", {.Open = false});
    RawRelayClient player(relay.Port());
    player.Greet("cvk1", "player");
    std::string answers;
    for (int time = 0; time < 5; ++time)
        answers += fmt::format("{} ", JoinByName(player, "Closed"));
    rooms.Failing = true;
    for (int time = 0; time < 5; ++time)
        answers += fmt::format("{} ", JoinByName(player, "Hall"));
    rooms.Failing = false;
    LeaveForGood(keeper);
    keeper.Enter("Hall");
    answers += fmt::format("then {}", JoinByName(player, "Hall"));
    EXPECT_EQ(answers, fmt::format("{0} {0} {0} {0} {0} {1} {1} {1} {1} {1} then {2}", Codes::GameClosed,
                                   Codes::ServerBusy, Codes::Ok));
}

// Once the node's count is spent, the addresses that guessed are refused even the right name, while a player from
// any other address still joins the room by its code and takes back his seat after his line drops.
TEST(RelayCrowds, CountsGuessesAtAPrivateRoomForTheWholeNode)
{
    TestRelay relay({.FailedJoinsPerNodeAMinute = 4});
    RawRelayClient host(relay.Port());
    host.Greet("cvk1", "host");
    RoomOptions hidden;
    hidden.Visible = false;
    hidden.MemberTimeToLive = 10000;
    host.Enter("482913", hidden);
    auto seated = std::make_unique<RawRelayClient>(relay.Port(), "/relay", "127.0.0.5");
    seated->Greet("cvk1", "seated");
    JoinRoom join;
    join.RoomName = "482913";
    seated->Send(join);
    const RoomJoined seat = seated->Expect<RoomJoined>();

    int guess = 100000;
    for (const char* from : {"127.0.0.2", "127.0.0.3"})
    {
        RawRelayClient guesser(relay.Port(), "/relay", from);
        guesser.Greet("cvk1", "guesser");
        for (int index = 0; index < 2; ++index)
            EXPECT_EQ(JoinByName(guesser, std::to_string(guess++)), Codes::GameDoesNotExist) << from;
    }
    RawRelayClient again(relay.Port(), "/relay", "127.0.0.2");
    again.Greet("cvk1", "guesser");
    EXPECT_EQ(JoinByName(again, "482913"), Codes::TooMuch) << "the node takes no more guesses this minute";

    RawRelayClient friendly(relay.Port(), "/relay", "127.0.0.4");
    friendly.Greet("cvk1", "friend");
    EXPECT_EQ(JoinByName(friendly, "482913"), Codes::Ok) << "an address that has not guessed is not refused";
    seated->Vanish();
    EXPECT_TRUE(host.Await<MemberLeft>().Inactive);
    RawRelayClient back(relay.Port(), "/relay", "127.0.0.5");
    back.Greet("cvk1", "seated");
    back.Rejoin("482913", seat);
    EXPECT_EQ(back.Expect<RoomJoined>().Actor, seat.Actor);
    // What needs no guess still goes.
    RawRelayClient player(relay.Port(), "/relay", Player);
    player.Greet("cvk1", "player");
    JoinOrCreateRoom either;
    either.RoomName = "482913";
    player.Send(either);
    EXPECT_EQ(Answer(player), Codes::Ok);
}

// Strangers on a few addresses each say Hello with a ticket that is no session, one a connection, and the lookups of
// their sessions are slow: a player from another address has his own looked up behind no more than a couple of each
// address's, not behind all of theirs.
TEST(RelayCrowds, LooksUpAPlayersSessionBeforeAFloodOfForgedTicketsHasBeenLookedUp)
{
    constexpr int Addresses = 6;
    constexpr int Forgers = 20;
    std::mutex mutex;
    std::condition_variable seen;
    bool playerSeen = false;
    std::atomic<int> forged = 0;
    std::atomic<int> forgedBeforePlayer = -1;
    MemberIds ids = ClaimedIds();
    ids.SessionPlayer = [&](std::string_view ticket) -> std::optional<std::string> {
        std::unique_lock lock(mutex);
        if (ticket == "the-players-own")
        {
            forgedBeforePlayer = forged.load();
            playerSeen = true;
            seen.notify_all();
            return "player";
        }
        ++forged;
        seen.wait_for(lock, 100ms, [&] { return playerSeen; });
        return std::nullopt;
    };
    TestRelay relay({}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::Never, std::move(ids));

    std::vector<std::unique_ptr<RawRelayClient>> forgers;
    for (int address = 0; address < Addresses; ++address)
        for (int i = 0; i < Forgers; ++i)
        {
            auto& forger = forgers.emplace_back(
                std::make_unique<RawRelayClient>(relay.Port(), "/relay", fmt::format("127.0.0.{}", 2 + address)));
            Hello hello;
            hello.AppVersion = "cvk1";
            hello.UserId = "player";
            hello.Name = "Forger";
            hello.SessionTicket = fmt::format("forged-{}-{}", address, i);
            forger->Send(hello);
        }
    // Every forged Hello has been read before the player's comes.
    std::this_thread::sleep_for(300ms);

    const int before = forged.load();
    RawRelayClient player(relay.Port(), "/relay", Player);
    EXPECT_EQ(player.Greet("cvk1", "anyone", {}, "the-players-own").UserId, "player");
    EXPECT_LE(forgedBeforePlayer.load(), before + 2 * Addresses + 2);
    EXPECT_LT(forgedBeforePlayer.load(), Addresses * Forgers);
    for (auto& forger : forgers)
        EXPECT_EQ(forger->Expect<ErrorReply>(5s).Code, Codes::SessionEnded);
    player.Vanish();
}

namespace
{
/// Session lookups that are slow for forged tickets, each for so long at most, until the player's own has been looked
/// up or they are let go: it counts the forged ones looked up before his.
struct SlowLookups
{
    std::chrono::milliseconds Slow = 100ms;
    std::mutex Mutex;
    std::condition_variable Seen;
    bool PlayerSeen = false;
    std::atomic<int> Forged = 0;
    std::atomic<int> ForgedBeforePlayer = -1;

    MemberIds Ids()
    {
        MemberIds ids = ClaimedIds();
        ids.SessionPlayer = [this](std::string_view ticket) -> std::optional<std::string> {
            std::unique_lock lock(Mutex);
            if (ticket == "the-players-own")
            {
                ForgedBeforePlayer = Forged.load();
                PlayerSeen = true;
                Seen.notify_all();
                return "player";
            }
            ++Forged;
            Seen.wait_for(lock, Slow, [&] { return PlayerSeen; });
            return std::nullopt;
        };
        return ids;
    }
    void LetGo()
    {
        const std::scoped_lock lock(Mutex);
        PlayerSeen = true;
        Seen.notify_all();
    }
};

std::unique_ptr<RawRelayClient> SayHelloWithForgedTicket(std::uint16_t port, const std::string& from, int index)
{
    auto forger = std::make_unique<RawRelayClient>(port, "/relay", from);
    Hello hello;
    hello.AppVersion = "cvk1";
    hello.UserId = "player";
    hello.Name = "Forger";
    hello.SessionTicket = fmt::format("forged-{}", index);
    forger->Send(hello);
    return forger;
}
}

// Strangers say Hello with forged tickets whose lookups are slow, as those of a database under a flood are, and keep
// the threads that look sessions up at work for seconds. Players who are in already make a room and join it
// meanwhile at once: a node that keeps its rooms in memory finds them without those threads.
TEST(RelayCrowds, PlayersWhoAreInMakeAndJoinRoomsWhileTheSessionsOfAFloodAreLookedUp)
{
    SlowLookups lookups;
    lookups.Slow = 2s;
    TestRelay relay({}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::Never, lookups.Ids());
    RawRelayClient host(relay.Port(), "/relay", Player);
    host.Greet("cvk1", "host");
    RawRelayClient guest(relay.Port(), "/relay", Player);
    guest.Greet("cvk1", "guest");
    RawRelayClient late(relay.Port(), "/relay", Party);
    late.Greet("cvk1", "late");

    // Two lookups of each of four addresses stand in the line, two seconds each, two at a time: eight seconds.
    std::vector<std::unique_ptr<RawRelayClient>> forgers;
    for (int address = 0; address < 4; ++address)
        for (int index = 0; index < 2; ++index)
            forgers.push_back(
                SayHelloWithForgedTicket(relay.Port(), fmt::format("127.0.0.{}", 2 + address), address * 2 + index));
    for (const auto until = std::chrono::steady_clock::now() + 2s;
         lookups.Forged < 2 && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(lookups.Forged.load(), 2);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Create(host, "kept"), Codes::Ok);
    EXPECT_EQ(JoinByName(guest, "kept"), Codes::Ok);
    JoinOrCreateRoom either;
    either.RoomName = "kept";
    late.Send(either);
    EXPECT_EQ(Answer(late), Codes::Ok);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_LT(lookups.Forged.load(), 8) << "the flood was looked up before the players were answered";

    lookups.LetGo();
    for (auto& forger : forgers)
        EXPECT_EQ(forger->Expect<ErrorReply>(10s).Code, Codes::SessionEnded);
}

// The same from many /64s of one IPv6 /48, each an address to the shares of one: the /48 has its lookups made two at
// a time as one network, and those beyond its share are told at once that the server is busy, so that the player from
// another network has his looked up behind no more than a couple of theirs.
TEST(RelayCrowds, LooksUpAPlayersSessionBeforeAFloodOfForgedTicketsFromManySixtyFoursOfOneCustomer)
{
    constexpr int SixtyFours = 24;
    constexpr int Forgers = 4;
    std::vector<std::string> addresses;
    for (int index = 0; index < SixtyFours; ++index)
        addresses.push_back(fmt::format("2001:db8:1:{:x}::1", index + 1));
    addresses.emplace_back("2001:db8:2:1::1");
    const Tests::OwnNetworkRun run = Tests::InOwnNetwork(addresses, [&] {
        SlowLookups lookups;
        TestRelay relay({}, nullptr, "test", {}, "::", 2, ByLoad::Never, lookups.Ids());
        std::vector<std::unique_ptr<RawRelayClient>> forgers;
        for (int forger = 0; forger < Forgers; ++forger)
            for (int index = 0; index < SixtyFours; ++index)
                forgers.push_back(
                    SayHelloWithForgedTicket(relay.Port(), addresses[index], forger * SixtyFours + index));
        std::this_thread::sleep_for(300ms);

        const int before = lookups.Forged.load();
        RawRelayClient player(relay.Port(), "/relay", addresses.back());
        const std::string id = player.Greet("cvk1", "anyone", {}, "the-players-own").UserId;
        std::map<int, int> answers;
        for (auto& forger : forgers)
            ++answers[forger->Expect<ErrorReply>(10s).Code];
        player.Vanish();
        return fmt::format("{} after {} more; busy {}, ended {}", id, lookups.ForgedBeforePlayer.load() - before,
                           answers[Codes::ServerBusy], answers[Codes::SessionEnded]);
    });
    ASSERT_TRUE(run.Ran) << run.Answer;
    int after = -1;
    int busy = -1;
    int ended = -1;
    ASSERT_EQ(std::sscanf(run.Answer.c_str(), "player after %d more; busy %d, ended %d", &after, &busy, &ended), 3)
        << run.Answer;
    EXPECT_LE(after, 2 + 2) << run.Answer;
    EXPECT_EQ(busy + ended, SixtyFours * Forgers) << run.Answer;
    EXPECT_GE(busy, SixtyFours * Forgers / 2) << run.Answer;
}

// Hellos whose sessions wait to be looked up are bounded for the whole node too: beyond it, each is told at once that
// the server is busy, and once the lookups have drained a player is looked up and welcomed.
TEST(RelayCrowds, TellsAHelloThatTheServerIsBusyOnceTheNodeHasAsManySessionsToLookUpAsItMay)
{
    SlowLookups lookups{.Slow = 20s};
    TestRelay relay({.SessionLookupsPerNetwork = 8, .SessionLookupsPerNode = 12}, nullptr, "test", {}, "127.0.0.1", 2,
                    ByLoad::Never, lookups.Ids());
    std::vector<std::unique_ptr<RawRelayClient>> forgers;
    for (int index = 0; index < 30; ++index)
        forgers.push_back(SayHelloWithForgedTicket(relay.Port(), fmt::format("127.0.0.{}", 2 + index % 3), index));
    // Every Hello has been read, and those within the bounds wait for their lookups, before they are let go.
    std::this_thread::sleep_for(500ms);
    lookups.LetGo();
    std::map<int, int> answers;
    for (auto& forger : forgers)
        ++answers[forger->Expect<ErrorReply>(10s).Code];
    EXPECT_EQ(answers[Codes::ServerBusy], 30 - 12);
    EXPECT_EQ(answers[Codes::SessionEnded], 12);
    RawRelayClient player(relay.Port(), "/relay", Player);
    EXPECT_EQ(player.Greet("cvk1", "anyone", {}, "the-players-own").UserId, "player");
}
}
