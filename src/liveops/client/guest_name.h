#pragma once

#include <string>

namespace Crovask::App
{
class IPlatformService;
class IPlayerPrefs;
class IStorage;
}

namespace Crovask::LiveOps
{
/// The name by which the others in a room know a player who has no account: the platform's user name, kept in the
/// preferences, or its user id, or else one drawn from this install (`LiveOpsUtils::DrawnName`). The profile shows the
/// same name, so that a guest knows who he is there. A new install, as after logging out, draws a new one.
std::string GuestName(const App::IPlayerPrefs* prefs, const App::IPlatformService* platform, App::IStorage* storage);
}
