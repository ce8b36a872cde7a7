#pragma once

#include "cards/card_ref.h"
#include "state/fwd.h"
#include "state/map/map_data.h"

namespace Crovask::Core::GameActions
{
/// Where an encounter met at `space` really lies: on the space itself, on its Hide space, or nowhere (null).
HideoutPtr FindSpaceHolding(EncounterCardRef card, const HideoutPtr& space, const GameState& state);

/// The same from the space's location card. Throws when the card lies on neither.
HideoutPtr RequireSpaceHolding(EncounterCardRef card, int locationCardId, const GameState& state);

/// Null when Morvane has no lair there.
HideoutPtr FindLair(const LocationData* location, const GameState& state);
}
