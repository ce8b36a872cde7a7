/*
 * Fills the two tables through which card data finds its classes, by calling one function for each
 * family. A family left out of these lists still compiles, but its classes are not added.
 * Conditions go into a table of their own.
 */
#include "effects/effect_types.h"

#include "effects/effect_families.h"

namespace Crovask::Core::Cards::ResolveEffects
{
void AddCardEffects(TypeTable& table)
{
    for (const auto addFamily :
         {AddAnnouncements,    AddCitySearch,       AddDeckEvents,     AddEventFlags,         AddEventFlow,
          AddHandEvents,       AddHunterEvents,     AddMovementEvents, AddTargetChoosers,     AddTokenEvents,
          AddTrailEvents,      AddCombatChoices,    AddCombatFlags,    AddCombatPresentation, AddCombatStatuses,
          AddCombatantEffects, AddHunterEncounters, AddMatureChanges,  AddMatureTargets,      AddVampireEncounters,
          AddItemEffects,      AddPowerPlacements,  AddPowerReveals})
        addFamily(table);
}

void AddCardEffectConditions(TypeTable& table)
{
    AddEventConditions(table);
    AddCombatConditions(table);
}
}
