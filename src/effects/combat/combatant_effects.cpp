// Steps that hurt, heal or remove combatants. One that is aimed at the engaged hunter does nothing once he has left
// the combat.

#include "controller/combat/combat_round.h"
#include "effects/card_effect.h"
#include "effects/effect_families.h"
#include "effects/hunter_steps.h"
#include "state/events/player_events.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Null when Morvane fights in person.
VampireEncounterCard* VampireIn(const CardPlay& play)
{
    const auto& vampire = play.Combat().VampireInCombat;
    return vampire ? vampire->GetVampireCard(play.State) : nullptr;
}

/// False when the blow was prevented. Morvane gets no credit for what his vampires do.
Task<bool> Strike(CardPlay play, Player& hunter, int damage)
{
    // The wound is finished before anything is credited. A blow of 2 that lands returns true in
    // both cases, but is recorded for Morvane only when no vampire fights in his place.
    const bool dealt = co_await TryToWound(play, hunter, damage);
    if (dealt && !play.Combat().HasVampireInCombat())
        PlayerEvents::OnPlayerDamageDealt(play.Morvane(), hunter, damage);
    co_return dealt;
}

// Takes the list by value. A caller that passes `CardEffectTargets` hands over a copy, so the move
// below leaves the combat's own list alone.
Task<> Remove(const CardPlay& play, PlayerList combatants)
{
    return RemoveCharactersFromCombat(std::move(combatants), play.State, play.Controller);
}

Task<> EndSelection(const CardPlay& play)
{
    // `PlayersInCombat` is read at the time of the call, so after a removal the view is given the
    // combat as the removal left it.
    return play.View().EndHunterSelection(play.Combat().PlayersInCombat, nullptr);
}

struct DamageEngagedHunterCombatEffect final : CardEffect
{
    int Damage = 0;
    /// Follows only when the damage was dealt. May be null.
    std::unique_ptr<ICardResolveEffect> OnSuccessEffect;

    void Describe(Archive& archive) override
    {
        archive.Member("Damage", Damage);
        archive.Member("OnSuccessEffect", OnSuccessEffect);
    }

    Task<> Run(CardPlay play) const override
    {
        Player* hunter = play.Combat().EngagedHunter;
        // The order of the tests matters: no blow without a hunter, and no follow-up unless the
        // blow landed. A prevented blow therefore skips `OnSuccessEffect` even when the card has
        // one.
        if (hunter && co_await Strike(play, *hunter, Damage) && OnSuccessEffect)
            co_await play.Resolve(*OnSuccessEffect);
    }
};

struct DamageSelectedHuntersCombatEffect final : CardEffect
{
    int Damage = 0;

    void Describe(Archive& archive) override { archive.Member("Damage", Damage); }

    Task<> Run(CardPlay play) const override
    {
        // Walks a copy, because each blow may suspend and a change to the combat's list in the
        // meantime would upset the loop.
        for (Player* hunter : PlayerList(play.Combat().CardEffectTargets))
            co_await Strike(play, *hunter, Damage);
        // Runs even when no hunter was selected or every blow was prevented, so that the selection
        // does not stay open in the view.
        co_await EndSelection(play);
    }
};

/// Hurts the vampire, or Morvane when he fights in person.
struct DamageVampireCombatEffect final : CardEffect
{
    int Damage = 0;

    void Describe(Archive& archive) override { archive.Member("Damage", Damage); }

    Task<> Run(CardPlay play) const override
    {
        Player& attacker = play.OnlyPlayer("Passed in too many hunters for the DamageVampireCombatEffect");
        const bool falters = attacker.IsHunter() && attacker.IsMesmerized && IsWeapon(play);
        // A mesmerized hunter's weapon with `Damage` 3 deals 2, and one with 0 stays at 0 instead
        // of passing on -1. Morvane as the attacker, or a card that is no weapon, keeps the full
        // amount.
        const int damage = falters ? std::max(Damage - 1, 0) : Damage;

        if (VampireEncounterCard* vampire = VampireIn(play))
        {
            // The vampire is a card and not a player, so the event names the attacker and the
            // amount but no victim. Both branches record the reduced damage.
            vampire->TakeDamage(damage);
            PlayerEvents::OnPlayerDamageDealt(attacker, damage);
        }
        else
        {
            // Morvane's damage is a task and must have finished before it is credited to the
            // attacker.
            co_await play.Morvane().TakeDamage(damage);
            PlayerEvents::OnPlayerDamageDealt(attacker, play.Morvane(), damage);
        }
    }

    static bool IsWeapon(const CardPlay& play)
    {
        // `item` is empty for a card of another kind, so it is tested before its data is read.
        // Outside a combat the answer is false, and being mesmerized then costs nothing.
        const auto item = play.Card.As<ItemCardRef>();
        return play.Combat().InCombat && item && item->Data(play.State).IsWeapon;
    }
};

struct HealVampireCombatEffect final : CardEffect
{
    int RestoreAmount = 0;

    void Describe(Archive& archive) override { archive.Member("RestoreAmount", RestoreAmount); }

    Task<> Run(CardPlay play) const override
    {
        // The vampire heals on the spot, while Morvane's gain in health is a task that has to be
        // awaited.
        if (VampireEncounterCard* vampire = VampireIn(play))
            vampire->Heal(RestoreAmount);
        else
            co_await play.Morvane().IncreaseHealth(RestoreAmount);
    }
};

struct BiteEngagedHunterCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // Goes to the hunter directly and not through `Strike`, so this step records no damage for
        // Morvane.
        if (Player* hunter = play.Combat().EngagedHunter)
            co_await hunter->Bite();
    }
};

/// His weapons deal one less for the rest of the combat.
struct MesmerizeEngagedHunterCombatEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        // Only sets the mark. `DamageVampireCombatEffect` reads it when it works out a blow, so
        // the loss applies to blows struck after this step.
        if (Player* hunter = play.Combat().EngagedHunter)
            hunter->IsMesmerized = true;
    }
};

struct RemoveEngagedHunterCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        if (Player* hunter = play.Combat().EngagedHunter)
            co_await Remove(play, {hunter});
    }
};

struct RemoveSelectedHuntersCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        // The targets must be removed before the selection is ended, since `EndSelection` shows
        // the view who is still in the combat.
        co_await Remove(play, play.Combat().CardEffectTargets);
        co_await EndSelection(play);
    }
};

struct RemoveSelfCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        co_await Remove(play, {&play.OnlyPlayer("Passed in too many players for the RemoveSelfCombatEffect")});
    }
};

struct CheckDefeatedHuntersCombatEffect final : CardEffect
{
    // Passes neither the card nor its targets: who is defeated is settled from the game state.
    Task<> Run(CardPlay play) const override { return SetHuntersDefeated(play.State, play.Controller); }
};
}

void AddCombatantEffects(TypeTable& table)
{
    table.AddByClassName<DamageEngagedHunterCombatEffect, DamageSelectedHuntersCombatEffect, DamageVampireCombatEffect,
                         HealVampireCombatEffect, BiteEngagedHunterCombatEffect, MesmerizeEngagedHunterCombatEffect,
                         RemoveEngagedHunterCombatEffect, RemoveSelectedHuntersCombatEffect, RemoveSelfCombatEffect,
                         CheckDefeatedHuntersCombatEffect>();
}
}
