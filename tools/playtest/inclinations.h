#pragma once

#include "ai/chance.h"
#include "playtest/sight.h"

namespace Crovask::Playtest
{
/// The controls of the game screen, by what a player has in mind with them. It knows nothing of the rules.
struct Inclinations
{
    explicit Inclinations(const Sight& sight);

    /// A control that answers what the screen asks, the likelier the more it looks like the way on. Null without any.
    Engine::Selectable* Answer(Core::AI::IChance& chance) const;

    /// Each is listed as often as it is likely.
    Controls Answers;
    /// Seals, piles, the trail and the like, which lead nowhere.
    Controls Diversions;
};
}
