#include "online/core/relay_extensions.h"

#include "online/core/networking_settings.h"
#include "online/core/relay_client.h"
#include "protocol/relay/relay_properties.h"

namespace Crovask::Online
{
bool RelayExtensions::IsStarted(const Protocol::Relay::RoomSummary& room)
{
    return Protocol::Relay::FindProperty(room.ListedProperties, NetworkingSettings::NetRoomPropertyKeyStarted)
               .value_or(0) != 0;
}

bool RelayExtensions::IsStarted(const RelayClient& client)
{
    return client.RoomProperty(NetworkingSettings::NetRoomPropertyKeyStarted).value_or(0) != 0;
}
}
