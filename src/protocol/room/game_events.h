#pragma once

#include "state/fwd.h"
#include "state/game_chat.h"
#include "state/game_config.h"

#include <memory>
#include <string>

// The records that travel in the room, each as the payload of one envelope, with the JSON names that peers read.

namespace Crovask::Protocol::Room
{
/// One game action. `senderId` is written for peers that read it; a reader takes the sender from the relay's stamp.
struct GameEvent
{
    void Describe(Archive& archive);

    Core::ActionPtr eventData;
    std::string senderId;
};

struct GameChatEvent
{
    void Describe(Archive& archive);

    std::shared_ptr<Core::IGameChat> eventData;
    std::string senderId;
};

struct GameStartEvent
{
    void Describe(Archive& archive);

    int seed = 0;
    /// Seconds. Nothing acts on it.
    int turnTimeLimit = 0;
};

struct PlayerConfigEvent
{
    void Describe(Archive& archive);

    /// 0 to 3 the hunters, 4 Morvane.
    int idx = 0;
    Core::PlayerConfig playerConfig;
};
}
