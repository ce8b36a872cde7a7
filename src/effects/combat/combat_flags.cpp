// Steps that leave word for later in the card, the round or the combat.

#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
struct CancelEngagedHunterCardCombatEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.Combat().EngagedHunterCardCancelled = true; }
};

struct CancelVampireCardCombatEffect final : InstantCardEffect
{
    /// False undoes a cancellation of this round, whatever made it.
    bool Cancelled = true;

    void Describe(Archive& archive) override { archive.Member("Cancelled", Cancelled); }

    void Apply(const CardPlay& play) const override
    {
        play.Combat().MorvaneCardCancellationSource = Cancelled ? std::optional(play.Card) : std::nullopt;
    }
};

/// When the combat is over, Morvane may fly off.
struct EscapeAsBatCombatEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        play.Combat().EscapeAsBatResolvedCard = play.Card.To<MorvaneCombatCardRef>("EscapeAsBatCombatEffect");
    }
};

struct SetPlottingOfferedCancellationCombatEffect final : InstantCardEffect
{
    bool Offered = true;

    void Describe(Archive& archive) override { archive.Member("Offered", Offered); }
    void Apply(const CardPlay& play) const override { play.Combat().PlottingOfferedCancellation = Offered; }
};

struct SetVampireEnragedCombatEffect final : InstantCardEffect
{
    bool Enraged = false;

    void Describe(Archive& archive) override { archive.Member("Enraged", Enraged); }
    void Apply(const CardPlay& play) const override { play.Combat().VampireEnraged = Enraged; }
};

/// Holds steps back. They run for the card that later resolves the queue, not for this one.
struct AddEndOfCardCombatEffect final : InstantCardEffect
{
    EffectList ResolveEffects;

    void Describe(Archive& archive) override { archive.Member("ResolveEffects", ResolveEffects); }
    void Apply(const CardPlay& play) const override { play.Combat().AddEndOfCardResolveEffect(ResolveEffects); }
};

struct ResolveAndClearEndOfCardCombatEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        return play.Combat().ResolveAndClearEndOfCardResolveEffect(play.Targets, play.Card, play.State,
                                                                   play.Controller);
    }
};
}

void AddCombatFlags(TypeTable& table)
{
    table.AddByClassName<CancelEngagedHunterCardCombatEffect, CancelVampireCardCombatEffect, EscapeAsBatCombatEffect,
                         SetPlottingOfferedCancellationCombatEffect, SetVampireEnragedCombatEffect,
                         AddEndOfCardCombatEffect, ResolveAndClearEndOfCardCombatEffect>();
}
}
