#pragma once

#include "runtime/definition_store.h"
#include "state/fwd.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Crovask::Core
{
class LocationData;
class MapData;

namespace Cards
{
class CardRepository;
class EncounterCardData;
class ItemCardData;
}

namespace AI
{
class DifficultyRepository;
}

/// Everything in the box: the one record of a content folder from which a game is laid out.
class GameSetupData : public Definition
{
public:
    void Describe(Archive& archive) override;

    /// The graph of the map as every game on it shares it, made for the first game on whatever thread that runs.
    std::shared_ptr<const MapLayout> SharedMapLayout() const;

    const CardRepository* Repo = nullptr;
    const MapData* Map = nullptr;
    /// Where each hunter starts when placement is not free.
    std::array<const LocationData*, HunterCount> DefaultLocations{};
    /// The combat cards that every hunter has besides his items, with their counts.
    std::vector<std::pair<const ItemCardData*, int>> DefaultHunterCombatCards;
    /// The encounters that count as vampires.
    std::vector<const EncounterCardData*> VampireEncounterCards;
    const AI::DifficultyRepository* HunterDifficultyRepository = nullptr;
    const AI::DifficultyRepository* MorvaneDifficultyRepository = nullptr;

private:
    mutable std::once_flag _mapLayoutMade;
    mutable std::shared_ptr<const MapLayout> _mapLayout;
};
}
