#pragma once

// Effects are private to the source file of their family, which adds them to the closed tables. Card data
// names them by their class, so renaming one changes the content format.

#include "runtime/type_table.h"
#include "state/fwd.h"

namespace Crovask::Core::Cards::ResolveEffects
{
// event/
void AddAnnouncements(TypeTable& table);
void AddCitySearch(TypeTable& table);
void AddDeckEvents(TypeTable& table);
void AddEventConditions(TypeTable& table);
void AddEventFlags(TypeTable& table);
void AddEventFlow(TypeTable& table);
void AddHandEvents(TypeTable& table);
void AddHunterEvents(TypeTable& table);
void AddMovementEvents(TypeTable& table);
void AddTargetChoosers(TypeTable& table);
void AddTokenEvents(TypeTable& table);
void AddTrailEvents(TypeTable& table);

// combat/
void AddCombatChoices(TypeTable& table);
void AddCombatConditions(TypeTable& table);
void AddCombatFlags(TypeTable& table);
void AddCombatPresentation(TypeTable& table);
void AddCombatStatuses(TypeTable& table);
void AddCombatantEffects(TypeTable& table);

// encounter/
void AddHunterEncounters(TypeTable& table);
void AddMatureChanges(TypeTable& table);
void AddMatureTargets(TypeTable& table);
void AddVampireEncounters(TypeTable& table);

// item/ and power/
void AddItemEffects(TypeTable& table);
void AddPowerPlacements(TypeTable& table);
void AddPowerReveals(TypeTable& table);
}
