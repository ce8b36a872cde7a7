#pragma once

#include <string>

namespace Crovask::App
{
/// What this build is. A release pipeline says so in assets/build_manifest.json; without that file a release build is
/// Production, build 1.
class BuildVersion
{
public:
    enum class Environment
    {
        Development,
        Staging,
        Production,
        Beta
    };

    struct Manifest
    {
        std::string scmCommitId = "-1";
        std::string scmBranch = "local";
        std::string buildNumber = "1";
        std::string buildStartTime = "-";
        std::string projectId = "Crovask";
        std::string bundleId = "crovask";
        std::string qtVersion;
        std::string xcodeVersion;
        std::string cloudBuildTargetName = "local";
    };

    /// Which pieces the version line has besides the version and the build number.
    struct Slug
    {
        bool IncludeDevelopmentStatus = false;
        bool IncludeBranch = false;
        bool CapitaliseBranch = false;
        bool IncludePlatform = false;
        bool EarlyAccess = false;
    };

    static const Manifest& Data();
    static const std::string& Version();
    static int BuildNumber();
    static std::string BuildNumberString() { return std::to_string(BuildNumber()); }
    static const std::string& Branch() { return Data().scmBranch; }
    static std::string Platform();
    static std::string VersionLine(const Slug& slug);

    static Environment GetEnvironment();
    static Environment GetEnvironmentFromBranch(const std::string& branch);
    static bool IsProduction() { return GetEnvironment() == Environment::Production; }
    static bool IsBeta() { return GetEnvironment() == Environment::Beta; }
    static bool IsPublic() { return IsProduction() || IsBeta(); }
    static bool IsDevelopment() { return GetEnvironment() == Environment::Development; }
};
}
