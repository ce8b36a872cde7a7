// How a power card takes part when the trail is turned face up. One that is not on the trail takes none.

#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
using Trail = std::vector<HideoutPtr>;

/// The end of the trail for a card that is not on it.
Trail::const_iterator SpaceOf(CardRef card, const Trail& trail)
{
    return std::ranges::find_if(trail, [&](const HideoutPtr& space) { return card == space->LocationCardRef; });
}

bool HasLocation(const HideoutPtr& space)
{
    return space->LocationData() != nullptr;
}

/// Reveals the place that Morvane came from, unless a Misdirect card lies in between.
struct RevealPreviousLocationOnTrailPowerCardEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const HideoutPtr previous = PlaceBefore(play.Card, play.State.LocationTrail);
        if (previous && !previous->IsLocationCardRevealed())
            co_await previous->RevealLocationCard(play.Controller);
    }

    static HideoutPtr PlaceBefore(CardRef card, const Trail& trail)
    {
        const auto own = SpaceOf(card, trail);
        if (own == trail.end())
            return nullptr;

        for (const HideoutPtr& older : std::span(own + 1, trail.end()))
        {
            const PowerCard* power = older->GetPowerCard();
            if (power && power->PowerData().IsKind(AdvancedRules::PowerCards::Misdirect))
                break;
            if (HasLocation(older))
                return older;
        }
        return nullptr;
    }
};

/// There is no hiding where he is already known to be. The card only turns over: its `Revealed` groups do not run.
struct RevealSelfIfMorvaneRevealedPowerCardEffect final : InstantCardEffect
{
    void Apply(const CardPlay& play) const override
    {
        const Trail& trail = play.State.LocationTrail;
        const auto newest = std::ranges::find_if(trail, HasLocation);
        if (newest != trail.end() && (*newest)->IsLocationCardRevealed())
            play.Card.GetCard(play.State).Reveal();
    }
};

/// Runs the card's `Revealed` groups, and so must not stand in one.
struct RevealSelfOnTrailPowerCardEffect final : CardEffect
{
    Task<> Run(CardPlay play) const override
    {
        const Trail& trail = play.State.LocationTrail;
        if (const auto own = SpaceOf(play.Card, trail); own != trail.end())
            co_await (*own)->RevealLocationCard(play.Controller);
    }
};

/// The groups of a power card that this one carries run as if they were this one's, with no test of their conditions.
struct ResolveAssociatedCardResolveEffectsPowerCardEffect final : CardEffect
{
    PowerPlayTriggers PlayTriggers = PowerPlayTriggers::WhenChosen;

    void Describe(Archive& archive) override { archive.Member("PlayTriggers", PlayTriggers); }

    Task<> Run(CardPlay play) const override
    {
        const PowerCard* carried = CarriedPower(play);
        if (!carried)
            co_return;
        for (const CardPlayConditions* group : GroupsWithTrigger(carried->PowerData().ResolveEffects, PlayTriggers))
            co_await ResolveAll(group->ResolveEffects, play.Targets, play.Card, play.State, play.Controller);
    }

    static const PowerCard* CarriedPower(const CardPlay& play)
    {
        const auto own = play.Card.To<LocationCardRef>("ResolveAssociatedCardResolveEffectsPowerCardEffect");
        const PowerCard* power = own.GetPowerCard(play.State);
        return power && power->AssociatedLocation ? power->AssociatedLocation->GetPowerCard(play.State) : nullptr;
    }
};
}

void AddPowerReveals(TypeTable& table)
{
    table.AddByClassName<RevealPreviousLocationOnTrailPowerCardEffect, RevealSelfIfMorvaneRevealedPowerCardEffect,
                         RevealSelfOnTrailPowerCardEffect, ResolveAssociatedCardResolveEffectsPowerCardEffect>();
}
}
