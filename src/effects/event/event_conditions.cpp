// What an event card can branch on.

#include "effects/card_effect.h"
#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
/// Met when every requirement that is set holds.
struct EventConditionParam final : CardPlayCondition
{
    // A flag left false asks for nothing; it does not ask for the opposite. With NotFalseTip
    // false, the condition passes whether or not a false tip is set, and with all flags false it
    // holds for every play.
    bool HiddenLocationOnTrail = false;
    bool NotFalseTip = false;
    // Looks only at the FalseTipPrevented switch, and does not require that FalseTip itself is
    // set.
    bool FalseTipNotPrevented = false;
    bool NotSensationalistPress = false;
    bool IsCharteredCarriage = false;
    bool IsMorvaneNotDefeated = false;
    bool HiddenCityOnTrail = false;

    void Describe(Archive& archive) override
    {
        archive.Member("HiddenLocationOnTrail", HiddenLocationOnTrail);
        archive.Member("NotFalseTip", NotFalseTip);
        archive.Member("FalseTipNotPrevented", FalseTipNotPrevented);
        archive.Member("NotSensationalistPress", NotSensationalistPress);
        archive.Member("IsCharteredCarriage", IsCharteredCarriage);
        archive.Member("IsMorvaneNotDefeated", IsMorvaneNotDefeated);
        archive.Member("HiddenCityOnTrail", HiddenCityOnTrail);
    }

    bool Holds(const CardPlay& play) const override
    {
        const EventState& events = play.State.EventState;
        const auto& trail = play.State.LocationTrail;
        // Takes the space's own location card, at sea or on land, and ignores any card that a
        // power carries. That is where it differs from the city test.
        const auto isHidden = [](const HideoutPtr& space) { return space->GetLocationCard().Revealable(); };
        const auto isHiddenCity = [&](const HideoutPtr& space) { return IsHiddenCity(*space, play.State); };

        // Each line reads as "not asked for, or true". On an empty trail any_of gives false, so
        // either trail requirement then fails the whole condition.
        return (!HiddenLocationOnTrail || std::ranges::any_of(trail, isHidden)) && (!NotFalseTip || !events.FalseTip) &&
               (!FalseTipNotPrevented || !events.FalseTipPrevented) &&
               (!NotSensationalistPress || !events.SensationalistPress) &&
               (!IsCharteredCarriage || events.CharteredCarriage) &&
               (!IsMorvaneNotDefeated || play.Morvane().Health() > 0) &&
               (!HiddenCityOnTrail || std::ranges::any_of(trail, isHiddenCity));
    }

    /// A power card is judged by the card it carries. One that stands for no place counts as land.
    static bool IsHiddenCity(const Hideout& space, const GameState& state)
    {
        const PowerCard* power = space.GetPowerCard();
        // A power card without an associated location falls back to the space's own card.
        const LocationCard& card =
            power && power->AssociatedLocation ? power->AssociatedLocation->GetCard(state) : space.GetLocationCard();
        // The null test has to come before IsLand. A hidden card with metadata that is not land
        // gives false, and one without metadata gives true.
        return card.Revealable() && (!card.Metadata() || card.Metadata()->IsLand());
    }
};
}

void AddEventConditions(TypeTable& table)
{
    table.AddByClassName<EventConditionParam>();
}
}
