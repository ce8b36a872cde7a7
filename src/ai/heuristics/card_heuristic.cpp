/*
 * Turns the terms of a heuristic into one score for a card, where each term first settles which of
 * the two players it looks at.
 */
#include "ai/heuristics/card_heuristic.h"

#include "runtime/archive.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
float CardHeuristicValue::Evaluate(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                                   const GameController& controller) const
{
    return EvaluateFor(_playerToEvaluate == CardPlayerToEvaluate::CardTarget ? cardTarget : cardPlayer, state,
                       controller);
}

void CardHeuristicValue::Describe(Archive& archive)
{
    // A term with a fixed player has no such member in its data.
    if (_showPlayerToEvaluate)
        archive.Member("PlayerToEvaluate", _playerToEvaluate);
}

float CardHeuristic::Evaluate(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                              const GameController& controller) const
{
    if (_additiveCardHeuristicValues.empty())
        return 0;

    const auto valueOf = [&](const auto& term) { return term->Evaluate(cardPlayer, cardTarget, state, controller); };
    float score = Average(_additiveCardHeuristicValues, valueOf);
    // Additive terms of 0.8 and 0.4 average 0.6, which a factor of 0.5 lowers to 0.3; a factor of
    // 0 makes the score 0.
    for (const auto& term : _multiplicativeCardHeuristicValues)
        score *= valueOf(term);
    return score;
}

void CardHeuristic::Describe(Archive& archive)
{
    archive.Member("AdditiveCardHeuristicValues", _additiveCardHeuristicValues);
    archive.Member("MultiplicativeCardHeuristicValues", _multiplicativeCardHeuristicValues);
}
}
