/*
 * Opens a notice while the game is paused, and checks that the pause dialog still takes the
 * clicks, and that the notice answers once it has closed.
 */
#include "support/game_table.h"

namespace Crovask::Tests
{
namespace
{
TEST(Pause, KeepsTheInputWhenADialogOpensBehindIt)
{
    GameTable table({.Computer = {MorvaneSeat}});
    table.Open().Click("pauseButton");
    const Task<> notice = table.Context().Dialogs.Ok().ShowOkDialog("ui_view_hand", "ui_view_hand_hidden");

    table.Wait().Click("Leave to the title").Click("stay").Click("resume");
    EXPECT_FALSE(table.Screen.Shows("Paused"));
    EXPECT_FALSE(notice.IsDone());

    table.Click("OK");
    EXPECT_TRUE(notice.IsDone());
}
}
}
