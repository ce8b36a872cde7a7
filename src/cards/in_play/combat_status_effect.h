#pragma once

#include "cards/play_conditions.h"
#include "runtime/definition_store.h"

namespace Crovask::Core::Cards
{
/// A lasting effect that a card lays on one character, or on all hunters, for the rest of a combat.
class CombatStatusEffect : public Definition
{
public:
    using PlayTriggers = StatusPlayTriggers;

    std::string StatusEffectTextKey;
    /// Whether applying it again adds an instance, or replaces the one already held.
    bool Stacks = false;
    std::vector<CombatStatusEffectPlayConditions> ResolveEffects;
    EffectList RemovalEffects;

    /// Runs each usable group that has the trigger, and after each one the `PostResolve` groups usable by then.
    Task<> Resolve(PlayTriggers condition, Seats targets, CardRef cardRef, GameState& state,
                   GameController& controller) const;
    Task<> Remove(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const;

    void Describe(Archive& archive) override;
};

/// One application of a status effect. Its steps target the player whose card applied it, whoever bears it.
class CombatStatusEffectInstance
{
public:
    const CombatStatusEffect* StatusEffect;
    Player* CardOwningPlayer;
    CardRef SourceCardRef;
    const ICard* SourceICard;

    CombatStatusEffectInstance(CardRef sourceCardRef, Player& cardOwningPlayer, const CombatStatusEffect& statusEffect,
                               const ICard& sourceICard)
        : StatusEffect(&statusEffect),
          CardOwningPlayer(&cardOwningPlayer),
          SourceCardRef(sourceCardRef),
          SourceICard(&sourceICard)
    {}

    /// The tasks of both may outlive the instance.
    Task<> ResolveStatusEffect(StatusPlayTriggers condition, GameState& state, GameController& controller) const;
    Task<> RemoveStatusEffect(GameState& state, GameController& controller) const;
};
}
