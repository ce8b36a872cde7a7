#pragma once

#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core
{
/// Follows every change to a hand: a bitten hunter chooses which cards Morvane may see, any other hides them all.
Task<> UpdateHunterRevealedCards(Player& player, GameState& state, GameController& controller, bool optional = false);
/// Whether the hunter may change between turns which of his cards show: he is bitten, and holds a card. It lights the
/// button for the change, and the rules take the change as a turn only when it holds.
bool MayChangeShownCards(const Player& hunter);
/// The part of `UpdateHunterRevealedCards` which asks nobody: a hunter who is not bitten hides what his hand shows.
/// True if it showed something.
bool HideShownCardsUnlessBitten(Player& player, GameState& state, const GameController& controller);
}
