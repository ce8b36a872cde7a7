#pragma once

#include <string>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::LiveOps
{
struct LiveOpsSettings
{
    /// The player's setting for the game's server, which the relay shares; the online services are at the same host
    /// and port, over HTTP(S).
    static std::string ServerAddress(const App::IPlayerPrefs& prefs);

    /// The title that the build environment's sign-ins name: one for development builds, one for staging, and one
    /// that the public builds share.
    static std::string TitleId();
};
}
