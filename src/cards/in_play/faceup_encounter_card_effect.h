#pragma once

#include "cards/card_rules.h"

namespace Crovask::Core::Cards::ResolveEffects
{
/// An encounter that stays face up in Morvane's hand, with the effects it keeps applying.
struct FaceupEncounterCardEffect
{
    Cards::EncounterCardRef EncounterCardRef;
    /// Belongs to the card's definition; never null.
    const EffectList* ResolveEffects;
    EventPlayTriggers PlayTriggers;
};
}
