/*
 * Reads the publisher's settings from JSON and picks the value that suits the running build. The
 * `Describe` methods tie each member to its name in the file, and `ReadJson` fills the record from
 * it. One shared `ZelvoTechGlobalSettings` holds the result together with the player's
 * preferences.
 */
#include "app/platform/global_settings.h"

#include "app/platform/build_version.h"
#include "app/storage/player_prefs.h"
#include "runtime/files.h"
#include "runtime/json_text.h"

namespace Crovask::App
{
void PerEnvironment::Describe(Archive& archive)
{
    archive.Member("Development", Development);
    archive.Member("Staging", Staging);
    archive.Member("Production", Production);
}

const std::string& PerEnvironment::Current() const
{
    // Staging is what remains after the public and development builds. A release build from branch
    // "beta" gets Production here.
    return BuildVersion::IsPublic() ? Production : BuildVersion::IsDevelopment() ? Development : Staging;
}

PublisherSettings PublisherSettings::Load(const std::filesystem::path& assetFolder)
{
    const std::filesystem::path file = assetFolder / "settings.json";
    if (!std::filesystem::exists(file))
        return {};
    return ReadJson<PublisherSettings>(ReadFile(file), {Dialect::Content, file.string()});
}

void PublisherSettings::Describe(Archive& archive)
{
    archive.Member("CrashReportAddress", CrashReportAddress);
    archive.Member("CrashReportKey", CrashReportKey);
    archive.Member("CrashNotifierLink", CrashNotifierLink);
    archive.Member("AnalyticsAddress", AnalyticsAddress);
    archive.Member("AnalyticsKeys", AnalyticsKeys);
    archive.Member("BackendTitleIds", BackendTitleIds);
    archive.Member("SupportEmail", SupportEmail);
    archive.Member("WebsiteLink", WebsiteLink);
    archive.Member("PrivacyPolicyLink", PrivacyPolicyLink);
    archive.Member("DeveloperUserIds", DeveloperUserIds);
    archive.Member("SteamAppID", SteamAppID);
    archive.Member("PivotalID", PivotalID);
}

ZelvoTechGlobalSettings& ZelvoTechGlobalSettings::Inst()
{
    // `Set` assigns into this same object, so references taken earlier stay valid and see the new
    // values.
    static ZelvoTechGlobalSettings shared;
    return shared;
}

bool ZelvoTechGlobalSettings::FastModeEnabled() const
{
    // The pointer is null until somebody fills the record; until then the answer is false.
    return PlayerPrefs && PlayerPrefs->GetBool(ZelvoTechGlobalPrefsKeys::EnableFastMode, false);
}
}
