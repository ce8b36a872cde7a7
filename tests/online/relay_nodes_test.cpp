/*
 * Runs two server processes on one shared database and brings a host and a guest, each connected
 * to a different process, into the same private room. A common pump turns the Qt event loop and
 * ticks both services, and the test waits through it after each step. Each listener is attached to
 * its service before the connect and attaches itself to the room from the join callback, so the
 * start seeds heard on both sides can be compared at the end.
 */
#include "online/core/relay_net_service.h"
#include "protocol/room/game_events.h"
#include "server/support/postgres_server.h"
#include "support/server_process.h"
#include "support/test_folders.h"

#include <QCoreApplication>
#include <QThread>

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;

struct Starts final : ICvkRoomDelegate, IConnectionDelegate
{
    void OnGameStarted(const GameStartEvent& start) override { Seeds.push_back(start.seed); }
    // There is no room to follow before the join, so the listener subscribes from this callback.
    void RoomJoined(CvkRelayRoom& room) override { Hearing += room.AddDelegate(*this); }
    void RoomJoinError(int error, const std::string&) override { Errors.push_back(error); }

    std::vector<int> Seeds;
    std::vector<int> Errors;
    // Declared last and so destroyed first: the subscriptions end before the vectors that their
    // callbacks fill.
    Subscriptions Hearing;
};

// Gives up after 15'000 rounds of at least a millisecond each, so after fifteen seconds or more.
bool PumpUntil(const std::function<bool()>& condition, std::initializer_list<CvkRelayNetService*> services)
{
    for (int round = 0; round < 15'000 && !condition(); ++round)
    {
        QCoreApplication::processEvents();
        for (CvkRelayNetService* service : services)
            service->Tick();
        QThread::msleep(1);
    }
    // Evaluates the condition once more, so a condition with side effects runs again here.
    return condition();
}
}

TEST(RelayNodes, MembersWhoConnectToDifferentNodesMeetInOneRoom)
{
    TempFolder folder;
    const std::string database = PostgresServer::Shared().NewDatabase();
    ServerProcess first(folder.Path() / "first", {"--database", database});
    ServerProcess second(folder.Path() / "second", {"--database", database});
    CvkRelayNetService host([&] { return first.Address(); });
    CvkRelayNetService guest([&] { return second.Address(); });
    Starts hostHeard;
    Starts guestHeard;
    hostHeard.Hearing += host.AddDelegate(hostHeard);
    guestHeard.Hearing += guest.AddDelegate(guestHeard);

    host.Connect("Host", "cvk-test");
    guest.Connect("Guest", "cvk-test");
    ASSERT_TRUE(PumpUntil([&] { return host.Status() == OnlineStatus::Online; }, {&host, &guest}));
    host.CreateOrJoinPrivateRoom("across");
    ASSERT_TRUE(PumpUntil([&] { return host.Client().InRoom(); }, {&host, &guest}));

    // The second node hears of the room from the database a moment later; until then it knows no such room.
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Asks again in each round while the guest is outside, so a refused join is simply
            // repeated.
            if (guest.Status() == OnlineStatus::Online && !guest.Client().InRoom())
                guest.JoinPrivateRoom("across");
            return guest.Client().InRoom();
        },
        {&host, &guest}));
    // The guest's own address function still names the second server, so this address can only
    // have come from the relay.
    EXPECT_EQ(guest.Client().Address(), first.Address() + "/relay") << "sent on to the room's own node";
    ASSERT_TRUE(PumpUntil([&] { return host.Room()->CurrentState().Members.size() == 2; }, {&host, &guest}));

    host.Room()->StartGame();
    ASSERT_TRUE(
        PumpUntil([&] { return guestHeard.Seeds.size() == 1 && hostHeard.Seeds.size() == 1; }, {&host, &guest}));
    EXPECT_EQ(guestHeard.Seeds, hostHeard.Seeds);
}
}
