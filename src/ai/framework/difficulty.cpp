/*
 * Scores objectives and strategies and picks the best of each, in two separate steps. An
 * objective's score comes from its own weights alone, so its strategies have no say in whether it
 * wins. The Describe methods refuse empty lists, which is what lets the pickers dereference their
 * result.
 */
#include "ai/framework/difficulty.h"

#include "ai/framework/required_member.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
float Objective::Evaluate(const Player& player, const GameState& state, const GameController& controller) const
{
    return MeanWeight(Weights, player, state, controller);
}

const Strategy& Objective::DetermineOptimalStrategy(const Player& player, const GameState& state,
                                                    const GameController& controller) const
{
    // The strategies are owned by unique pointers, which cannot be copied, so plain pointers are
    // compared instead.
    return *MaxT(Select(Strategies, [](const auto& strategy) { return strategy.get(); }),
                 [&](const Strategy* strategy) { return strategy->Evaluate(player, state, controller); });
}

void Objective::Describe(Archive& archive)
{
    archive.Member("Description", Description);
    archive.Member("Weights", Weights);
    DescribeNonEmpty(archive, "Strategies", Strategies);
}

const Objective& Difficulty::DetermineOptimalObjective(const Player& player, const GameState& state,
                                                       const GameController& controller) const
{
    // The lambda must take its objective by reference: the addresses point into Objectives and are
    // returned to the caller.
    return *MaxT(Select(Objectives, [](const Objective& objective) { return &objective; }),
                 [&](const Objective* objective) { return objective->Evaluate(player, state, controller); });
}

const Strategy* Difficulty::PlayableStrategy(const Player& player, const GameState& state,
                                             const GameController& controller) const
{
    const Objective& objective = DetermineOptimalObjective(player, state, controller);
    const Strategy& best = objective.DetermineOptimalStrategy(player, state, controller);
    // There is no second choice: if the winner cannot be played the answer is null, even when a
    // lower-scoring strategy could be.
    return best.ConditionsHold(player, state) && best.CanExecute(player, state, controller) ? &best : nullptr;
}

void Difficulty::Describe(Archive& archive)
{
    DescribeNonEmpty(archive, "Objectives", Objectives);
}

void DifficultyRepository::Describe(Archive& archive)
{
    DescribeNonEmpty(archive, "Difficulties", Difficulties);
}
}
