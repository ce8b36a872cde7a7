/*
 * Checks the seat rules of a room without any network. A claim comes back as a list of changes,
 * which the tests apply by hand, in an order they choose, to one or more machines' copies of the
 * seats. The cases cover how one member's persons are numbered across his seats, which of two
 * rival claims wins, when one person holds all hunters, and when a game may start.
 */
#include "online/room_setup/room_seats.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
using namespace Online;
using Core::PlayerType;

// Seat numbers follow the order of the names, so seat 0 is Tressolin and seat 4 is Morvane.
RoomSeats Room(int maxMembers = 6)
{
    return RoomSeats({"Tressolin", "Pelloway", "Ostrevan", "Quillane", "Morvane"}, maxMembers);
}

/// Applies what a member sends as the room would hand it back to him.
void Take(RoomSeats& seats, const std::vector<SeatChange>& changes, bool isLeader = true)
{
    // What Apply returns is dropped here, so a repeat or a release goes nowhere; tests that need
    // them call Apply themselves.
    for (const SeatChange& change : changes)
        seats.Apply(change.Config, change.Seat, isLeader);
}

TEST(RoomSeats, APersonWithSeveralSeatsNeverSharesMorvanesPlace)
{
    RoomSeats seats = Room();
    // Morvane is claimed first and takes person 0, so the hunter claimed next has to become person
    // 1.
    Take(seats, seats.Claim(4, true, "ada", "Ada"));
    Take(seats, seats.Claim(0, true, "ada", "Ada"));
    EXPECT_EQ(seats.At(4).LocalGamePlayerID, 0);
    EXPECT_EQ(seats.At(0).LocalGamePlayerID, 1);
    EXPECT_EQ(seats.At(0).PlayerName, "Ada (1)");
    EXPECT_FALSE(seats.At(0).IsLoggedInPlayer);

    // Stepping a hunter skips Morvane's person, both ways.
    Take(seats, seats.Claim(1, true, "ada", "Ada"));
    EXPECT_EQ(seats.At(1).LocalGamePlayerID, 1);
    for (int direction : {1, -1})
    {
        // The step is looked at but not applied, so both directions start from person 1.
        const auto step = seats.ChangeLocalPlayer(1, direction, "ada", "Ada");
        ASSERT_TRUE(step);
        EXPECT_NE(step->Config.LocalGamePlayerID, seats.At(4).LocalGamePlayerID) << direction;
    }

    // With Morvane on person 1, a new hunter goes to person 0.
    RoomSeats other = Room();
    Take(other, other.Claim(0, true, "ada", "Ada"));
    Take(other, other.Claim(4, true, "ada", "Ada"));
    EXPECT_EQ(other.At(4).LocalGamePlayerID, 1);
    Take(other, other.Claim(0, false, "ada", "Ada"));
    Take(other, other.Claim(2, true, "ada", "Ada"));
    EXPECT_EQ(other.At(2).LocalGamePlayerID, 0);
}

TEST(RoomSeats, EveryMachineKeepsTheFirstClaimWhateverComesBeforeTheLeadersWord)
{
    RoomSeats leader = Room();
    RoomSeats member = Room();
    const auto adaClaims = leader.Claim(2, true, "ada", "Ada");
    // Both claims are made before either is applied. Claim must not seat Bram by itself, or he
    // would already hold seat 2 on his copy when Ada's claim arrives.
    const auto bramClaims = member.Claim(2, true, "bram", "Bram");

    // The room's order: Ada's claim, Bram's losing claim, and the game starts before the leader's repeat comes back.
    for (RoomSeats* seats : {&leader, &member})
    {
        const bool isLeader = seats == &leader;
        Take(*seats, adaClaims, isLeader);
        const RoomSeats::Arrival late = seats->Apply(bramClaims[0].Config, 2, isLeader);
        EXPECT_FALSE(late.Stored);
        EXPECT_EQ(late.Repeat.has_value(), isLeader);
    }
    EXPECT_EQ(leader.At(2).OnlineID, "ada");
    EXPECT_EQ(member.At(2).OnlineID, "ada");

    // Once Ada lets it go, Bram may have it.
    Take(member, member.Claim(2, false, "ada", "Ada"), false);
    // The same change that was refused above is now stored, because a claim is judged by the
    // seat's state when it arrives.
    Take(member, bramClaims, false);
    EXPECT_EQ(member.At(2).OnlineID, "bram");
}

TEST(RoomSeats, ASmallRoomGivesAllHuntersToOnePersonAndTheLeaderFreesTheOtherSide)
{
    RoomSeats seats = Room(4);
    ASSERT_TRUE(seats.AllHuntersOneHuman());
    Take(seats, seats.Claim(1, true, "ada", "Ada"));
    for (int hunter = 0; hunter < Core::HunterCount; ++hunter)
        EXPECT_TRUE(seats.IsHeldBy(hunter, "ada")) << hunter;

    const RoomSeats::Arrival morvane = seats.Apply(seats.Claim(4, true, "ada", "Ada")[0].Config, 4, true);
    EXPECT_TRUE(morvane.Stored);
    ASSERT_EQ(morvane.Releases.size(), static_cast<size_t>(Core::HunterCount));
    EXPECT_EQ(morvane.Releases[0].Config.Type, PlayerType::AI);
}

TEST(RoomSeats, StartsOnlyWithSomebodyToPlayAndASeatForEachPlayer)
{
    RoomSeats seats = Room();
    Take(seats, seats.Claim(4, true, "ada", "Ada"));
    const SeatedMember ada{"ada"}, bram{"bram"}, watcher{"cara", true};
    // Ada sits only in Morvane's place, and the last argument alone decides whether that is
    // enough.
    EXPECT_FALSE(seats.CanStart(true, {ada}, true));
    EXPECT_TRUE(seats.CanStart(true, {ada}, false));
    EXPECT_FALSE(seats.CanStart(true, {ada, bram}, true));
    Take(seats, seats.Claim(0, true, "bram", "Bram"));
    // Bram's lack of a seat blocked the start above, while the watcher has none and blocks
    // nothing.
    EXPECT_TRUE(seats.CanStart(true, {ada, bram, watcher}, true));
    EXPECT_FALSE(seats.CanStart(false, {ada, bram}, true));

    // Bram leaves: his seat goes back to the computer, under its own name.
    const auto freed = seats.FreeSeatsOf("bram");
    // FreeSeatsOf changes the seats itself, unlike Claim, so no Take is needed before reading
    // them.
    ASSERT_EQ(freed.size(), 1U);
    EXPECT_EQ(seats.At(0).Type, PlayerType::AI);
    EXPECT_EQ(seats.At(0).PlayerName, "Tressolin");
}
}
}
