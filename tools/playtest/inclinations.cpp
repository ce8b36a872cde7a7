/*
 * Splits the available controls into answers and diversions when it is constructed, and draws from
 * the answers on request. The chances lie in the list itself: a control is inserted as often as
 * its weight says, so the draw needs no weights of its own.
 */
#include "playtest/inclinations.h"

#include "dialogs/framework/animated_dialog.h"
#include "engine/selection/selection.h"
#include "game_screen/map/picking/map_selectables.h"
#include "local_player/bars/action_bars.h"

namespace Crovask::Playtest
{
using namespace Gameplay;
using Engine::FindAbove;
using Engine::Selectable;

namespace
{
bool IsOnMap(Selectable* control)
{
    return qobject_cast<MapSelectable*>(control) != nullptr;
}

bool IsPartOfQuestion(Selectable& control)
{
    if (IsOnMap(&control) || FindAbove<ActionBars>(&control) || FindAbove<AnimatedDialog>(&control))
        return true;
    // A control without a `primary` property yields an invalid variant, which reads as false.
    return IsPartOf(control, QLatin1String("CombatHand")) || control.property("primary").toBool() ||
           (IsPartOf(control, QLatin1String("CombatRanks")) &&
            !IsPartOf(control, QLatin1String("StatusEffectsButton")));
}

size_t Weight(Selectable& control, bool mapOffers)
{
    if (IsOnMap(&control))
        return 12;
    if (FindAbove<ActionBars>(&control))
    {
        // Hunters who keep moving run into Morvane and what he leaves behind.
        const bool putsOff = IsCalled(control, "backButton") || IsCalled(control, "passButton");
        // With nothing to pick on the map, a move button gets 12 entries, a pass button 1 and
        // another bar button 4. Once the map offers something, all of them drop to 1 against 12
        // for each place.
        return mapOffers || putsOff ? 1 : IsCalled(control, "moveButton") ? 12 : 4;
    }
    return control.property("primary").toBool() ? 5 : 2;
}
}

Inclinations::Inclinations(const Sight& sight)
{
    const Controls available = sight.Available();
    const bool mapOffers = std::ranges::any_of(available, IsOnMap);
    for (Selectable* control : available)
    {
        if (IsPartOfQuestion(*control))
            Answers.insert(Answers.end(), Weight(*control, mapOffers), control);
        else
            Diversions.push_back(control);
    }
}

Selectable* Inclinations::Answer(Core::AI::IChance& chance) const
{
    return Answers.empty() ? nullptr : chance.Pick(Answers);
}
}
