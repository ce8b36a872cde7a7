/*
 * A subscription made on construction stores each game's outcome over the one before; until one
 * arrives, the flag is false.
 */
#include "front_end/screens/results/cvk_game_results_service.h"

#include "state/events/player_events.h"

namespace Crovask::FrontEnd
{
CvkGameResultsService::CvkGameResultsService()
    : _outcome(Core::PlayerEvents::PlayerGameEndOutcome.Subscribe(
          [this](bool, bool hunterVictory, const auto&, const auto&) { HunterVictory = hunterVictory; }))
{}
}
