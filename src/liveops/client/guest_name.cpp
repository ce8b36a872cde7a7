#include "liveops/client/guest_name.h"

#include "app/platform/application.h"
#include "app/platform/global_settings.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "liveops/client/live_ops_credentials.h"
#include "runtime/enum.h"

#include <QRandomGenerator>
#include <fmt/format.h>

namespace Crovask::FrontEnd::LiveOps
{
std::string GuestName(const App::IPlayerPrefs* prefs, const App::IPlatformService* platform, App::IStorage* storage)
{
    std::string name = prefs ? prefs->GetString(App::ZelvoTechGlobalPrefsKeys::UserLogin) : "";
    if (name.empty() && platform && platform->IsAuthenticated())
        name = platform->GetUserId().value_or("");
    if (!name.empty())
        return name;

    const std::string_view platformName = EnumName(App::Application::Current().Platform);
    // Drawn from the install, never from an account, which is one server's: the others know him again by it after a
    // restart and on another server. Only a game without a data folder has no install to draw it from.
    std::string installation = platform ? platform->GetUserId().value_or("") : "";
    if (installation.empty() && storage)
        installation = LiveOpsGUID(*storage).GetGUID();
    if (installation.empty())
        return fmt::format("{}{:04X}", platformName, QRandomGenerator::global()->bounded(65535));
    return LiveOpsUtils::DrawnName(platformName, installation);
}
}
