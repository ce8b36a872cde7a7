/*
 * Takes the combat board, with a carousel dialog beside it, through its start with five players,
 * the presenting of cards and the end of one player's selection, awaiting each step and taking two
 * pictures.
 */
#include "dialogs/combat/combat_board_ui.h"
#include "support/screen_game.h"
namespace Crovask::Tests
{
TEST(CombatBoard, Loads)
{
    Screen screen;
    ScreenGame game(screen);
    screen.Show("Item { anchors.fill: parent; CombatBoard { cardCarouselDialog: d } CardCarouselDialog { id: d } }");
    auto& board = screen.Find<Gameplay::CombatBoardUI>();
    PlayerList all; for (int i=0;i<5;++i) all.push_back(&game.State().PlayerAt(i));
    screen.Await(board.StartCombat(all, game.State()));
    screen.Await(board.PresentCombatCards());
    screen.Screenshot("combat_start");
    screen.Await(board.EndHunterSelection(all[1]));
    screen.Screenshot("combat_face");
}
}
