#pragma once

#include "ai/framework/curve.h"
#include "runtime/record.h"
#include "state/fwd.h"

#include <memory>
#include <vector>

namespace Crovask::Core::AI
{
/// A weight: one number that says, as a rule from 0 to 1, how much something matters to a player right now. Weights are
/// written in place, as in `{ "$type": "HealthDataCurve", "Curve": [[0, 1], [0.5, 0.2]] }`; docs/content.md lists them.
class AIData : public Record
{
public:
    static const TypeTable& Types();

    virtual float Evaluate(const Player& player, const GameState& state, const GameController& controller) const = 0;
};

using Weight = std::unique_ptr<AIData>;

/// 0 for no weights.
float MeanWeight(const std::vector<Weight>& weights, const Player& player, const GameState& state,
                 const GameController& controller);

/// A curve, read at an input that each kind takes from the game.
class DataCurve : public AIData
{
public:
    float Evaluate(const Player& player, const GameState& state, const GameController& controller) const final;
    void Describe(Archive& archive) override;

protected:
    virtual float Input(const Player& player, const GameState& state) const = 0;

private:
    Curve _curve;
};

/// Reads the share of his starting health that the player has left.
class HealthDataCurve final : public DataCurve
{
    float Input(const Player& player, const GameState& state) const override;
};
}
