/*
 * Tells which build is running, from two sources: the manifest in the asset folder gives the
 * branch and build number, and the `Application` record gives the version, platform and debug
 * flag. A manifest is read when first needed and then kept for the rest of the run. The
 * environment follows from the debug flag first and the branch name second, and `PerEnvironment`
 * picks its value by it.
 */
#include "app/platform/build_version.h"

#include "app/platform/application.h"
#include "runtime/enum.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <fmt/core.h>

#include <map>

namespace Crovask::App
{
namespace
{
/// A manifest that is missing or malformed is no error: it leaves the defaults.
BuildVersion::Manifest LoadManifest(const std::filesystem::path& assetFolder)
{
    QFile file(assetFolder / "build_manifest.json");
    // A file that can't be opened becomes empty text, which parses to an empty object, so every
    // `read` below keeps its default.
    const QJsonObject found = QJsonDocument::fromJson(file.open(QFile::ReadOnly) ? file.readAll() : "").object();
    const auto read = [&](const char* name, std::string& value) {
        // The current value serves as the fallback. A member that isn't a JSON string counts as
        // missing: a build number written as 42 without quotes leaves "1".
        value = found[QLatin1String(name)].toString(QString::fromStdString(value)).toStdString();
    };

    BuildVersion::Manifest manifest{.qtVersion = qVersion()};
    read("scmCommitId", manifest.scmCommitId);
    read("scmBranch", manifest.scmBranch);
    read("buildNumber", manifest.buildNumber);
    read("buildStartTime", manifest.buildStartTime);
    read("projectId", manifest.projectId);
    read("bundleId", manifest.bundleId);
    read("qtVersion", manifest.qtVersion);
    read("xcodeVersion", manifest.xcodeVersion);
    read("cloudBuildTargetName", manifest.cloudBuildTargetName);
    return manifest;
}

std::string TitleCased(const std::string& text)
{
    QString cased = QString::fromStdString(text);
    for (qsizetype index = 0; index < cased.size(); ++index)
    {
        // Any character that isn't a letter starts a new word, so "feature/new-menu" becomes
        // "Feature/New-Menu" and "v2beta" becomes "V2Beta".
        if (index == 0 || !cased[index - 1].isLetter())
            cased[index] = cased[index].toUpper();
    }
    return cased.toStdString();
}
}

const BuildVersion::Manifest& BuildVersion::Data()
{
    // Keyed by folder, so a changed `AssetFolder` gets its own manifest. Map entries don't move,
    // which keeps references handed out earlier valid when another is added.
    static std::map<std::filesystem::path, Manifest> loaded;
    const std::filesystem::path& folder = Application::Current().AssetFolder;
    if (!loaded.contains(folder))
        loaded.emplace(folder, LoadManifest(folder));
    return loaded.at(folder);
}

const std::string& BuildVersion::Version()
{
    return Application::Current().Version;
}

int BuildVersion::BuildNumber()
{
    bool parsed = false;
    const int number = QString::fromStdString(Data().buildNumber).toInt(&parsed);
    // Text that isn't a whole number, such as "57a" or "", counts as build 1.
    return parsed ? number : 1;
}

std::string BuildVersion::Platform()
{
    switch (const RuntimePlatform platform = Application::Current().Platform)
    {
    case RuntimePlatform::MacOS: return "macOS";
    case RuntimePlatform::IPhone: return "iOS";
    case RuntimePlatform::Switch: return "Nintendo Switch™";
    default: return std::string(EnumName(platform));
    }
}

// With every piece on, branch "beta", version 1.4 and build 57 on a Mac give "In Development ::
// Beta :: v1.4 build 57 :: macOS :: Early Access". `CapitaliseBranch` has no effect without
// `IncludeBranch`.
std::string BuildVersion::VersionLine(const Slug& slug)
{
    std::string line = slug.IncludeDevelopmentStatus ? "In Development :: " : "";
    if (slug.IncludeBranch)
        line += fmt::format("{0} :: ", slug.CapitaliseBranch ? TitleCased(Branch()) : Branch());
    line += fmt::format("v{} build {}", Version(), BuildNumber());
    if (slug.IncludePlatform)
        line += " :: " + Platform();
    if (slug.EarlyAccess)
        line += " :: Early Access";
    return line;
}

BuildVersion::Environment BuildVersion::GetEnvironment()
{
    return Application::Current().IsDebugBuild ? Environment::Development : GetEnvironmentFromBranch(Branch());
}

BuildVersion::Environment BuildVersion::GetEnvironmentFromBranch(const std::string& branch)
{
    const QString name = QString::fromStdString(branch).toLower();
    // The first match wins, so "staging-beta" is Staging. Names that match nothing, including the
    // default "local", are Production.
    return name.contains("master")    ? Environment::Development
           : name.contains("staging") ? Environment::Staging
           : name.contains("beta")    ? Environment::Beta
                                      : Environment::Production;
}
}
