/*
 * Scores a strategy in two steps: its conditions gate it, and only when they hold are the weights
 * evaluated and averaged.
 */
#include "ai/framework/strategy.h"

#include "runtime/archive.h"

#include <algorithm>

namespace Crovask::Core::AI
{
bool Strategy::ConditionsHold(const Player& player, const GameState& state) const
{
    // Stops at the first condition that fails; an empty list holds.
    return std::ranges::all_of(Conditions, [&](const auto& condition) { return condition->Evaluate(player, state); });
}

float Strategy::Evaluate(const Player& player, const GameState& state, const GameController& controller) const
{
    return ConditionsHold(player, state) ? MeanWeight(Weights, player, state, controller) : 0;
}

void Strategy::Describe(Archive& archive)
{
    archive.Member("Description", Description);
    archive.Member("Conditions", Conditions);
    archive.Member("Weights", Weights);
}
}
