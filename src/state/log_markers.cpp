/*
 * Makes executing the game-over marker an error by failing at once.
 */
#include "state/log_markers.h"

namespace Crovask::Core::GameActions
{
Task<> GameOverMarker::Execute(GameState&, GameController&)
{
    Fail("The end of the game cannot be executed");
}
}
