#pragma once

#include "cards/card_fwd.h"
#include "state/fwd.h"

#include <memory>

namespace Crovask::Core
{
struct GameStateFactory
{
    /// A new game, with every card numbered and no draw made yet: ShuffleAll comes next. The content must outlive it.
    /// Throws when a seat's difficulty or character sheet does not exist, or the location cards do not match the map.
    static std::unique_ptr<GameState> Create(const CardRepository& repository, const GameConfig& config,
                                             int saveVersion, const MapData& map,
                                             const AI::DifficultyRepository& hunterDifficulties,
                                             const AI::DifficultyRepository& morvaneDifficulties);
    /// As above, on a layout of the map that other games may share.
    static std::unique_ptr<GameState> Create(const CardRepository& repository, const GameConfig& config,
                                             int saveVersion, std::shared_ptr<const MapLayout> map,
                                             const AI::DifficultyRepository& hunterDifficulties,
                                             const AI::DifficultyRepository& morvaneDifficulties);
};
}
