#pragma once

// How a computer seat picks its turn action: the best-scoring objective, and then the best-scoring strategy in it. Of
// equal scores the one listed first wins. A data file describes it like this (docs/content.md has every type):
//
//   { "$type": "DifficultyRepository", "Name": "Hunters", "Difficulties": ["Bloodhound"] },
//   { "$type": "Difficulty", "Name": "Bloodhound", "Objectives": [
//     { "Description": "Run him down.", "Weights": [ { "$type": "DataConstant", "Value": 1 } ], "Strategies": [
//       { "$type": "Pass", "Weights": [ { "$type": "DataConstant", "Value": 0.01 } ] },
//       { "$type": "Rest", "Conditions": [ { "$type": "CanRest" } ],
//         "Weights": [ { "$type": "HealthDataCurve", "Curve": [[0.3, 1], [1, 0]] } ] } ] } ] }

#include "ai/framework/strategy.h"

namespace Crovask::Core::AI
{
struct Objective
{
    /// The author's note.
    std::string Description;
    std::vector<Weight> Weights;
    /// Never empty.
    std::vector<std::unique_ptr<Strategy>> Strategies;

    float Evaluate(const Player& player, const GameState& state, const GameController& controller) const;
    /// When nothing scores above 0 this is the first strategy, even if its conditions fail.
    const Strategy& DetermineOptimalStrategy(const Player& player, const GameState& state,
                                             const GameController& controller) const;
    void Describe(Archive& archive);
};

class Difficulty final : public Definition
{
public:
    /// Never empty.
    std::vector<Objective> Objectives;

    const Objective& DetermineOptimalObjective(const Player& player, const GameState& state,
                                               const GameController& controller) const;
    /// The best strategy of the best objective; null when its conditions fail or the rules do not allow it now.
    const Strategy* PlayableStrategy(const Player& player, const GameState& state,
                                     const GameController& controller) const;
    void Describe(Archive& archive) override;
};

/// The difficulties of one side, in the order of `PlayerConfig::AIDifficultyIndex`.
class DifficultyRepository final : public Definition
{
public:
    std::vector<const Difficulty*> Difficulties;

    void Describe(Archive& archive) override;
};
}
