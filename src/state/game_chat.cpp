/*
 * Names the fields of chat items to an Archive; a derived kind describes Sender first, then its
 * own payload.
 */
#include "state/game_chat.h"

namespace Crovask::Core::GameActions
{
void IGameChat::Describe(Archive& archive)
{
    archive.Member("Sender", Sender);
}

void NetChat::Describe(Archive& archive)
{
    IGameChat::Describe(archive);
    archive.Member("Message", Message);
}

void RejectedSpeedyTelegraphActionNotification::Describe(Archive& archive)
{
    IGameChat::Describe(archive);
    archive.Member("Action", Action);
}
}
