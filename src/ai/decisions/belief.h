#pragma once

// Where a computer hunter thinks Morvane is, from what lies face up on the board. Nothing here changes the game.

#include "state/fwd.h"

#include <vector>

namespace Crovask::Core::AI
{
/// One reason to think he is at a node. A node may have several, and each counts on its own.
struct LocationBias
{
    const CVKNode* Location;
    float Bias;
};

/// What the trail tells this hunter, from the newest space on.
std::vector<LocationBias> TrailClues(const Player& hunter, const GameState& state, const GameController& controller);

/// One of the strongest clues of the trail. Without any: what the last psychic bond or the last sighting suggests,
/// whichever is fresher, and failing those any city at all.
const CVKNode& DetermineTargetLocation(const Player& hunter, const GameState& state, const GameController& controller);

/// From 0 to 1, how much the hunter wants to search a space that holds at least one encounter.
float HeuristicForSearchingHideout(const Player& hunter, const Hideout& hideout, const GameState& state,
                                   const GameController& controller);
}
