/*
 * Picks the server address from the player's preferences, or else the default, and the sign-in
 * title from the build environment.
 */
#include "liveops/client/live_ops_settings.h"

#include "app/platform/build_version.h"
#include "app/storage/player_prefs.h"
#include "online/core/networking_settings.h"

namespace Crovask::LiveOps
{
std::string LiveOpsSettings::ServerAddress(const App::IPlayerPrefs& prefs)
{
    return prefs.GetString(Online::OnlineServerAddressKey, Online::DefaultOnlineServerAddress);
}

std::string LiveOpsSettings::TitleId()
{
    using enum App::BuildVersion::Environment;
    switch (App::BuildVersion::GetEnvironment())
    {
    case Development: return "crovask-development";
    case Staging: return "crovask-staging";
    // Beta leaves the switch together with Production, so both get "crovask" below.
    case Beta:
    case Production: break;
    }
    return "crovask";
}
}
