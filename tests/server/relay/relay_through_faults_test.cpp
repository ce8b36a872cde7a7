/*
 * Runs a relay in this process and reaches it both directly and through a proxy that injects
 * faults, to see what a room's members notice. Each test seats one member on either path, the
 * direct one first so that he is told of the other, then spoils only the proxied path. The direct
 * member is the witness: his messages show how the relay took the fault.
 */
#include "fault_proxy.h"
#include "protocol/relay/relay_codes.h"
#include "test_relay.h"

#include <gtest/gtest.h>

namespace Crovask::Server::Relay::Testing
{
using namespace Protocol::Relay;
using Tools::Proxy::FaultPlan;
using Tools::Proxy::FaultProxy;

namespace
{
struct Seat
{
    std::unique_ptr<RawRelayClient> Client;
    RoomJoined Joined;
};

Seat Enter(std::uint16_t port, const std::string& userId, int timeToLive = 2000)
{
    Seat seat{std::make_unique<RawRelayClient>(port), {}};
    seat.Client->Greet("cvk1", userId);
    RoomOptions options;
    options.MemberTimeToLive = timeToLive;
    seat.Joined = seat.Client->Enter("Faults", options);
    return seat;
}
}

TEST(RelayThroughFaults, KeepsTheOrderThroughDelaysAndGivesACutMemberWhatHeMissedWhenHeRejoins)
{
    TestRelay relay;
    FaultProxy proxy("127.0.0.1", relay.Port(), {.Seed = 7, .MaxDelay = std::chrono::milliseconds(5)});
    proxy.Start();
    Seat direct = Enter(relay.Port(), "direct");
    Seat proxied = Enter(proxy.Port(), "proxied");
    direct.Client->Expect<MemberJoined>();

    for (int i = 0; i < 20; ++i)
        direct.Client->Send(Event(std::to_string(i)));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(proxied.Client->Expect<EventRaised>().Content, std::to_string(i));

    proxy.CutAll();
    EXPECT_TRUE(direct.Client->Await<MemberLeft>().Inactive);
    direct.Client->Send(Event("missed"));

    RawRelayClient back(proxy.Port());
    back.Greet("cvk1", "proxied");
    back.Rejoin("Faults", proxied.Joined);
    EXPECT_EQ(back.Expect<RoomJoined>().Actor, proxied.Joined.Actor);
    std::string last;
    // All 21 events come: the twenty numbered ones, though his first connection had them already,
    // then the one raised while he was away.
    for (int i = 0; i < 21; ++i)
        last = back.Expect<EventRaised>().Content;
    EXPECT_EQ(last, "missed");
    EXPECT_GE(proxy.Counts().Cut, 1u);
}

TEST(RelayThroughFaults, SeesAMemberWhoseNetworkWentSilentAsInactiveAndThenGone)
{
    TestRelay relay({.PingInterval = std::chrono::milliseconds(50), .IdleTimeOut = std::chrono::milliseconds(300)});
    FaultProxy proxy("127.0.0.1", relay.Port(), {});
    proxy.Start();
    Seat direct = Enter(relay.Port(), "direct", 300);
    Seat silent = Enter(proxy.Port(), "silent");
    direct.Client->Expect<MemberJoined>();

    // Set only now, so that the greeting and the join get through; a chance of 1 leaves nothing to
    // luck.
    proxy.SetPlan({.StallChance = 1});
    silent.Client->Send(Event("lost on the way"));
    const auto away = direct.Client->Await<MemberLeft>(2s);
    EXPECT_EQ(away.Actor, silent.Joined.Actor);
    EXPECT_TRUE(away.Inactive);
    // The member leaves twice: first as inactive, when his silence is noticed, then for good, when
    // his time to live runs out.
    const auto gone = direct.Client->Await<MemberLeft>(2s);
    EXPECT_FALSE(gone.Inactive);
    EXPECT_EQ(proxy.Counts().Stalled, 1u);
    EXPECT_EQ(relay.Logged("fell silent"), 1);
}
}
