#pragma once

// Card data is the only user of most shared effects and conditions, so they are private to their source files. Each
// file adds its own to the closed tables.

#include "state/fwd.h"

namespace Crovask::Core::Cards::ResolveEffects
{
void AddBranchingEffect(TypeTable& table);
void AddChoiceEffects(TypeTable& table);
void AddEncounterHandEffects(TypeTable& table);
void AddHunterCardChoiceEffects(TypeTable& table);
void AddPlaceTokenEffect(TypeTable& table);
void AddSimpleEffects(TypeTable& table);

void AddDecisionConditions(TypeTable& table);
void AddStateConditions(TypeTable& table);
}
