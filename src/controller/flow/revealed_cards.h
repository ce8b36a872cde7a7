#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Follows every change to a hand: a bitten hunter chooses which cards Morvane may see, any other hides them all.
Task<> UpdateHunterRevealedCards(Player& player, GameState& state, GameController& controller, bool optional = false);
/// The part of that which asks nobody: a hunter who is not bitten hides what his hand shows. True if it showed
/// something.
bool HideShownCardsUnlessBitten(Player& player, GameState& state, const GameController& controller);
}
