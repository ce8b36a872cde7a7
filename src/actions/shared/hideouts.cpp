/*
 * Finds the hideout that holds an encounter card, or the lair at a location. The Find functions
 * answer null when there is no match, and RequireSpaceHolding turns each null on its way into an
 * error of its own.
 */
#include "actions/shared/hideouts.h"

#include "runtime/error.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
// The space must not be null, as it is read at once. It is searched before its Hide space and wins
// if both hold the card.
HideoutPtr FindSpaceHolding(EncounterCardRef card, const HideoutPtr& space, const GameState& state)
{
    if (Contains(space->EncounterCards, card))
        return space;
    const HideoutPtr hideSpace = state.TryGetHideSpace(space);
    return hideSpace && Contains(hideSpace->EncounterCards, card) ? hideSpace : nullptr;
}

HideoutPtr RequireSpaceHolding(EncounterCardRef card, int locationCardId, const GameState& state)
{
    const HideoutPtr space = state.TryGetHideout(locationCardId);
    Require(space != nullptr, "Location card {} is neither on the trail nor a lair", locationCardId);
    const HideoutPtr holder = FindSpaceHolding(card, space, state);
    Require(holder != nullptr, "EncounterCards did not contain a ref with that id: {}", card.ID);
    return holder;
}

HideoutPtr FindLair(const LocationData* location, const GameState& state)
{
    // Locations are compared by address, so the caller must pass the same LocationData object that
    // the lair points to, not a copy.
    const auto lair = std::ranges::find(state.Lairs, location, &Hideout::LocationData);
    return lair == state.Lairs.end() ? nullptr : *lair;
}
}
