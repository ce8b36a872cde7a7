#include "protocol/relay/relay_codes.h"
#include "test_relay.h"

#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

namespace Crovask::Server::Relay::Testing
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
constexpr int TooBig = 1009;

std::unique_ptr<RawRelayClient> Member(TestRelay& relay, const std::string& userId, const std::string& room)
{
    auto client = std::make_unique<RawRelayClient>(relay.Port());
    client->Greet("cvk1", userId);
    client->Enter(room);
    return client;
}

/// The relay still answers this client.
void ExpectServed(RawRelayClient& client)
{
    Ping ping;
    ping.RequestId = 77;
    client.Send(ping);
    EXPECT_EQ(client.Await<Pong>().RequestId, 77u);
}

/// The answer to an upgrade that sends these `Sec-WebSocket-Key` lines: its head when it is taken, the whole of it up
/// to the close when it is refused.
std::string Upgrade(std::uint16_t port, const std::vector<std::string_view>& keys)
{
    namespace asio = boost::asio;
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    std::string request = "GET /relay HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Version: 13\r\n";
    for (const std::string_view key : keys)
        request += fmt::format("Sec-WebSocket-Key: {}\r\n", key);
    asio::write(socket, asio::buffer(request + "\r\n"));
    std::string answer;
    boost::system::error_code error;
    const std::size_t head = asio::read_until(socket, asio::dynamic_buffer(answer), "\r\n\r\n", error);
    if (answer.starts_with("HTTP/1.1 101"))
        return answer.substr(0, head);
    asio::read(socket, asio::dynamic_buffer(answer), error);
    return answer;
}
}

// A key is 16 bytes in base64; any other is refused in the words, and the form, of the stream's own refusal of a key
// too long to hold, and the relay goes on serving.
TEST(RelayLimits, RefusesAnUpgradeWhoseKeyIsNotSixteenBytesOfBase64)
{
    TestRelay relay;
    const std::string refused = Upgrade(relay.Port(), {std::string(25, 'A')});
    ASSERT_TRUE(refused.starts_with("HTTP/1.1 400 Bad Request\r\n")) << refused;
    ASSERT_TRUE(refused.ends_with("Sec-WebSocket-Key field is invalid")) << refused;

    const struct
    {
        std::vector<std::string_view> Keys;
        bool Taken;
    } cases[] = {
        {{"dGhlIHNhbXBsZSBub25jZQ=="}, true},
        {{"AAAAAAAAAAAAAAAAAAAAAA=="}, true},
        {{"/////////////////////w=="}, true},
        {{"zz"}, false},
        {{""}, false},
        {{"dGhlIHNhbXBsZSBub25jZQ"}, false},
        {{"dGhlIHNhbXBsZSBub25jZWE="}, false}, // 17 bytes
        {{"dGhlIHNhbXBsZSBub25jZR=="}, false}, // bits beyond the 16th byte
        {{"dGhlIHNhbXBsZSBub25jZQ!="}, false},
        {{"dGhlIHNhbXBsZSBub25j-_=="}, false},
        {{"dGhlIHNhbXBsZSBub25jZQ==", "zz"}, false},
    };
    for (const auto& one : cases)
    {
        const std::string answer = Upgrade(relay.Port(), one.Keys);
        if (one.Taken)
            EXPECT_TRUE(answer.starts_with("HTTP/1.1 101")) << one.Keys.front() << "\n" << answer;
        else
            EXPECT_EQ(answer, refused) << one.Keys.front();
    }
    RawRelayClient client(relay.Port());
    client.Greet("cvk1", "after");
    ExpectServed(client);
}

