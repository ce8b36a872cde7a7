#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Follows every change to a hand: a bitten hunter chooses which cards Morvane may see, any other hides them all.
Task<> UpdateHunterRevealedCards(Player& player, GameState& state, GameController& controller, bool optional = false);
}
