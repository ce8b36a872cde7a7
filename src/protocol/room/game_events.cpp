/*
 * Gives each record of the room its type name and member names for the Archive. Peers read these
 * strings, so they must stay when a C++ name changes.
 */
#include "protocol/room/game_events.h"

#include "state/game_action.h"

namespace Crovask::Protocol::Room
{
void GameEvent::Describe(Archive& archive)
{
    archive.Type("Crovask.Online.GameEvent");
    archive.Member("eventData", eventData);
    archive.Member("senderId", senderId);
}

void GameChatEvent::Describe(Archive& archive)
{
    archive.Type("Crovask.Online.GameChatEvent");
    archive.Member("eventData", eventData);
    archive.Member("senderId", senderId);
}

void GameStartEvent::Describe(Archive& archive)
{
    archive.Type("Crovask.Online.GameStartEvent");
    archive.Member("seed", seed);
    archive.Member("turnTimeLimit", turnTimeLimit);
}

// Takes idx as it comes; RoomAuthority::JudgeSeat checks its range.
void PlayerConfigEvent::Describe(Archive& archive)
{
    archive.Type("Crovask.Online.PlayerConfigEvent");
    archive.Member("idx", idx);
    archive.Member("playerConfig", playerConfig);
}
}
