#pragma once

#include "ai/framework/ai_data.h"
#include "runtime/task.h"

#include <string>

namespace Crovask::Core::AI
{
/// Says whether a strategy is worth considering at all.
class StrategyCondition : public Record
{
public:
    static const TypeTable& Types();

    virtual bool Evaluate(const Player& player, const GameState& state) const = 0;
};

/// One kind of turn action, with the conditions and weights that say when the computer wants it.
class Strategy : public Record
{
public:
    static const TypeTable& Types();

    /// The author's note.
    std::string Description;
    std::vector<std::unique_ptr<StrategyCondition>> Conditions;
    std::vector<Weight> Weights;

    bool ConditionsHold(const Player& player, const GameState& state) const;
    /// The mean of the weights; 0 without any, or when a condition fails.
    float Evaluate(const Player& player, const GameState& state, const GameController& controller) const;

    /// Whether the rules let the player take this action now, whatever the author's conditions say.
    virtual bool CanExecute(const Player& player, const GameState& state, const GameController& controller) const = 0;
    /// Enqueues the action. `CanExecute` must hold.
    virtual Task<> Execute(int seat, GameState& state, GameController& controller) const = 0;

    void Describe(Archive& archive) override;
};
}