TEST(RelayLimits, RefusesWhatIsNotTheProtocolAndGoesOnServing)
{
    TestRelay relay;
    RawRelayClient client(relay.Port());
    JoinLobby early;
    early.RequestId = 3;
    client.Send(early);
    const auto first = client.Expect<ErrorReply>();
    EXPECT_EQ(first.Code, Codes::HelloFirst);
    EXPECT_EQ(first.RequestId, 3u);
    client.Greet("cvk1", "garbage");
    client.Enter("Garbage");

    const char* const garbage[] = {
        "not json at all",
        R"({"$type":"Shutdown"})",
        R"({"$type":"RaiseEvent","Code":"many"})",
        // What only the relay sends: a sender forged, a seat handed out.
        R"({"$type":"EventRaised","Code":100,"Content":"x","Sender":2,"Sequence":1})",
        R"({"$type":"RoomJoined","Actor":1})",
        R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]])",
    };
    for (const char* text : garbage)
    {
        client.SendText(text);
        EXPECT_EQ(client.Expect<ErrorReply>().Code, Codes::BadRequest) << text;
    }
    struct
    {
        RaiseEvent Event;
        int Code;
    } events[] = {{Event("x"), Codes::Ok}, {Event("x"), Codes::BadRequest}};
    events[1].Event.Code = 256;
    for (auto& [event, code] : events)
    {
        client.Send(event);
        if (code == Codes::Ok)
            client.Expect<EventRaised>();
        else
            EXPECT_EQ(client.Expect<ErrorReply>().Code, code);
    }
    ExpectServed(client);
    EXPECT_EQ(relay.Logged("could not be read from"), 1) << "logged once for the connection";
}

TEST(RelayLimits, HoldsTheNameInHelloToTheRuleOfDisplayNamesAndKeepsItAsTheRuleDoes)
{
    TestRelay relay;
    const auto hello = [](std::string name) {
        Hello said;
        said.AppVersion = "cvk1";
        said.UserId = "named";
        said.Name = std::move(name);
        return said;
    };
    const struct
    {
        const char* Name;
        bool Taken;
    } names[] = {
        {"\u202Elive", false},         // a right-to-left override
        {"ad\u200Bmin", false},        // zero width
        {"     ", false},              // only spaces
        {"\u2800\u2800\u2800", false}, // blank Braille patterns, which show nothing
        {"\u3164\u3164\u3164", false}, // Hangul fillers
        {"\u0301\u0301\u0301", false}, // marks on nothing
        {"Al", false},
        {"Nineteen characters", false},
        {"e\u0301\u0301 and more", true}, // a letter with its marks
        {"<b>Bold</b>", true},            // only text: the game shows it as it stands
    };
    for (const auto& [name, taken] : names)
    {
        RawRelayClient client(relay.Port());
        client.Send(hello(name));
        if (taken)
            client.Expect<Welcome>();
        else
            EXPECT_EQ(client.Expect<ErrorReply>().Code, Codes::BadRequest) << name;
    }
    RawRelayClient spaced(relay.Port());
    spaced.Send(hello("  Two    Spaces "));
    spaced.Expect<Welcome>();
    EXPECT_EQ(spaced.Enter("Names").Room.Members.at(0).Name, "Two Spaces");
}

TEST(RelayLimits, EndsAConnectionWhoseMessageIsTooLargeForWhereItStands)
{
    TestRelay relay;
    RawRelayClient early(relay.Port());
    early.SendText(std::string(5 * 1024, ' '));
    EXPECT_EQ(early.AwaitClose(), TooBig) << early.CloseError();

    RawRelayClient greeted(relay.Port());
    greeted.Greet("cvk1", "large");
    greeted.Enter("Large");
    greeted.Send(Event(std::string(30 * 1024, 'a')));
    greeted.Expect<EventRaised>();
    // The relay answers with 1009 while this client is still writing, which it may then fail to read.
    greeted.Send(Event(std::string(70 * 1024, 'a')));
    EXPECT_TRUE(greeted.AwaitClose().has_value());

    // A text frame must be UTF-8.
    RawRelayClient invalid(relay.Port());
    invalid.Greet("cvk1", "invalid");
    invalid.SendText("{\"$type\":\"Ping\",\"Name\":\"\xff\"}");
    EXPECT_EQ(invalid.AwaitClose(), 1007);
    EXPECT_EQ(relay.Logged("larger than its limit"), 1) << "logged once an interval for one address";
}

