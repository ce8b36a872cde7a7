#pragma once

#include "cards/card_fwd.h"
#include "state/game_config.h"

namespace Crovask::Core::AI
{
/// The first power card in the location deck that is of one of these kinds and that the player may use now, or null.
const PowerCard* FirstUsablePowerCard(AdvancedRules::PowerCards kinds, const Player& player, const GameState& state);
}
