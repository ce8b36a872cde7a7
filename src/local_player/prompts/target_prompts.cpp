/*
 * Asks whom or what an event card is aimed at, and answers with an action. Each coroutine awaits
 * its pick and then the enqueued action, so its caller resumes only once that enqueue has
 * completed.
 */
#include "local_player/prompts/target_prompts.h"

#include "actions/replies/choice_replies.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/prompts/choosing.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
Task<> TargetPrompts::ChooseEventCardPlayerTargets(int idx, PlayerList playerChoices, int maxChoices, bool optional)
{
    co_await Seat().PassControlToPlayer(Seat().PassedToPlayerIdx(), idx);
    // The two numbers are the least and the most to pick. With `maxChoices` 2, an optional choice
    // takes 0 to 2 players, and any other exactly 2.
    const Seats targets = co_await PickPlayers(Context(), playerChoices,
                                               {"ui_choice_event_card_target", optional ? 0 : maxChoices, maxChoices});
    co_await Context().Enqueue(SelectEventCardPlayerTargetAction(idx, targets));
}

Task<> TargetPrompts::ChooseEventCardCityTargets(int idx, int choices, std::string selectPurposeKey,
                                                 std::vector<const LocationData*> exclusions)
{
    // Exclusions are matched by the address of the city's data, not by its content.
    NodeList cities = Where(State().Pathfinding.GetAllLandNodes(),
                            [&](const CVKNode* city) { return !Contains(exclusions, city->MetaData); });
    std::vector<int> targets;
    // Each picked city leaves the list, so none is taken twice. The loop also ends when the cities
    // run out: 3 choices among 2 cities give 2 targets, and no city at all gives an empty answer.
    while (std::ssize(targets) < choices && !cities.empty())
    {
        const CVKNode* city = co_await PickPlace(Context(), idx, Context().Text(selectPurposeKey), cities);
        std::erase(cities, city);
        targets.push_back(city->ID);
    }
    co_await Context().Enqueue(SelectEventCardCityTargetAction(idx, targets));
}

Task<> TargetPrompts::ChooseEventCardTrailTargets(int idx, int minSelected, int maxSelected,
                                                  std::vector<HideoutPtr> locations)
{
    // The card's conditions may hold with no space that its effect can take: it is played all the same, and he is
    // told why nothing comes of it.
    if (locations.empty())
        co_await Dialogs().Ok().ShowOkDialog("ui_choice_trail_location", "ui_choice_trail_location_none");
    // An empty list comes here too, so the action below is enqueued in that case as well.
    const auto positions =
        co_await PickTrailSpaces(Context(), idx, locations, {"ui_choice_trail_location", minSelected, maxSelected});
    co_await Context().Enqueue(SelectEventCardLocationTargetAction(idx, positions));
}
}
