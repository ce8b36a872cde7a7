/*
 * Answers whether there is a saved game, listing the save files anew at each call.
 */
#include "front_end/screens/shell/transition_switches.h"

#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/screens/load/save_slots.h"

namespace Crovask::FrontEnd
{
bool SaveFilesPresentConditionalTransitionSwitch::Condition() const
{
    return !ListSaveFiles(*_saveGameUtils).empty();
}
}
