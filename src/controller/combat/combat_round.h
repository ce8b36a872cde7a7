#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

#include <vector>

namespace Crovask::Core
{
/// One round: all choose, then Morvane's card resolves, then the engaged hunter's, then the others'. True when the
/// combat ends with it.
Task<bool> RunCombatTurn(GameState& state, GameController& controller);

/// The hunter takes back this round's card and shows another.
Task<> HunterChooseNewCombatCard(Player& hunter, GameState& state, GameController& controller);

/// Takes the defeated hunters, if there are any, out of the combat.
Task<> SetHuntersDefeated(GameState& state, GameController& controller);

/// Takes characters out of the combat and off its board.
Task<> RemoveCharactersFromCombat(std::vector<Player*> characters, GameState& state, GameController& controller);
}
