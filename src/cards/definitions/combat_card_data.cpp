/*
 * Gives the combat cards of both sides their shared score and archive fields, and Morvane's cards
 * their effects and conditions. ICombatCardData is not itself a CardData, so each concrete card
 * joins two bases and its Describe has to call on both.
 */
#include "cards/definitions/combat_card_data.h"

#include "ai/heuristics/card_heuristic.h"
#include "cards/in_play/combat_status_effect.h"

namespace Crovask::Core::Cards
{
float ICombatCardData::GetHeuristic(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                                    const GameController& controller) const
{
    // A card without a heuristic scores the same as one whose heuristic evaluates to 0, so callers
    // cannot tell the two apart.
    return _heuristic ? _heuristic->Evaluate(cardPlayer, cardTarget, state, controller) : 0;
}

void ICombatCardData::DescribeCombatCard(Archive& archive)
{
    archive.Member("Icons", Icons);
    archive.Member("Heuristic", _heuristic);
}

void ItemCombatCardData::Describe(Archive& archive)
{
    ItemCardData::Describe(archive);
    // The icons and the heuristic come from the second base, which the call above does not reach.
    DescribeCombatCard(archive);
    archive.Member("OnPlayStatusEffect", OnPlayStatusEffect);
}

Task<> MorvaneCombatCardData::Resolve(Seats targets, CardRef cardRef, GameState& state,
                                      GameController& controller) const
{
    return ResolveAll(ResolveEffects, std::move(targets), cardRef, state, controller);
}

bool MorvaneCombatCardData::IsEffective(const Player& cardPlayer, CardRef cardRef, const GameState& state,
                                        const GameController& controller) const
{
    return AllConditionsMet(IsEffectiveConditions, cardPlayer, cardRef, state, controller);
}

void MorvaneCombatCardData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    DescribeCombatCard(archive);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("IsEffectiveConditions", IsEffectiveConditions);
    archive.Member("IneffectiveWarningMessageKey", IneffectiveWarningMessageKey);
}
}
