#include "online/core/relay_extensions.h"

#include "online/core/networking_settings.h"
#include "online/core/relay_client.h"

#include <algorithm>

namespace Crovask::Online
{
bool RelayExtensions::IsStarted(const Protocol::Relay::RoomSummary& room)
{
    const auto found = std::ranges::find(room.ListedProperties, NetworkingSettings::NetRoomPropertyKeyStarted,
                                         &Protocol::Relay::Properties::value_type::first);
    return found != room.ListedProperties.end() && found->second != 0;
}

bool RelayExtensions::IsStarted(const RelayClient& client)
{
    return client.RoomProperty(NetworkingSettings::NetRoomPropertyKeyStarted).value_or(0) != 0;
}
}
