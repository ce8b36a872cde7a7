/*
 * Both overloads read one numeric property, from a lobby entry or the joined room: missing or 0
 * means not begun, any other number means begun.
 */
#include "online/core/relay_extensions.h"

#include "online/core/networking_settings.h"
#include "online/core/relay_client.h"
#include "protocol/relay/relay_properties.h"
#include "protocol/room/room_names.h"

namespace Crovask::Online
{
bool RelayExtensions::IsStarted(const Protocol::Relay::RoomSummary& room)
{
    return Protocol::Relay::FindProperty(room.ListedProperties, Protocol::Room::RoomProperties::Started).value_or(0) !=
           0;
}

bool RelayExtensions::IsStarted(const RelayClient& client)
{
    return client.RoomProperty(Protocol::Room::RoomProperties::Started).value_or(0) != 0;
}
}