TEST(RelayLimits, TellsAFlooderOnceThenEndsHimAndKeepsTheOthersGoing)
{
    TestRelay relay({.BurstMessages = 20, .MessagesPerSecond = 10});
    auto flooder = Member(relay, "flooder", "Flood");
    auto neighbour = Member(relay, "neighbour", "Flood");
    auto elsewhere = Member(relay, "elsewhere", "Calm");
    flooder->Expect<MemberJoined>();

    for (int i = 0; i < 200; ++i)
        flooder->Send(Event("flood"));
    int relayed = 0;
    int refused = 0;
    while (auto message = flooder->Read(300ms))
    {
        relayed += dynamic_cast<EventRaised*>(message.get()) != nullptr;
        if (auto* error = dynamic_cast<ErrorReply*>(message.get()))
            refused += error->Code == Codes::TooMuch;
    }
    EXPECT_LE(relayed, 30);
    EXPECT_EQ(refused, 2) << "told once that he is over, and once that he is ended";
    EXPECT_EQ(flooder->AwaitClose(), 4000 + Codes::TooMuch % 1000);

    elsewhere->Send(Event("calm"));
    EXPECT_EQ(elsewhere->Expect<EventRaised>().Content, "calm");
    int heard = 0;
    while (auto message = neighbour->Read(200ms))
        heard += dynamic_cast<EventRaised*>(message.get()) != nullptr;
    EXPECT_EQ(heard, relayed);
    EXPECT_EQ(relay.Logged("sent faster than its limit"), 1);
}

// Pings cost what messages cost, and a connection must say who it is in time, however well it answers pings.
TEST(RelayLimits, CountsPingsAgainstTheLimitAndEndsAConnectionThatNeverSaysHello)
{
    TestRelay relay({.BurstMessages = 20, .MessagesPerSecond = 10, .HelloTimeOut = 300ms});
    RawRelayClient pinger(relay.Port());
    pinger.Greet("cvk1", "pinger");
    for (int i = 0; i < 200; ++i)
        pinger.SendPing();
    EXPECT_EQ(pinger.Await<ErrorReply>().Code, Codes::TooMuch);
    EXPECT_EQ(pinger.AwaitClose(), 4000 + Codes::TooMuch % 1000);

    RawRelayClient silent(relay.Port());
    RawRelayClient greeted(relay.Port());
    greeted.Greet("cvk1", "greeted");
    EXPECT_EQ(silent.AwaitClose(2s), 4000 + Codes::IdleTimeOut % 1000);
    ExpectServed(greeted);
    EXPECT_EQ(relay.Logged("never said Hello"), 1);
}

TEST(RelayLimits, EndsAMessageWithoutEndAndAConnectionThatFallsSilent)
{
    TestRelay relay({.PingInterval = 50ms, .IdleTimeOut = 300ms});
    RawRelayClient endless(relay.Port());
    endless.Greet("cvk1", "endless");
    endless.SendUnfinished(R"({"$type":"Ping","RequestId":)");
    EXPECT_EQ(endless.AwaitClose(2s), 4000 + Codes::IdleTimeOut % 1000);

    // One that answers the relay's pings may stay as long as it likes.
    RawRelayClient patient(relay.Port());
    patient.Greet("cvk1", "patient");
    patient.ExpectQuiet(600ms);
    ExpectServed(patient);
    EXPECT_EQ(relay.Logged("never ended"), 1);
}

