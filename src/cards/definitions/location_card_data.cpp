/*
 * Describes location cards and the power cards built on them, and decides whether a power can be
 * played.
 */
#include "cards/definitions/location_card_data.h"

#include "state/map/map_data.h"

namespace Crovask::Core::Cards
{
void LocationCardData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("MetaData", MetaData);
}

bool PowerCardData::IsKind(AdvancedRules::PowerCards kind) const
{
    return HasFlags(PowerCardFlag, kind);
}

bool PowerCardData::IsUsable(const Player& morvane, const GameState& state) const
{
    // Every restriction has to agree, and the first refusal ends the search. A power with an empty
    // list is always playable.
    return std::ranges::all_of(PlayabilityRestrictions,
                               [&](const auto& restriction) { return restriction->IsPlayable(morvane, state); });
}

std::string PowerCardData::GetNameKey() const
{
    // Puts the prefix before the base key, so a base key of "x" becomes "power_x".
    return std::string(PowerCardNameKeyPrefix) + CardData::GetNameKey();
}

void PowerCardData::Describe(Archive& archive)
{
    LocationCardData::Describe(archive);
    archive.Member("PowerCardFlag", PowerCardFlag);
    archive.Member("PlayabilityRestrictions", PlayabilityRestrictions);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("Revealable", Revealable);
    archive.Member("ShouldPlaceEncounter", ShouldPlaceEncounter);
}
}
