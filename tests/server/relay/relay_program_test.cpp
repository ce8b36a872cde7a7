#include "raw_relay_client.h"
#include "server/support/postgres_server.h"
#include "server/transport/open_files.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <boost/asio/read.hpp>
#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace Crovask::Server::Relay::Testing
{
using namespace Protocol::Relay;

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
    moved.Greet("cvk1", "guest");
    moved.Send(join);
    EXPECT_EQ(moved.Expect<RoomJoined>().Actor, 2);
    EXPECT_EQ(host.Expect<MemberJoined>().Who.UserId, "guest");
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
