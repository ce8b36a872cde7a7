#pragma once

#include <string>

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::FrontEnd::LiveOps
{
struct LiveOpsSettings
{
    /// The player's setting for the game's server; the online services are at the same host and port, over HTTP(S).
    static constexpr const char* ServerAddressPrefsKey = "OnlineServerAddress";
    /// The server on this machine, on its own port.
    static constexpr const char* DefaultServerAddress = "ws://127.0.0.1:7480";

    static std::string ServerAddress(const App::IPlayerPrefs& prefs);

    /// The title that the build environment's sign-ins name: one for development builds, one for staging, and one
    /// that the public builds share.
    static std::string TitleId();
};
}
