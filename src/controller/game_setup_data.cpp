/*
 * Reads the references of a set-up from an archive and hands out the layout made from its map.
 * Games on the first map share one layout, while a call made after `Map` has changed builds a new
 * one that is not kept.
 */
#include "controller/game_setup_data.h"

#include "ai/framework/difficulty.h"
#include "cards/definitions/card_repository.h"
#include "cards/definitions/encounter_card_data.h"
#include "cards/definitions/item_card_data.h"
#include "runtime/archive.h"
#include "state/map/base_graph.h"
#include "state/map/map_data.h"

namespace Crovask::Core
{
std::shared_ptr<const MapLayout> GameSetupData::SharedMapLayout() const
{
    // Threads that arrive together wait for the one that builds. If building throws, the flag
    // stays unset and the next call tries again.
    std::call_once(_mapLayoutMade, [this] { _mapLayout = std::make_shared<const MapLayout>(*Map); });
    // A map put in after the first game has a layout of its own.
    return &_mapLayout->Map == Map ? _mapLayout : std::make_shared<const MapLayout>(*Map);
}

void GameSetupData::Describe(Archive& archive)
{
    archive.Required("Repo", Repo);
    archive.Required("Map", Map);
    archive.Required("DefaultLocations", DefaultLocations);
    archive.Required("DefaultHunterCombatCards", DefaultHunterCombatCards);
    archive.Member("VampireEncounterCards", VampireEncounterCards);
    archive.Required("HunterDifficultyRepository", HunterDifficultyRepository);
    archive.Required("MorvaneDifficultyRepository", MorvaneDifficultyRepository);
    // `SharedMapLayout` dereferences `Map` without a check of its own.
    if (!Repo || !Map || !HunterDifficultyRepository || !MorvaneDifficultyRepository)
        archive.Refuse("the cards, the map and the difficulties may not be null");
}
}
