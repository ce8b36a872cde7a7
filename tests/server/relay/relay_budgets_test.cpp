#include "protocol/relay/relay_codes.h"
#include "server/relay/address_book.h"
#include "server/support/own_network.h"
#include "server/transport/address_counts.h"
#include "test_relay.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// What the relay's node holds back beside each connection's own limits: guesses at room names, rooms made, the
// bytes of every room's cache, what one member's messages cost the others, and new rooms while it falls behind.
namespace Crovask::Server::Relay::Testing
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
constexpr int EndedForTooMuch = 4000 + Codes::TooMuch % 1000;

/// Keeps every I/O thread of the relay at work, a turn after another, for as long as it lives: `Behind` sleeps 80 ms a
/// turn, as a node that carries more than it can runs late; `Busy` works 10 ms a turn, as a node whose rooms take all
/// it has is always at work but never far behind; `Gusty` works so for most of a second, then leaves the thread free
/// for a moment, as a full node's share swings with what its rooms happen to send.
class Burden
{
public:
    enum class Turn
    {
        Behind,
        Busy,
        Gusty
    };

    Burden(TestRelay& relay, Turn turn)
    {
        for (boost::asio::io_context* context : relay.Contexts())
            Load(*context, turn, _on);
    }
    ~Burden() { *_on = false; }
    Burden(const Burden&) = delete;
    Burden& operator=(const Burden&) = delete;

private:
    static void Load(boost::asio::io_context& context, Turn turn, std::shared_ptr<std::atomic<bool>> on, int turns = 0)
    {
        boost::asio::post(context, [&context, turn, on, turns] {
            if (!*on)
                return;
            if (turn == Turn::Gusty && turns == 90)
            {
                auto lull = std::make_shared<boost::asio::steady_timer>(context, 300ms);
                lull->async_wait([&context, turn, on, lull](boost::system::error_code) { Load(context, turn, on); });
                return;
            }
            if (turn == Turn::Behind)
                std::this_thread::sleep_for(80ms);
            else
                for (const auto until = std::chrono::steady_clock::now() + 10ms;
                     std::chrono::steady_clock::now() < until;)
                {
                }
            Load(context, turn, on, turns + 1);
        });
    }

    std::shared_ptr<std::atomic<bool>> _on = std::make_shared<std::atomic<bool>>(true);
};

