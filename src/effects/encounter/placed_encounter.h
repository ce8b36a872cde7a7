#pragma once

#include "cards/card_ref.h"
#include "runtime/error.h"

namespace Crovask::Core::Cards::ResolveEffects
{
/// The encounter with the place where it matured, for a step that cannot do without that place.
inline EncounterAndLocationRef PlacedEncounter(CardRef card)
{
    Require<std::invalid_argument>(card.Is<EncounterAndLocationRef>(),
                                   "cardRef was not an EncounterAndLocationRef when trying to resolve a "
                                   "location-dependant encounter effect (was {})",
                                   card.TypeName());
    return card.To<EncounterAndLocationRef>();
}
}
