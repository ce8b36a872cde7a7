#include "raw_relay_client.h"
#include "server/support/postgres_server.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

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
}