/// Waits a few seconds at most for every I/O thread of the relay to be busy, or free.
bool AllBecome(TestRelay& relay, bool busy)
{
    const auto all = [&] {
        return std::ranges::all_of(relay.Contexts(), [&](boost::asio::io_context* context) {
            return relay.Service().Busy(context->get_executor()) == busy;
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!all() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    return all();
}

void LeaveForGood(RawRelayClient& client)
{
    LeaveRoom leave;
    leave.ForGood = true;
    client.Send(leave);
    client.Await<RoomLeft>();
}
}

TEST(RelayBudgets, EndsAGuesserOfRoomNamesAndHoldsHisAddressBack)
{
    TestRelay relay({.FailedJoinsPerConnection = 3, .FailedJoinsPerMinute = 5});
    RawRelayClient host(relay.Port());
    host.Greet("cvk1", "host");
    host.Enter("482913", {.Visible = false});

    RawRelayClient guesser(relay.Port());
    guesser.Greet("cvk1", "guesser");
    for (const char* name : {"100000", "100001", "100002"})
        EXPECT_EQ(JoinByName(guesser, name), Codes::GameDoesNotExist) << name;
    EXPECT_EQ(guesser.Await<ErrorReply>().Code, Codes::TooMuch);
    EXPECT_EQ(guesser.AwaitClose(), EndedForTooMuch);

    // A new connection from the same address has what is left of the address's guesses, and no more: the room he
    // finally names is refused too.
    RawRelayClient again(relay.Port());
    again.Greet("cvk1", "again");
    for (const char* name : {"100003", "100004"})
        EXPECT_EQ(JoinByName(again, name), Codes::GameDoesNotExist) << name;
    EXPECT_EQ(JoinByName(again, "482913"), Codes::TooMuch);
    EXPECT_EQ(again.AwaitClose(), EndedForTooMuch);
    EXPECT_EQ(relay.Logged("whose joins found no room too often"), 1);
    host.ExpectQuiet();
}

namespace
{
/// A connection from `from` that asks for nothing in particular, and what it is answered until the server closes. It
/// goes to 127.0.0.1 from an IPv4 address, and to `from` itself from an IPv6 one.
std::string AskFrom(std::uint16_t port, const char* from)
{
    const boost::asio::ip::address address = boost::asio::ip::make_address(from);
    boost::asio::io_context context;
    boost::asio::ip::tcp::socket socket(context);
    socket.open(address.is_v4() ? boost::asio::ip::tcp::v4() : boost::asio::ip::tcp::v6());
    socket.bind({address, 0});
    socket.connect({address.is_v4() ? boost::asio::ip::make_address("127.0.0.1") : address, port});
    boost::system::error_code error;
    boost::asio::write(
        socket, boost::asio::buffer(std::string_view("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")), error);
    std::string answer;
    boost::asio::read(socket, boost::asio::dynamic_buffer(answer), error);
    return answer.substr(0, 12);
}
}

// Connections that say nothing, and relay members, count alike against the share of their address: one stranger
// cannot take the whole cap, and the rest of the world is still served.
TEST(RelayBudgets, HoldsAnAddressToItsShareOfTheConnections)
{
    TestRelay relay({}, nullptr, "test", {.ConnectionsPerAddress = 3});
    auto member = std::make_unique<RawRelayClient>(relay.Port());
    member->Greet("cvk1", "held");
    boost::asio::io_context context;
    std::vector<boost::asio::ip::tcp::socket> silent;
    for (int i = 0; i < 2; ++i)
        silent.emplace_back(context).connect({boost::asio::ip::make_address("127.0.0.1"), relay.Port()});

    EXPECT_EQ(AskFrom(relay.Port(), "127.0.0.1"), "HTTP/1.1 503");
    EXPECT_EQ(AskFrom(relay.Port(), "127.0.0.2"), "HTTP/1.1 404");
    EXPECT_EQ(relay.Logged("beyond the share of one address"), 1);

    // The member's place is his address's again once he has gone.
    member.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (relay.Service().OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(AskFrom(relay.Port(), "127.0.0.1"), "HTTP/1.1 404");
}

TEST(RelayBudgets, CapsTheRoomsThatAConnectionAndAnAddressHold)
{
    TestRelay relay({.RoomsPerConnection = 2, .RoomsPerAddress = 3});
    // Rooms left empty linger, and still count against whoever made them.
    const RoomOptions lingering{.EmptyRoomTimeToLive = 60000};
    RawRelayClient first(relay.Port());
    first.Greet("cvk1", "first");
    for (const char* name : {"A1", "A2"})
    {
        EXPECT_EQ(Create(first, name, lingering), Codes::Ok) << name;
        LeaveForGood(first);
    }
    EXPECT_EQ(Create(first, "A3", lingering), Codes::TooMuch);

    RawRelayClient second(relay.Port());
    second.Greet("cvk1", "second");
    EXPECT_EQ(Create(second, "B1"), Codes::Ok);
    RawRelayClient third(relay.Port());
    third.Greet("cvk1", "third");
    EXPECT_EQ(Create(third, "C1"), Codes::TooMuch) << "the address holds three";
    // A room that is there is joined whatever the joiner holds.
    JoinOrCreateRoom join;
    join.RoomName = "A1";
    third.Send(join);
    EXPECT_EQ(third.Expect<RoomJoined>().Actor, 2);
    LeaveForGood(third);

    // A room that closes gives its place back.
    LeaveForGood(second);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(Create(third, "C1"), Codes::Ok);
}

// An IPv6 customer is given a /64 at the least, and may speak from any address of it: the whole /64 is one address to
// every share, and the next /64 is someone else's. A network of the test's own lends its loopback those addresses.
TEST(RelayBudgets, HoldsEveryAddressOfAnIPv6NetworkToTheSharesOfOneAddress)
{
    const Tests::OwnNetworkRun run = Tests::InOwnNetwork(
        {"2001:db8:1:2::1", "2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::7", "2001:db8:1:3::1"}, [] {
            TestRelay relay({.RoomsPerAddress = 1}, nullptr, "test", {.ConnectionsPerAddress = 2}, "::");
            RawRelayClient first(relay.Port(), "/relay", "2001:db8:1:2::1");
            first.Greet("cvk1", "first");
            RawRelayClient second(relay.Port(), "/relay", "2001:db8:1:2:ffff:ffff:ffff:ffff");
            second.Greet("cvk1", "second");
            RawRelayClient elsewhere(relay.Port(), "/relay", "2001:db8:1:3::1");
            elsewhere.Greet("cvk1", "elsewhere");
            std::string answers = fmt::format("rooms {}", Create(first, "A"));
            answers += fmt::format(" {}", Create(second, "B"));
            answers += fmt::format(" {}", Create(elsewhere, "C"));
            answers += ", connections " + AskFrom(relay.Port(), "2001:db8:1:2::7");
            answers += " " + AskFrom(relay.Port(), "2001:db8:1:3::1");
            return answers;
        });
    ASSERT_TRUE(run.Ran) << run.Answer;
    EXPECT_EQ(run.Answer, fmt::format("rooms {} {} {}, connections HTTP/1.1 503 HTTP/1.1 404", Codes::Ok,
                                      Codes::TooMuch, Codes::Ok));
}

// The counts that the listener and the relay keep, under the sockets of the test above: every address of a /64 is one,
// and an IPv4-mapped address is the IPv4 address it carries.
TEST(RelayBudgets, CountAnIPv6NetworksAddressesAsOneWhereverTheyComeFrom)
{
    AddressCounts connections;
    connections.Add("2001:db8:1:2::1");
    connections.Add("2001:db8:1:2:ffff:ffff:ffff:ffff");
    EXPECT_EQ(connections.Of("2001:db8:1:2::7"), 2);
    EXPECT_EQ(connections.Of("2001:db8:1:3::1"), 0);
    connections.Remove("2001:db8:1:2::1");
    EXPECT_EQ(connections.Of("2001:db8:1:2:ffff:ffff:ffff:ffff"), 1);
    connections.Add("::ffff:203.0.113.5");
    EXPECT_EQ(connections.Of("203.0.113.5"), 1);

    const RelayLimits limits{.RoomsPerAddress = 1, .FailedJoinsPerMinute = 1};
    AddressBook book(limits);
    EXPECT_EQ(book.TakeRoom("2001:db8:1:2::1"), AddressBook::Rooms::Taken);
    EXPECT_EQ(book.TakeRoom("2001:db8:1:2::2"), AddressBook::Rooms::AllHeld);
    EXPECT_EQ(book.TakeRoom("2001:db8:1:3::1"), AddressBook::Rooms::Taken);
    book.ReturnRoom("2001:db8:1:2::2", true);
    EXPECT_EQ(book.TakeRoom("2001:db8:1:2::3"), AddressBook::Rooms::Taken);
    const std::optional<AddressBook::Guess> guess = book.TakeGuess("2001:db8:1:2::1");
    ASSERT_TRUE(guess);
    book.FailedJoin("2001:db8:1:2::1", *guess);
    EXPECT_FALSE(book.TakeGuess("2001:db8:1:2::9"));
    EXPECT_TRUE(book.TakeGuess("2001:db8:1:3::9"));
}

TEST(RelayBudgets, HoldsNoMoreRoomsThanItsThreadsMayButLetsMembersIntoThoseItHas)
{
    TestRelay relay({.RoomsPerThread = 1});
    const int most = static_cast<int>(relay.Contexts().size());
    std::vector<std::unique_ptr<RawRelayClient>> owners;
    for (int index = 0; index < most; ++index)
    {
        owners.push_back(std::make_unique<RawRelayClient>(relay.Port()));
        owners.back()->Greet("cvk1", fmt::format("owner{}", index));
        EXPECT_EQ(Create(*owners.back(), fmt::format("R{}", index)), Codes::Ok);
    }
    RawRelayClient late(relay.Port());
    late.Greet("cvk1", "late");
    EXPECT_EQ(Create(late, "new"), Codes::ServerBusy);
    EXPECT_EQ(relay.Logged("a new room while the node held all it may"), 1);
    JoinOrCreateRoom either;
    either.RoomName = "R0";
    late.Send(either);
    EXPECT_EQ(late.Expect<RoomJoined>().Actor, 2) << "a room that is there is joined, full node or not";
    LeaveForGood(late);

    // A room that closes gives its place back.
    LeaveForGood(*owners.front());
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    int made = Create(late, "new");
    while (made == Codes::ServerBusy && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(20ms);
        made = Create(late, "new");
    }
    EXPECT_EQ(made, Codes::Ok);
}

TEST(RelayBudgets, KeepsEveryRoomsCacheWithinTheNodesBudgetAndDropsAnEmptyRoomsAtOnce)
{
    TestRelay relay({.NodeCachedBytes = 100 * 1024});
    const std::string large(40 * 1024, 'c');
    RawRelayClient first(relay.Port());
    first.Greet("cvk1", "first");
    first.Enter("First", {.EmptyRoomTimeToLive = 60000});
    first.Send(Event(large));
    first.Expect<EventRaised>();
    first.Send(Event(large));
    first.Expect<EventRaised>();

    RawRelayClient second(relay.Port());
    second.Greet("cvk1", "second");
    second.Enter("Second");
    second.Send(Event(large));
    EXPECT_EQ(second.Expect<ErrorReply>().Code, Codes::TooMuch) << "the node keeps no more";
    second.Send(Event(large, EventCache::None));
    EXPECT_EQ(second.Expect<EventRaised>().Content, large) << "what is not kept still goes";

    // The first room lingers empty, but nobody is left to replay its cache to.
    LeaveForGood(first);
    std::this_thread::sleep_for(50ms);
    second.Send(Event(large));
    EXPECT_EQ(second.Expect<EventRaised>().Content, large);
}

// A cache larger than a send queue reaches a joiner as his socket takes it, rather than dropping him as a slow reader
// at its second frame.
TEST(RelayBudgets, ReplaysACacheLargerThanASendQueueToEveryJoiner)
{
    TestRelay relay({.BurstBytes = 1e9, .BytesPerSecond = 1e9, .SendQueueBytes = 128 * 1024});
    RawRelayClient host(relay.Port());
    host.Greet("cvk1", "host");
    const RoomJoined hosted = host.Enter("Large", {.MemberTimeToLive = 60000});
    const std::string content(60 * 1024, 'e');
    constexpr int Events = 12;
    for (int i = 0; i < Events; ++i)
    {
        host.Send(Event(content));
        host.Expect<EventRaised>();
    }
    for (const char* who : {"joiner", "late"})
    {
        RawRelayClient joiner(relay.Port());
        joiner.Greet("cvk1", who);
        joiner.Enter("Large");
        for (int i = 0; i < Events; ++i)
            EXPECT_EQ(joiner.Await<EventRaised>().Sequence, i + 1) << who;
        host.Send(Event("after"));
        EXPECT_EQ(joiner.Await<EventRaised>().Content, "after") << "newer than the cache, and after it";
        LeaveForGood(joiner);
    }
    // And the member himself, coming back with his secret.
    host.Vanish();
    RawRelayClient back(relay.Port());
    back.Greet("cvk1", "host");
    back.Rejoin("Large", hosted);
    back.Expect<RoomJoined>();
    int replayed = 0;
    while (auto message = back.Read(500ms))
        replayed += dynamic_cast<EventRaised*>(message.get()) != nullptr;
    EXPECT_EQ(replayed, Events + 2);
    EXPECT_EQ(relay.Logged("read too slowly", 0), 0);
}

TEST(RelayBudgets, ListsRoomsWherePlayersWaitFirstAndLeavesEmptyRoomsOutOfTheListAndOfRandomJoins)
{
    TestRelay relay({.ListedRooms = 2, .ListInterval = 20ms});
    RawRelayClient spam(relay.Port());
    spam.Greet("cvk1", "spam");
    for (const char* name : {"A-empty", "B-empty"})
    {
        ASSERT_EQ(Create(spam, name, {.MaxMembers = 4, .EmptyRoomTimeToLive = 60000}), Codes::Ok);
        LeaveForGood(spam);
    }
    JoinRandomRoom random;
    random.MaxMembers = 4;
    spam.Send(random);
    EXPECT_EQ(spam.Expect<ErrorReply>().Code, Codes::NoMatchFound) << "an empty room is nobody's game";

    RawRelayClient full(relay.Port());
    full.Greet("cvk1", "full");
    full.Enter("C-full", {.MaxMembers = 1});
    RawRelayClient waiting(relay.Port());
    waiting.Greet("cvk1", "waiting");
    waiting.Enter("Z-waiting", {.MaxMembers = 4});

    RawRelayClient watcher(relay.Port());
    watcher.Greet("cvk1", "watcher");
    watcher.Send(JoinLobby{});
    watcher.Expect<LobbyJoined>();
    std::vector<std::string> names;
    for (const RoomSummary& room : watcher.Expect<RoomList>().Rooms)
        names.push_back(room.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Z-waiting", "C-full"}));

    spam.Send(random);
    EXPECT_EQ(spam.Expect<RoomJoined>().Room.Name, "Z-waiting");
}

// One member's messages cost him what they cost the relay, copies to the others included, so that he cannot get
// every other member dropped by making the room send more than they can read.
TEST(RelayBudgets, ChargesASenderForHisMessagesCopiesAndSendsOnlyTheChangedProperties)
{
    TestRelay relay({.BurstBytes = 5000, .BytesPerSecond = 1});
    std::vector<std::unique_ptr<RawRelayClient>> members;
    for (int i = 0; i < 5; ++i)
    {
        members.push_back(std::make_unique<RawRelayClient>(relay.Port()));
        members.back()->Greet("cvk1", fmt::format("member{}", i));
        members.back()->Enter("Shared");
    }
    RawRelayClient& sender = *members.front();
    while (sender.Read(100ms))
    {
    }
    for (int i = 0; i < 3; ++i)
        sender.Send(Event(std::string(1500, 'x'), EventCache::None));
    int echoed = 0;
    int refused = 0;
    while (auto message = sender.Read(300ms))
    {
        echoed += dynamic_cast<EventRaised*>(message.get()) != nullptr;
        refused += dynamic_cast<ErrorReply*>(message.get()) != nullptr;
    }
    EXPECT_EQ(echoed, 1) << "four copies of the first spend what three messages alone would not";
    EXPECT_EQ(refused, 1);

    TestRelay roomy;
    RawRelayClient writer(roomy.Port());
    writer.Greet("cvk1", "writer");
    RoomOptions many;
    for (int i = 0; i < 30; ++i)
        many.RoomProperties.emplace_back(fmt::format("key{}", i), i);
    writer.Enter("Props", many);
    SetRoomProperties change;
    change.Changes = {{"key7", 70}};
    writer.Send(change);
    const RoomChanged changed = writer.Await<RoomChanged>();
    EXPECT_EQ(changed.Room.RoomProperties, (Properties{{"key7", 70}}));
    EXPECT_TRUE(changed.Room.Members.empty());
    EXPECT_EQ(changed.ChangedKeys, std::vector<std::string>{"key7"});
}
TEST(RelayBudgets, ANodeThatFallsBehindMakesNoNewRoomsButKeepsItsOwnGoing)
{
    // A bound well above what a loaded machine's scheduler delays a thread, and a burden well above the bound.
    TestRelay relay({.BusyLag = 60ms}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::AsTheLimitsSay);
    const int threads = static_cast<int>(relay.Contexts().size());
    RawRelayClient host(relay.Port());
    host.Greet("cvk1", "host");
    host.Enter("kept", {.MemberTimeToLive = 10000});
    RawRelayClient guest(relay.Port());
    guest.Greet("cvk1", "guest");
    const RoomJoined seat = guest.Enter("kept", {.MemberTimeToLive = 10000});
    host.Await<MemberJoined>();

    {
        const Burden burden(relay, Burden::Turn::Behind);
        ASSERT_TRUE(AllBecome(relay, true));
        RawRelayClient late(relay.Port());
        late.Greet("cvk1", "late");
        EXPECT_EQ(Create(late, "new"), Codes::ServerBusy);
        EXPECT_EQ(relay.Logged("makes no new rooms until it keeps up", threads), threads);

        // The rooms it has take joiners, rejoiners and events as before.
        RawRelayClient joiner(relay.Port());
        joiner.Greet("cvk1", "joiner");
        EXPECT_EQ(JoinByName(joiner, "kept"), Codes::Ok);
        guest.Vanish();
        EXPECT_TRUE(host.Await<MemberLeft>().Inactive);
        RawRelayClient back(relay.Port());
        back.Greet("cvk1", "guest");
        back.Rejoin("kept", seat);
        EXPECT_EQ(Answer(back), Codes::Ok);
        host.Send(Event("still here"));
        EXPECT_EQ(back.Await<EventRaised>().Content, "still here");
    }

    ASSERT_TRUE(AllBecome(relay, false));
    RawRelayClient later(relay.Port());
    later.Greet("cvk1", "later");
    EXPECT_EQ(Create(later, "new"), Codes::Ok);
    EXPECT_EQ(relay.Logged("keeps up again", threads), threads);
}
}

namespace Crovask::Server::Relay::Testing
{
namespace
{
/// Creates rooms until one is made, for a few seconds at most; the answer to the last try.
int CreateOnceFree(RawRelayClient& client, const std::string& name)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int made = Create(client, name);
    while (made == Codes::ServerBusy && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(50ms);
        made = Create(client, name);
    }
    return made;
}
}

TEST(RelayBudgets, ABurstOfNewRoomsIsTakenNoFasterThanTheirLoadCanShowAndTheRoomsTakenKeepTheirEchoes)
{
    constexpr int AtOnce = 3;
    // Only the rooms at once refuse here, not what the machine's other work takes from the threads; and they refuse
    // at once, where nobody waits in line.
    TestRelay relay({.BusyLag = 0ms, .BusyPercent = 100, .RoomsAtOnce = AtOnce, .RoomWait = 0ms}, nullptr, "test", {},
                    "127.0.0.1", 2, ByLoad::AsTheLimitsSay);
    const int threads = static_cast<int>(relay.Contexts().size());
    // Connections go to the threads in turn, so each thread is asked for more rooms than it takes at once.
    const int asked = (AtOnce + 2) * threads;
    std::vector<std::unique_ptr<RawRelayClient>> clients;
    for (int index = 0; index < asked; ++index)
    {
        clients.push_back(std::make_unique<RawRelayClient>(relay.Port()));
        clients.back()->Greet("cvk1", fmt::format("maker{}", index));
    }
    for (int index = 0; index < asked; ++index)
    {
        CreateRoom create;
        create.RoomName = fmt::format("burst{}", index);
        clients[static_cast<std::size_t>(index)]->Send(create);
    }
    std::vector<RawRelayClient*> made;
    std::vector<RawRelayClient*> refused;
    for (auto& client : clients)
    {
        const int answer = Answer(*client);
        EXPECT_TRUE(answer == Codes::Ok || answer == Codes::ServerBusy) << answer;
        (answer == Codes::Ok ? made : refused).push_back(client.get());
    }
    // An idle thread takes all of its rooms at once, and fewer the busier it already is: the greetings themselves
    // may have shown as load on a slow build. Each takes one at the least.
    EXPECT_LE(static_cast<int>(made.size()), AtOnce * threads);
    EXPECT_GE(static_cast<int>(made.size()), threads);

    // What was taken goes on as before, refused or not.
    for (RawRelayClient* client : made)
        client->Send(Event("kept"));
    for (RawRelayClient* client : made)
        EXPECT_EQ(client->Await<EventRaised>().Content, "kept");

    // Once their load has had time to show, and shows as little as it does here, more rooms come.
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(CreateOnceFree(*refused.front(), "later"), Codes::Ok);
}

TEST(RelayBudgets, ABurstOfNewRoomsWaitsInLineAndEachIsMadeOnceTheLoadOfThoseBeforeItHasShown)
{
    using Clock = std::chrono::steady_clock;
    constexpr int AtOnce = 3;
    // Long enough a wait for a thread that a slow build keeps busy to take its rooms over a few turns of their load.
    TestRelay relay({.BusyLag = 0ms, .BusyPercent = 100, .RoomsAtOnce = AtOnce, .RoomWait = 5000ms}, nullptr, "test",
                    {}, "127.0.0.1", 2, ByLoad::AsTheLimitsSay);
    const int threads = static_cast<int>(relay.Contexts().size());
    // Each thread is asked for a room more than it takes at once; an idle thread then takes as many again as it has.
    const int asked = (AtOnce + 1) * threads;
    std::vector<std::unique_ptr<RawRelayClient>> clients;
    for (int index = 0; index < asked; ++index)
    {
        clients.push_back(std::make_unique<RawRelayClient>(relay.Port()));
        clients.back()->Greet("cvk1", fmt::format("maker{}", index));
    }
    const Clock::time_point sent = Clock::now();
    for (int index = 0; index < asked; ++index)
    {
        CreateRoom create;
        create.RoomName = fmt::format("burst{}", index);
        clients[static_cast<std::size_t>(index)]->Send(create);
    }
    int waited = 0;
    for (auto& client : clients)
    {
        EXPECT_EQ(Answer(*client), Codes::Ok) << "nobody is refused who waits for the load to show";
        waited += Clock::now() - sent >= 1400ms ? 1 : 0;
    }
    // Those that came at once were answered at once; the others after the load of the first had time to show. A thread
    // that the greetings made busy on a slow build takes fewer at once, and makes more wait.
    EXPECT_GE(waited, threads);
    EXPECT_LE(waited, asked - threads);
}

TEST(RelayBudgets, ThoseWhoAskForARoomThatAnotherWaitsToMakeJoinItAsSoonAsItIsMade)
{
    using Clock = std::chrono::steady_clock;
    // One thread, which takes one room at once and then as many again as it holds once their load has shown.
    TestRelay relay({.BusyLag = 0ms, .BusyPercent = 100, .RoomsAtOnce = 1, .RoomWait = 5000ms}, nullptr, "test", {},
                    "127.0.0.1", 1, ByLoad::AsTheLimitsSay);
    RawRelayClient first(relay.Port());
    first.Greet("cvk1", "first");
    EXPECT_EQ(Create(first, "first"), Codes::Ok);

    std::vector<std::unique_ptr<RawRelayClient>> members;
    for (int seat = 0; seat < 3; ++seat)
    {
        members.push_back(std::make_unique<RawRelayClient>(relay.Port()));
        members.back()->Greet("cvk1", fmt::format("member{}", seat));
    }
    for (auto& member : members)
    {
        JoinOrCreateRoom join;
        join.RoomName = "second";
        member->Send(join);
    }
    std::vector<Clock::time_point> answered;
    for (auto& member : members)
    {
        EXPECT_EQ(member->Await<RoomJoined>().Room.Name, "second");
        answered.push_back(Clock::now());
    }
    // The room the first of them waited for is the others' too: they need no room of their own from the thread, which
    // would have made them wait for the load of his to show as well.
    for (const Clock::time_point at : answered)
        EXPECT_LT(at - answered.front(), 700ms);
}

TEST(RelayBudgets, OneWhoseAddressMayMakeNoMoreRoomsNowIsToldSoAtOnceAndWaitsInNoLine)
{
    using Clock = std::chrono::steady_clock;
    // One thread, which takes one room at once, and an address that may make one room a minute.
    TestRelay relay({.NewRoomsPerAddress = 1,
                     .NewRoomsPerAddressAMinute = 1,
                     .BusyLag = 0ms,
                     .BusyPercent = 100,
                     .RoomsAtOnce = 1,
                     .RoomWait = 5000ms},
                    nullptr, "test", {}, "127.0.0.1", 1, ByLoad::AsTheLimitsSay);
    RawRelayClient first(relay.Port());
    first.Greet("cvk1", "first");
    EXPECT_EQ(Create(first, "first"), Codes::Ok);
    // The thread takes no room now, and would give one once the first room's load has shown; but this address may
    // make none whatever the thread says, and one who waited for the thread first would take a turn from others.
    RawRelayClient second(relay.Port());
    second.Greet("cvk1", "second");
    const Clock::time_point asked = Clock::now();
    EXPECT_EQ(Create(second, "second"), Codes::TooMuch);
    EXPECT_LT(Clock::now() - asked, 700ms);
}

TEST(RelayBudgets, AThreadBusyMostOfItsTimeMakesNoNewRoomsButKeepsItsOwnGoing)
{
    // Only the busy share refuses here: the threads never run far behind.
    TestRelay relay({.BusyLag = 0ms}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::AsTheLimitsSay);
    const int threads = static_cast<int>(relay.Contexts().size());
    RawRelayClient host(relay.Port());
    host.Greet("cvk1", "host");
    host.Enter("kept");
    RawRelayClient late(relay.Port());
    late.Greet("cvk1", "late");
    {
        const Burden busy(relay, Burden::Turn::Busy);
        ASSERT_EQ(relay.Logged("makes no new rooms until it has time to spare", threads), threads);
        EXPECT_EQ(Create(late, "new"), Codes::ServerBusy);
        RawRelayClient joiner(relay.Port());
        joiner.Greet("cvk1", "joiner");
        EXPECT_EQ(JoinByName(joiner, "kept"), Codes::Ok);
        host.Send(Event("still here"));
        EXPECT_EQ(joiner.Await<EventRaised>().Content, "still here");
    }
    EXPECT_EQ(CreateOnceFree(late, "new"), Codes::Ok);
    EXPECT_EQ(relay.Logged("has time to spare again", threads), threads);
}

TEST(RelayBudgets, AThreadBusyButForMomentsMakesNoNewRoomsInItsLulls)
{
    // Each try is refused at once, so that many of them meet many lulls.
    TestRelay relay({.BusyLag = 0ms, .RoomWait = 0ms}, nullptr, "test", {}, "127.0.0.1", 2, ByLoad::AsTheLimitsSay);
    const int threads = static_cast<int>(relay.Contexts().size());
    RawRelayClient late(relay.Port());
    late.Greet("cvk1", "late");
    {
        const Burden gusts(relay, Burden::Turn::Gusty);
        ASSERT_EQ(relay.Logged("makes no new rooms until it has time to spare", threads), threads);
        // Over several lulls, each long enough for the share of the moment to fall well below the bound, a player
        // who keeps asking is refused every time.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            ASSERT_EQ(Create(late, fmt::format("lull{}", attempt)), Codes::ServerBusy) << attempt;
            std::this_thread::sleep_for(100ms);
        }
        ASSERT_GE(relay.Logged("has time to spare again", threads), 1);
    }
    EXPECT_EQ(CreateOnceFree(late, "new"), Codes::Ok);
}
}
