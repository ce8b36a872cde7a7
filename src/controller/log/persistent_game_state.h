#pragma once

#include "controller/log/game_action_log.h"
#include "state/fwd.h"
#include "state/game_config.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Crovask::Core
{
/// A saved game: the configuration with its seed, and the log. Loading it means playing the log again.
struct PersistentGameState
{
    static constexpr int CurrentSaveVersion = 30;

    /// Reads and checks a save file's text. Whatever is wrong with it comes back as an exception with a message.
    static PersistentGameState FromJson(std::string_view text);
    std::string ToJson() const;

    /// Fails for a record that no game could have written. What the entries mean shows only in the replay.
    void Validate() const;
    void Describe(Archive& archive);

    GameConfig Config;
    GameActionLog ActionLog{};
    /// The node of each hunter's Morvane marker; 0 for none.
    std::array<int, HunterCount> MorvaneMarkerNodeIds{};
    int BuildVersion = 0;
    /// The version of the rules under which the game is played.
    int SaveVersion = CurrentSaveVersion;
    /// A JPEG picture of the screen; may be empty.
    std::vector<std::uint8_t> Thumbnail{};
};
}
