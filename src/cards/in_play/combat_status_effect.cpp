/*
 * Resolves the groups of effects that a status effect holds for a trigger, or the separate list
 * that ends it. An instance adds the seat of the card's owner and the source card, then passes the
 * call to the definition it points to, which holds no state of any one application.
 */
#include "cards/in_play/combat_status_effect.h"

#include "state/players/player.h"

namespace Crovask::Core::Cards
{
Task<> CombatStatusEffect::Resolve(PlayTriggers condition, Seats targets, CardRef cardRef, GameState& state,
                                   GameController& controller) const
{
    // Picked before any effect runs, so a group that becomes usable through an earlier group's
    // effects is not added to this pass.
    const PlayGroups matching =
        UsableGroups(GroupsWithTrigger(ResolveEffects, condition), targets, cardRef, state, controller);
    for (const CardPlayConditions* group : matching)
    {
        co_await ResolveAll(group->ResolveEffects, targets, cardRef, state, controller);
        // With two matching groups this runs twice, with none not at all.
        co_await ResolveUsableGroups(GroupsWithTrigger(ResolveEffects, PlayTriggers::PostResolve), targets, cardRef,
                                     state, controller);
    }
}

Task<> CombatStatusEffect::Remove(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    return ResolveAll(RemovalEffects, std::move(targets), cardRef, state, controller);
}

void CombatStatusEffect::Describe(Archive& archive)
{
    archive.Member("StatusEffectTextKey", StatusEffectTextKey);
    archive.Member("Stacks", Stacks);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("RemovalEffects", RemovalEffects);
}

Task<> CombatStatusEffectInstance::ResolveStatusEffect(StatusPlayTriggers condition, GameState& state,
                                                       GameController& controller) const
{
    // No coroutine: the members are read before the task is handed back.
    return StatusEffect->Resolve(condition, {CardOwningPlayer->Seat}, SourceCardRef, state, controller);
}

Task<> CombatStatusEffectInstance::RemoveStatusEffect(GameState& state, GameController& controller) const
{
    return StatusEffect->Remove({CardOwningPlayer->Seat}, SourceCardRef, state, controller);
}
}
