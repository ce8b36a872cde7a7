/*
 * Holds the one current set of network constants: defaults from first use, until `Set` replaces
 * them whole.
 */
#include "online/core/networking_settings.h"

#include <utility>

namespace Crovask::Online
{
namespace
{
NetworkingSettings& Current()
{
    static NetworkingSettings settings;
    return settings;
}
}

const NetworkingSettings& NetworkingSettings::Inst()
{
    return Current();
}

void NetworkingSettings::Set(NetworkingSettings settings)
{
    Current() = std::move(settings);
}
}
