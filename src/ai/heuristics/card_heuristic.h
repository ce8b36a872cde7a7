#pragma once

// How much the computer likes a combat card. A data file describes it like this (docs/content.md has every term):
//
//   { "$type": "CardHeuristic", "Name": "Flee",
//     "AdditiveCardHeuristicValues": [
//       { "$type": "PlayerHealthCombatCardsHeuristicValue", "PlayerToEvaluate": "CardPlayer",
//         "HealthDataCurve": { "$type": "HealthDataCurve", "Curve": [[0.3, 1], [1, 0.1]] } } ],
//     "MultiplicativeCardHeuristicValues": [
//       { "$type": "MorvaneCanUseEscapeHeuristicValue", "CannotEscapeData": { "$type": "DataConstant", "Value": 0 },
//         "CanEscapeData": { "$type": "DataConstant", "Value": 1 } } ] }

#include "runtime/record.h"
#include "state/fwd.h"

#include <memory>
#include <vector>

namespace Crovask::Core::AI
{
/// One term of a heuristic. It looks at either the card's player or its target.
class CardHeuristicValue : public Record
{
public:
    enum class CardPlayerToEvaluate
    {
        CardPlayer,
        CardTarget,
    };

    static const TypeTable& Types();

    float Evaluate(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                   const GameController& controller) const;
    void Describe(Archive& archive) override;

protected:
    /// A term whose data says which of the two it looks at.
    CardHeuristicValue() = default;
    /// A term that only makes sense for one of them.
    explicit CardHeuristicValue(CardPlayerToEvaluate fixed) : _playerToEvaluate(fixed), _showPlayerToEvaluate(false) {}

    virtual float EvaluateFor(const Player& player, const GameState& state, const GameController& controller) const = 0;

private:
    CardPlayerToEvaluate _playerToEvaluate = CardPlayerToEvaluate::CardPlayer;
    bool _showPlayerToEvaluate = true;
};

class CardHeuristic final : public Definition
{
public:
    /// The mean of the additive terms (0 without any), times each multiplicative term.
    float Evaluate(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                   const GameController& controller) const;
    void Describe(Archive& archive) override;

private:
    std::vector<std::unique_ptr<CardHeuristicValue>> _additiveCardHeuristicValues;
    std::vector<std::unique_ptr<CardHeuristicValue>> _multiplicativeCardHeuristicValues;
};
}
