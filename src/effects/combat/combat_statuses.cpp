// Steps that lay status effects on combatants, take them off, or set them off. A status effect belongs to the card's
// player, whoever bears it.

#include "cards/in_play/combat_status_effect.h"
#include "controller/combat/status_effects.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
// Holds the record for the steps that read it under "StatusEffect". The types built on it differ
// in whom they act on, and an adding step leaves the call itself to `LayOn`.
struct StatusChange : CardEffect
{
    const CombatStatusEffect* StatusEffect = nullptr;

    void Describe(Archive& archive) override { RequiredRecord(archive, "StatusEffect", StatusEffect); }

    // A plain function, not a coroutine, so it reads `play` before it returns.
    // `AddSelfStatusEffectCombatEffect` and `AddVampireStatusEffectCombatEffect` rely on that:
    // their own `play` is gone by the time the task they hand back is awaited.
    Task<> LayOn(Player& bearer, const CardPlay& play) const
    {
        // Owner first, bearer second. Both are players, so the compiler would not notice a swap.
        return AddCharacterStatusEffect(*StatusEffect, play.Card, play.Player(), bearer, play.State, play.Controller);
    }
};

struct AddEngagedHunterStatusEffectCombatEffect final : StatusChange
{
    Task<> Run(CardPlay play) const override
    {
        // Read when the step runs. With nobody engaged the step ends and changes nothing.
        if (Player* hunter = play.Combat().EngagedHunter)
            co_await LayOn(*hunter, play);
    }
};

struct AddSelfStatusEffectCombatEffect final : StatusChange
{
    // Owner and bearer are the same player here.
    Task<> Run(CardPlay play) const override { return LayOn(play.Player(), play); }
};

/// Morvane's player bears it for a vampire too.
struct AddVampireStatusEffectCombatEffect final : StatusChange
{
    Task<> Run(CardPlay play) const override { return LayOn(play.Morvane(), play); }
};

struct AddGlobalHunterStatusEffectCombatEffect final : StatusChange
{
    Task<> Run(CardPlay play) const override
    {
        // No bearer is passed, only the owner, so `LayOn` does not fit.
        return AddHunterGlobalStatusEffect(*StatusEffect, play.Card, play.Player(), play.State, play.Controller);
    }
};

struct RemoveSelfStatusEffectCombatEffect final : CardEffect
{
    // Card data calls this member "Effect", so building the type on `StatusChange` would change
    // the content format.
    const CombatStatusEffect* Effect = nullptr;

    void Describe(Archive& archive) override { RequiredRecord(archive, "Effect", Effect); }

    Task<> Run(CardPlay play) const override
    {
        return RemoveCharacterStatusEffect(*Effect, play.Player(), play.State, play.Controller);
    }
};

struct RemoveVampireStatusEffectCombatEffect final : StatusChange
{
    Task<> Run(CardPlay play) const override
    {
        // Takes the effect off the same bearer that `AddVampireStatusEffectCombatEffect` lays it
        // on.
        return RemoveCharacterStatusEffect(*StatusEffect, play.Morvane(), play.State, play.Controller);
    }
};

struct TriggerStatusEffectCombatEffect final : CardEffect
{
    StatusPlayTriggers Condition = StatusPlayTriggers::None;

    void Describe(Archive& archive) override { archive.Member("Condition", Condition); }

    Task<> Run(CardPlay play) const override
    {
        // Only the trigger is passed on, with neither a record nor a bearer, so this step does not
        // pick single effects.
        return play.Combat().TriggerStatusEffects(Condition, play.State, play.Controller);
    }
};
}

void AddCombatStatuses(TypeTable& table)
{
    table.AddByClassName<AddEngagedHunterStatusEffectCombatEffect, AddSelfStatusEffectCombatEffect,
                         AddVampireStatusEffectCombatEffect, AddGlobalHunterStatusEffectCombatEffect,
                         RemoveSelfStatusEffectCombatEffect, RemoveVampireStatusEffectCombatEffect,
                         TriggerStatusEffectCombatEffect>();
}
}
