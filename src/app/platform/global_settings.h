#pragma once

#include "app/platform/application.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Crovask
{
class Archive;
}

namespace Crovask::App
{
class IPlayerPrefs;

/// One value for each backend. Beta builds share Production's.
struct PerEnvironment
{
    void Describe(Archive& archive);
    const std::string& Current() const;

    std::string Development;
    std::string Staging;
    std::string Production;
};

/// The addresses, keys and links of whoever publishes the game, from assets/settings.json. All are empty by default:
/// a service without its address and key is switched off, and a button without its link is not shown.
struct PublisherSettings
{
    /// A missing file means the defaults; a faulty one is a `DataError`.
    static PublisherSettings Load(const std::filesystem::path& assetFolder);

    void Describe(Archive& archive);

    std::string CrashReportAddress;
    std::string CrashReportKey;
    std::string CrashNotifierLink;
    std::string AnalyticsAddress;
    PerEnvironment AnalyticsKeys;
    PerEnvironment BackendTitleIds;
    std::string SupportEmail;
    std::string WebsiteLink;
    std::string PrivacyPolicyLink;
    std::vector<std::string> DeveloperUserIds;
    std::uint32_t SteamAppID = 0;
    std::string PivotalID;
};

/// The process-wide settings record, which the composition root fills.
struct ZelvoTechGlobalSettings
{
    static ZelvoTechGlobalSettings& Inst();
    static void Set(ZelvoTechGlobalSettings settings) { Inst() = std::move(settings); }

    static bool EnableSteam() { return PlatformInfo().IsStandalone(); }
    static bool EnableGooglePlayServices() { return PlatformInfo().IsAndroid(); }
    static bool EnableGameCenterServices() { return PlatformInfo().IsIOS(); }

    bool FastModeEnabled() const;
    bool FastModeInEffect() const { return FastModeSupported && FastModeEnabled(); }

    PublisherSettings Publisher;
    IPlayerPrefs* PlayerPrefs = nullptr;
    bool EnableMusic = true;
    bool EnableSFX = true;
    bool FastModeSupported = false;
    float FastModeTimeScale = 2.0f;
    std::string SaveFileExtension = ".json";
    std::string AnalyticsTitleScreenName = "Uninitialized TitleScreenName";
};

namespace ZelvoTechGlobalPrefsKeys
{
inline constexpr const char* UserLogin = "UserLogin";
inline constexpr const char* UserEmail = "UserEmail";
inline constexpr const char* UserId = "UserID";
inline constexpr const char* UserValidated = "UserValidated";
inline constexpr const char* EnableFastMode = "enable_fast_mode";
}
}
