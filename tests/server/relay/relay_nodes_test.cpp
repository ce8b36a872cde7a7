/*
 * Runs relay nodes against one fresh PostgreSQL database and checks that they act on each other's
 * rooms. A node helper ties a relay to a directory over that database and registers the relay's
 * own address there. The first test makes a room on one node, then follows it from the other
 * through lobby lists, redirects and its closing. The second writes rows for a node that does not
 * run and claims its room by name.
 */
#include "protocol/relay/relay_codes.h"
#include "server/relay/shared_room_directory.h"
#include "server/store/database.h"
#include "server/support/postgres_server.h"
#include "support/test_folders.h"
#include "test_relay.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace Crovask::Server::Relay::Testing
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
/// A relay node whose rooms are recorded in a database that others share.
struct SharedNode
{
    // The relay's unique_ptr owns the directory, and the raw pointer stays only to reach it
    // afterwards. The address can be set only in the body, because the port comes from the
    // constructed relay.
    explicit SharedNode(Store::Database& database)
        : Directory(new SharedRoomDirectory(database, std::chrono::milliseconds(100))),
          Relay({}, std::unique_ptr<IRoomDirectory>(Directory))
    {
        Directory->SetNode(Address());
    }

    std::string Address() const { return fmt::format("ws://127.0.0.1:{}", Relay.Port()); }

    // Must stay declared before Relay: members are initialised in this order, and Relay's
    // initialiser takes this pointer.
    SharedRoomDirectory* Directory;
    TestRelay Relay;
};
}

TEST(RelayNodes, ListEveryRoomOfTheirDatabaseAndSendAClientOnToTheNodeOfHisRoom)
{
    Tests::TempFolder folder;
    const std::string where = Tests::PostgresServer::Shared().NewDatabase();
    auto database = Store::Database::Open(where, folder.Path());
    // Both nodes get a reference to the database, so they are declared after it and destroyed
    // before it.
    SharedNode first(*database);
    SharedNode second(*database);

    RawRelayClient host(first.Relay.Port());
    host.Greet("cvk1", "host");
    RoomOptions options;
    options.MaxMembers = 6;
    options.RoomProperties = {{"started", 0}};
    options.ListedProperties = {"started"};
    host.Enter("Harbour", options);

    // The other node lists it, once it has heard of it from the database.
    RawRelayClient watcher(second.Relay.Port());
    watcher.Greet("cvk1", "watcher");
    watcher.Send(JoinLobby{});
    watcher.Expect<LobbyJoined>();
    RoomList list = watcher.Expect<RoomList>();
    while (list.Rooms.empty())
        list = watcher.Expect<RoomList>(10s);
    // Stops the test here on a wrong count, since the next lines index the first room.
    ASSERT_EQ(list.Rooms.size(), 1u);
    EXPECT_EQ(list.Rooms[0].Name, "Harbour");
    EXPECT_EQ(list.Rooms[0].MaxMembers, 6);
    EXPECT_EQ(list.Rooms[0].ListedProperties, (Properties{{"started", 0}}));

    // Asking the wrong node for the room, in any way, sends the client on; making it there is refused.
    RawRelayClient guest(second.Relay.Port());
    guest.Greet("cvk1", "guest");
    JoinRoom join;
    join.RequestId = 5;
    join.RoomName = "Harbour";
    guest.Send(join);
    const Redirect redirect = guest.Expect<Redirect>();
    EXPECT_EQ(redirect.RequestId, 5u);
    EXPECT_EQ(redirect.Address, first.Address());
    EXPECT_EQ(redirect.RoomName, "Harbour");
    JoinOrCreateRoom either;
    either.RoomName = "Harbour";
    guest.Send(either);
    EXPECT_EQ(guest.Expect<Redirect>().Address, first.Address());
    CreateRoom create;
    create.RoomName = "Harbour";
    guest.Send(create);
    EXPECT_EQ(guest.Expect<ErrorReply>().Code, Codes::GameIdAlreadyExists);
    // Names no room: the capacity of 6 matches Harbour, the one room in this database, so the
    // answer must point to the first node.
    JoinRandomRoom random;
    random.MaxMembers = 6;
    guest.Send(random);
    EXPECT_EQ(guest.Expect<Redirect>().Address, first.Address());

    // On the room's own node, clients of both meet.
    RawRelayClient moved(first.Relay.Port());
    moved.Greet("cvk1", "guest");
    moved.Send(join);
    EXPECT_EQ(moved.Expect<RoomJoined>().Room.Members.size(), 2u);
    host.Expect<MemberJoined>();
    moved.Send(Event("across nodes"));
    EXPECT_EQ(host.Expect<EventRaised>().Content, "across nodes");

    // When the room closes it leaves the other node's list too.
    host.Send(LeaveRoom{});
    moved.Send(LeaveRoom{});
    list = watcher.Expect<RoomList>(10s);
    // Lists sent while members came and went may still name Harbour, so they are read until an
    // empty one arrives.
    while (!list.Rooms.empty())
        list = watcher.Expect<RoomList>(10s);
}

TEST(RelayNodes, TakeOverTheRoomsOfANodeThatIsGone)
{
    Tests::TempFolder folder;
    const std::string where = Tests::PostgresServer::Shared().NewDatabase();
    auto database = Store::Database::Open(where, folder.Path());
    database->Write([](Store::Session& session) {
        session.Run("INSERT INTO relay_nodes (address, heartbeat) VALUES ('ws://127.0.0.1:1', 0)");
        session.Run("INSERT INTO relay_rooms (app_version, name, node, visible, open, member_count, max_members, "
                    "listed, updated) VALUES ('cvk1', 'Orphan', 'ws://127.0.0.1:1', 1, 1, 1, 5, '[]', 0)");
    });
    SharedNode node(*database);
    RawRelayClient client(node.Relay.Port());
    client.Greet("cvk1", "heir");
    // Created tells a room made anew here from a redirect to the address in the old row.
    EXPECT_TRUE(client.Enter("Orphan").Created);
}
}
