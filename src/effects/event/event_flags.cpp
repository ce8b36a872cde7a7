// Switches that a later step reads. The rules clear only those they consume: a card that sets one for an
// EventConditionParam must clear it again.

#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// While it is set, the next rail journey goes nowhere.
struct FalseTipEventEffect final : InstantCardEffect
{
    bool IsFalseTip = false;

    void Describe(Archive& archive) override { archive.Member("IsFalseTip", IsFalseTip); }
    void Apply(const CardPlay& play) const override { play.State.EventState.FalseTip = IsFalseTip; }
};

struct PreventFalseTipEventEffect final : InstantCardEffect
{
    bool IsFalseTipPrevented = false;

    void Describe(Archive& archive) override { archive.Member("IsFalseTipPrevented", IsFalseTipPrevented); }
    void Apply(const CardPlay& play) const override { play.State.EventState.FalseTipPrevented = IsFalseTipPrevented; }
};

struct SensationalistPressEventEffect final : InstantCardEffect
{
    bool IsSensationalistPress = false;

    void Describe(Archive& archive) override { archive.Member("IsSensationalistPress", IsSensationalistPress); }
    void Apply(const CardPlay& play) const override
    {
        play.State.EventState.SensationalistPress = IsSensationalistPress;
    }
};

struct CharteredCarriageEventEffect final : InstantCardEffect
{
    bool IsCharteredCarriage = false;

    void Describe(Archive& archive) override { archive.Member("IsCharteredCarriage", IsCharteredCarriage); }
    void Apply(const CardPlay& play) const override { play.State.EventState.CharteredCarriage = IsCharteredCarriage; }
};

struct KeepCardInHandEventEffect final : InstantCardEffect
{
    bool KeepCard = false;

    void Describe(Archive& archive) override { archive.Member("KeepCard", KeepCard); }
    void Apply(const CardPlay& play) const override { play.State.EventState.KeepCardInHand = KeepCard; }
};

/// Taken at his next sea move. It replaces an earlier amount.
struct MorvaneReceiveExtraDamageEventEffect final : InstantCardEffect
{
    int Damage = 0;

    void Describe(Archive& archive) override { archive.Member("Damage", Damage); }
    void Apply(const CardPlay& play) const override { play.State.EventState.SetMorvaneExtraDamage(Damage); }
};

struct CancelCombatEventEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.Combat().CombatCancelled = true; }
};

/// The encounter that a search has found is left where it lies.
struct CancelEncounterEventEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.State.EncounterState.NextEncounterCancelled = true; }
};

/// The next encounter is discarded unresolved.
struct PreventEncounterEventEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override { play.State.EncounterState.DiscardNextEncounter(); }
};
}

void AddEventFlags(TypeTable& table)
{
    table.AddByClassName<FalseTipEventEffect, PreventFalseTipEventEffect, SensationalistPressEventEffect,
                         CharteredCarriageEventEffect, KeepCardInHandEventEffect, MorvaneReceiveExtraDamageEventEffect,
                         CancelCombatEventEffect, CancelEncounterEventEffect, PreventEncounterEventEffect>();
}
}
