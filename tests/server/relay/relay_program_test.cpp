#include "protocol/relay/relay_codes.h"
#include "raw_relay_client.h"
#include "server/support/http_client.h"
#include "server/support/postgres_server.h"
#include "server/transport/open_files.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <boost/asio/read.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <thread>

namespace Crovask::Server::Relay::Testing
{
using namespace Protocol::Relay;
namespace Codes = Protocol::Relay::RelayCodes;

namespace
{
struct SignedIn
{
    std::string PlayerId;
    std::string Ticket;
};

/// A new player of the server, signed in on a device of his own, as the game signs in.
SignedIn SignIn(std::uint16_t port, const std::string& device)
{
    const nlohmann::json body{{"DeviceId", device}, {"DeviceSecret", std::string(64, '5')}, {"CreateAccount", true}};
    const Tests::HttpAnswer answer =
        Tests::SendHttp(port, "POST", "/api/LoginWithDevice", body.dump(), {{"Content-Type", "application/json"}});
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    const nlohmann::json read = nlohmann::json::parse(answer.Body, nullptr, false);
    return {read.value("PlayerId", ""), read.value("SessionTicket", "")};
}
}

// The relay and the backend are one server: a member who has signed in is the player of his session, and the id
// that a Hello claims is never believed, so that nobody can take another player's id first and keep him out.
TEST(RelayProgram, AMemberIsThePlayerOfHisSessionAndNoClaimedIdKeepsHimOut)
{
    Tests::TempFolder folder;
    Tests::ServerProcess server(folder.Path() / "data");
    const auto port = static_cast<std::uint16_t>(server.Port());
    const SignedIn signedIn = SignIn(port, "ANDROID_RELAYTEST");
    ASSERT_FALSE(signedIn.Ticket.empty());

    // Someone who has seen his id in a room says Hello under it, and sits in the next room first.
    RawRelayClient squatter(port);
    const Welcome claimed = squatter.Greet("cvk1", signedIn.PlayerId);
    EXPECT_NE(claimed.UserId, signedIn.PlayerId);
    EXPECT_EQ(squatter.Enter("Den").Room.Members.at(0).UserId, claimed.UserId);

    RawRelayClient player(port);
    EXPECT_EQ(player.Greet("cvk1", signedIn.PlayerId, {}, signedIn.Ticket).UserId, signedIn.PlayerId);
    JoinRoom join;
    join.RoomName = "Den";
    player.Send(join);
    EXPECT_EQ(player.Expect<RoomJoined>().Actor, 2);
    EXPECT_EQ(squatter.Await<MemberJoined>().Who.UserId, signedIn.PlayerId);

    // His session is one member: a second connection of it finds him in the room.
    RawRelayClient again(port);
    again.Greet("cvk1", "someone", {}, signedIn.Ticket);
    again.Send(join);
    EXPECT_EQ(again.Expect<ErrorReply>().Code, Codes::JoinFailedFoundActiveJoiner);

    // Two who claim one id without a session are two members.
    RawRelayClient twin(port);
    EXPECT_NE(twin.Greet("cvk1", signedIn.PlayerId).UserId, claimed.UserId);

    // A ticket that is no session of the server ends the connection.
    RawRelayClient forger(port);
    Hello forged;
    forged.AppVersion = "cvk1";
    forged.UserId = signedIn.PlayerId;
    forged.Name = "Forger";
    forged.SessionTicket = "not-a-session-of-this-server";
    forger.Send(forged);
    EXPECT_EQ(forger.Expect<ErrorReply>().Code, Codes::SessionEnded);
    EXPECT_EQ(forger.AwaitClose(), RelayCodes::CloseCodeOf(Codes::SessionEnded));

    for (RawRelayClient* client : {&squatter, &player, &again, &twin})
        client->Vanish();
    EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
}

// Two crovask-server processes on one PostgreSQL, as an operator would run them: a room made on one is found from
// the other, which sends the client on to it.
TEST(RelayProgram, TwoServersOnOneDatabaseSendAClientOnToTheRoomsServer)
{
    Tests::TempFolder folder;
    const std::string database = Tests::PostgresServer::Shared().NewDatabase();
    Tests::ServerProcess first(folder.Path() / "first", {"--database", database});
    Tests::ServerProcess second(folder.Path() / "second", {"--database", database});

    RawRelayClient host(static_cast<std::uint16_t>(first.Port()));
    host.Greet("cvk1", "host");
    host.Enter("Lighthouse");

    RawRelayClient guest(static_cast<std::uint16_t>(second.Port()));
    guest.Greet("cvk1", "guest");
    JoinRoom join;
    join.RoomName = "Lighthouse";
    guest.Send(join);
    EXPECT_EQ(guest.Expect<Redirect>().Address, first.Address());

    RawRelayClient moved(static_cast<std::uint16_t>(first.Port()));
    const Welcome movedIn = moved.Greet("cvk1", "guest");
    moved.Send(join);
    EXPECT_EQ(moved.Expect<RoomJoined>().Actor, 2);
    EXPECT_EQ(host.Expect<MemberJoined>().Who.UserId, movedIn.UserId);
    for (RawRelayClient* client : {&host, &guest, &moved})
        client->Vanish();
    EXPECT_EQ(first.Stop(), 0) << first.ErrorOutput();
    EXPECT_EQ(second.Stop(), 0) << second.ErrorOutput();
}

// At the open files that an operator's prlimit gives it, the server holds as many connections as those files allow
// and answers each beyond them at once, rather than failing to accept them and trying again without end.
TEST(RelayProgram, HoldsConnectionsBelowItsOpenFilesAndTurnsTheRestAwayAtOnce)
{
    RaiseOpenFileLimit();
    Tests::TempFolder folder;
    Tests::ServerProcess server(folder.Path() / "data", {"--connections", "5000"}, 1024);
    std::smatch cap;
    const std::string started = server.ErrorOutput();
    ASSERT_TRUE(std::regex_search(started, cap, std::regex("Limits: connections ([0-9]+),"))) << started;
    const int most = std::stoi(cap[1]);
    EXPECT_LT(most, 1024);
    EXPECT_NE(started.find("connections lowered from 5000"), std::string::npos) << started;

    namespace asio = boost::asio;
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"),
                                           static_cast<std::uint16_t>(server.Port()));
    asio::io_context context;
    std::vector<asio::ip::tcp::socket> held;
    for (int i = 0; i < most; ++i)
        held.emplace_back(context).connect(endpoint);
    for (int i = 0; i < 50; ++i)
    {
        asio::ip::tcp::socket late(context);
        late.connect(endpoint);
        std::string answer;
        boost::system::error_code error;
        asio::read(late, asio::dynamic_buffer(answer), error);
        ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 503") << i;
    }
    // A flood beyond the cap that never reads nor closes holds none of the files that the node keeps in reserve:
    // whoever comes after it is still answered at once.
    std::vector<asio::ip::tcp::socket> flood;
    for (int i = 0; i < 400; ++i)
        flood.emplace_back(context).connect(endpoint);
    asio::ip::tcp::socket late(context);
    late.connect(endpoint);
    const timeval patience{.tv_sec = 10, .tv_usec = 0};
    setsockopt(late.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    std::string answer;
    boost::system::error_code error;
    asio::read(late, asio::dynamic_buffer(answer), error);
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 503") << error.message();
    flood.clear();
    held.clear();

    // Once the others have gone, a player comes in again.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    bool served = false;
    while (!served && std::chrono::steady_clock::now() < deadline)
    {
        try
        {
            RawRelayClient player(static_cast<std::uint16_t>(server.Port()));
            player.Greet("cvk1", "player");
            served = true;
        }
        catch (const boost::system::system_error&)
        {
            std::this_thread::sleep_for(50ms);
        }
    }
    EXPECT_TRUE(served);
    EXPECT_EQ(server.Stop(), 0) << server.ErrorOutput();
    const std::string log = server.ErrorOutput();
    EXPECT_LE(std::ranges::count(log, '\n'), 20) << log;
    EXPECT_EQ(log.find("Too many open files"), std::string::npos) << log;
}
}
