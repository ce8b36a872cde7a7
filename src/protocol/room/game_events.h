#pragma once

#include "protocol/room/room_names.h"
#include "state/fwd.h"
#include "state/game_chat.h"
#include "state/game_config.h"

#include <memory>
#include <string>

// The records that travel in the room, each as the payload of one envelope, with the JSON names that peers read, and
// beside each the event it travels as.

namespace Crovask::Protocol::Room
{
/// Whether the room keeps an event for those who join later, who hear every kept one, in order, before anything newer.
enum class Keeping
{
    Kept,
    /// Heard by those in the room as it goes, and by nobody later.
    Passing,
};

/// What a record travels as: the envelope's "event", and whether the room keeps it.
struct EventKind
{
    const char* Name = nullptr;
    Keeping Kept = Keeping::Kept;
};

/// Said once for each record of the room, beside it; the envelope's reader and its writer both go by it. None for a
/// record that is not sent.
template <class Record>
inline constexpr EventKind EventOf{};

/// One game action. `senderId` is written for peers that read it; a reader takes the sender from the relay's stamp.
struct GameEvent
{
    void Describe(Archive& archive);

    Core::ActionPtr eventData;
    std::string senderId;
};
template <>
inline constexpr EventKind EventOf<GameEvent>{EventNames::GameAction, Keeping::Kept};

struct GameChatEvent
{
    void Describe(Archive& archive);

    std::shared_ptr<Core::IGameChat> eventData;
    std::string senderId;
};
/// Those who join later do not read what was said before.
template <>
inline constexpr EventKind EventOf<GameChatEvent>{EventNames::Chat, Keeping::Passing};

struct GameStartEvent
{
    void Describe(Archive& archive);

    int seed = 0;
    /// Seconds. Nothing acts on it.
    int turnTimeLimit = 0;
};
template <>
inline constexpr EventKind EventOf<GameStartEvent>{EventNames::GameStarted, Keeping::Kept};

struct PlayerConfigEvent
{
    void Describe(Archive& archive);

    /// 0 to 3 the hunters, 4 Morvane.
    int idx = 0;
    Core::PlayerConfig playerConfig;
};
template <>
inline constexpr EventKind EventOf<PlayerConfigEvent>{EventNames::PlayerConfigSync, Keeping::Kept};

/// The optional rules travel as they are.
template <>
inline constexpr EventKind EventOf<Core::AdvancedRules>{EventNames::GameConfigSync, Keeping::Kept};
}
