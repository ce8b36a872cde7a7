#include "liveops/client/guest_name.h"

#include "app/platform/application.h"
#include "app/platform/global_settings.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "liveops/client/live_ops_credentials.h"
#include "protocol/backend/display_names.h"
#include "runtime/enum.h"

#include <QRandomGenerator>
#include <fmt/format.h>

namespace Crovask::LiveOps
{
std::string GuestName(const App::IPlayerPrefs* prefs, const App::IPlatformService* platform, App::IStorage* storage)
{
    // The relay holds the name that others are shown to the rule of display names: the first that keeps it.
    const auto usable = [](const std::string& name) {
        return Protocol::Backend::DisplayNames::Check(name) == Protocol::Backend::DisplayNames::Fault::None;
    };
    if (std::string name = prefs ? prefs->GetString(App::ZelvoTechGlobalPrefsKeys::UserLogin) : ""; usable(name))
        return name;
    if (platform && platform->IsAuthenticated())
        if (std::string name = platform->GetUserId().value_or(""); usable(name))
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