// Each queue alone stays within its limit, but a crowd of connections that never read would together hold as much
// again for each of them: past the node's budget the hoarders go, and a reader who keeps up is still written to.
TEST(RelayLimits, DropsReadersWhoTogetherHoldTheNodesBudgetButNotThoseWhoKeepUp)
{
    TestRelay relay({.BurstMessages = 1e6,
                     .MessagesPerSecond = 1e6,
                     .BurstBytes = 1e9,
                     .BytesPerSecond = 1e9,
                     .SendQueueBytes = 8 * 1024 * 1024,
                     .NodeSendQueueBytes = 1024 * 1024});
    auto sender = Member(relay, "sender", "Kept");
    auto reader = Member(relay, "reader", "Kept");
    sender->Expect<MemberJoined>();

    // Each hoarder is alone in his room and reads none of his own echoes: 7 MiB each, within his queue's limit.
    const std::string content(16 * 1024, 'x');
    std::vector<std::unique_ptr<RawRelayClient>> hoarders;
    for (int i = 0; i < 6; ++i)
    {
        hoarders.push_back(Member(relay, "hoarder" + std::to_string(i), "Hoard" + std::to_string(i)));
        hoarders.back()->HoldFewBytes(4096);
    }
    for (int i = 0; i < 7 * 64; ++i)
    {
        for (auto& hoarder : hoarders)
            hoarder->Send(Event(content, EventCache::None));
    }
    EXPECT_GE(relay.Logged("read too slowly"), 1);

    sender->Send(Event("still here", EventCache::None));
    EXPECT_EQ(reader->Await<EventRaised>(5s).Content, "still here");
    EXPECT_EQ(sender->Await<EventRaised>(5s).Content, "still here");
}

TEST(RelayLimits, DropsASlowReaderWithoutHoldingUpHisRoom)
{
    TestRelay relay({.BurstMessages = 1e6,
                     .MessagesPerSecond = 1e6,
                     .BurstBytes = 1e9,
                     .BytesPerSecond = 1e9,
                     .SendQueueBytes = 256 * 1024});
    auto sender = Member(relay, "sender", "Slow");
    auto slow = Member(relay, "slow", "Slow");
    sender->Expect<MemberJoined>();

    // The slow one reads nothing from here on; the sender reads every echo.
    const std::string content(16 * 1024, 'x');
    bool dropped = false;
    for (int i = 0; i < 2000 && !dropped; ++i)
    {
        sender->Send(Event(content, EventCache::None));
        while (auto message = sender->Read(i % 50 == 0 ? 20ms : 0ms))
        {
            if (auto* left = dynamic_cast<MemberLeft*>(message.get()))
                dropped = left->Actor == 2;
        }
    }
    EXPECT_TRUE(dropped);
    EXPECT_EQ(relay.Logged("read too slowly"), 1);
    sender->Send(Event("still here", EventCache::None));
    // Echoes of the flood that were still on their way come first.
    std::string echoed;
    do
        echoed = sender->Await<EventRaised>(10s).Content;
    while (echoed == content);
    EXPECT_EQ(echoed, "still here");
}

TEST(RelayLimits, ClosesConnectionsBeyondWhatANodeHolds)
{
    TestRelay relay({}, nullptr, "test", {.MaxConnections = 2});
    RawRelayClient first(relay.Port());
    RawRelayClient second(relay.Port());
    first.Greet("cvk1", "first");
    second.Greet("cvk1", "second");
    EXPECT_THROW(RawRelayClient(relay.Port()), boost::system::system_error);
    EXPECT_EQ(relay.Logged("Refused a connection"), 1);
    ExpectServed(first);
}

TEST(RelayLimits, ShutsDownByEndingEveryRoomWithItsCode)
{
    auto relay = std::make_unique<TestRelay>(RelayLimits{.ShutdownGrace = 300ms});
    auto member = Member(*relay, "member", "Closing");
    RawRelayClient idle(relay->Port());
    idle.Greet("cvk1", "idle");
    std::jthread stopping([&] { relay->Service().Shutdown(); });
    EXPECT_EQ(member->Await<RoomLeft>().Code, Codes::ShuttingDown);
    EXPECT_EQ(member->AwaitClose(), 4000 + Codes::ShuttingDown % 1000);
    EXPECT_EQ(idle.AwaitClose(), 4000 + Codes::ShuttingDown % 1000);

    RawRelayClient late(relay->Port());
    late.Greet("cvk1", "late");
    JoinOrCreateRoom after;
    after.RoomName = "After";
    late.Send(after);
    EXPECT_EQ(late.Await<ErrorReply>().Code, Codes::ShuttingDown);
    late.Vanish();
    stopping.join();
    relay.reset();
}
}
