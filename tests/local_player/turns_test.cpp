#include "actions/actions.h"
#include "support/game_table.h"

namespace Crovask::Tests
{
namespace
{
using testing::IsEmpty;

TEST(HunterTurn, AMoveByRoadIsPickedConfirmedAndLoggedOnce)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Game.Hunter(0).StartsAt("Bordeaux").Holds("Fast Horses").Holds("Express").Holds("Hired Scouts");
    table.Open().Screen.Screenshot("turn_bar");
    EXPECT_THAT(table.Screen.ClippedTexts(), IsEmpty());

    table.Click("moveButton").Click("roadButton").Screen.Screenshot("turn_road");
    table.Click("Tours").Screen.Screenshot("turn_confirm");
    table.Click("No");
    EXPECT_EQ(table.Game.Hunter(0)->PathFinder.GetNode(), table.Game.Hunter(0)->Location);
    EXPECT_THAT(table.Game.Logged<MoveAction>(), IsEmpty());

    table.Click("Tours").Click("Yes");
    EXPECT_EQ(table.Game.Hunter(0).Location(), "Tours");
    EXPECT_EQ(table.Game.Logged<MoveAction>().size(), 1U);
    EXPECT_EQ(table.Viewed(), 1);
}
}
}
