/*
 * Runs the localisation service on a small asset folder written for each test, and reads the build
 * version from manifests written the same way. A test sets the system language or a stored
 * preference first, then launches the service, which loads its texts through the asset bundles.
 * Preferences outlive a launch, so launching twice in one test acts as a restart.
 */
#include "app/platform/build_version.h"
#include "runtime/files.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"

#include <QLocale>
#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using namespace App;
using enum ZVSystemLanguage;

class Localisation : public testing::Test
{
protected:
    Localisation()
    {
        // In the raw string the JSON holds an escaped backslash and an n, so the parsed text has
        // those two characters. The service turns them into the line break the test expects.
        WriteFileSafely(assetFolder.Path() / "locale/en/a.json", R"({"wins": "{player} wins\\nagain"})");
        WriteFileSafely(assetFolder.Path() / "locale/en/b.json", R"({"ok": "OK"})");
        WriteFileSafely(assetFolder.Path() / "locale/zhtw/a.json", R"({"ok": "好"})");
        // The JSON breaks off, so French has a folder but cannot load, while German has no folder
        // at all.
        WriteFileSafely(assetFolder.Path() / "locale/fr/a.json", R"({"ok": )");
    }

    CvkLocalisationService& Launch(CvkLocalisationService::Config config = {})
    {
        assets.Initialize();
        // Replacing the service destroys the one before it, so references from an earlier launch
        // end here.
        texts.emplace(std::move(config), runner, assets, prefs).Initialize();
        // The limit lets a service that never becomes ready come back too, so IsReady() can still
        // be asked.
        scheduler.RunUntil([&] { return texts->IsReady(); }, 10);
        return *texts;
    }

    Scheduler scheduler;
    TestApplication application;
    TempFolder assetFolder;
    DefaultPlayerPrefs prefs{application.Facts.PersistentDataPath};
    CoroutineRunner runner;
    AssetBundleService assets{runner, assetFolder.Path(), {"locale"}, {"extras"}};
    std::optional<CvkLocalisationService> texts;
};

TEST_F(Localisation, FillsInValuesInOrderAndMarksWhatIsMissing)
{
    Launch({.EnableLocalisationStringTestBrackets = true});
    // Replacements run in the order given: {player} becomes {n}, and then {n} becomes 3. The other
    // way round, {n} would be left in the text.
    EXPECT_EQ(texts->GetText("wins", {{"{player}", "{n}"}, {"{n}", 3}}), "[3 wins\nagain]");
    EXPECT_EQ(texts->GetText("ok"), "[OK]");
    EXPECT_EQ(texts->GetText("nothing"), "*nothing*");
}

TEST_F(Localisation, StartsInTheNearestSupportedLanguage)
{
    application.Facts.SystemLanguage = ToZvSystemLanguage(QLocale("zh_CN"));
    EXPECT_EQ(Launch({.Languages = {English, Chinese}}).GetText("ok"), "好");
    EXPECT_EQ(ToZvSystemLanguage(QLocale("hu_HU")), Hungarian);
}

TEST_F(Localisation, ALanguageThatDoesNotLoadIsNeitherKeptNorStored)
{
    for (const int stored : {ToNumber(French), ToNumber(German), ToNumber(Unknown), 999})
    {
        prefs.SetInt("current_language", stored);
        EXPECT_EQ(Launch().GetText("ok"), "OK");
        EXPECT_EQ(prefs.GetInt("current_language"), ToNumber(English));
    }

    // Capturing starts after the launches above, so their complaints do not count among the errors
    // below.
    const LogCapture log;
    int changes = 0;
    const Subscription listening = texts->LanguageChanged.Subscribe([&] { ++changes; });
    texts->SetLanguage(Chinese);
    // German fails to load, so Chinese stays in use and stored, and the listener hears of one
    // change rather than two.
    texts->SetLanguage(German);
    EXPECT_THAT(log.Errors, testing::ElementsAre("Unable to load language asset for: deLangAsset"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(texts->GetText("ok"), "好");
    EXPECT_EQ(prefs.GetInt("current_language"), ToNumber(Chinese));
}

TEST_F(Localisation, IsNeverReadyWithoutItsBundle)
{
    const LogCapture log;
    // Must come before the launch, which is where the bundles are loaded.
    std::filesystem::remove_all(assetFolder.Path() / "locale");
    EXPECT_FALSE(Launch().IsReady());
    EXPECT_TRUE(log.Contains("Failed to load all asset bundles: " + (assetFolder.Path() / "locale").string()));
}

TEST(BuildVersion, TheManifestChoosesTheEnvironmentOfAReleaseBuild)
{
    using enum BuildVersion::Environment;
    // The branch is matched regardless of case and in mid-name, and "master" outweighs "beta". A
    // build number that is not wholly digits counts as 1, so "12a" does not give 12.
    const std::tuple<std::string, BuildVersion::Environment, int> cases[] = {
        {R"({"scmBranch": "Release/Staging-2", "buildNumber": "12a"})", Staging, 1},
        {R"({"scmBranch": "feature/betatest", "buildNumber": "40"})", Beta, 40},
        {R"({"scmBranch": "beta-master"})", Development, 1},
        {"not a manifest", Production, 1},
    };
    const TestApplication application;
    for (const auto& [manifest, environment, number] : cases)
    {
        const TempFolder assets;
        WriteFileSafely(assets.Path() / "build_manifest.json", manifest);
        application.Facts.AssetFolder = assets.Path();
        EXPECT_EQ(BuildVersion::GetEnvironment(), environment) << manifest;
        EXPECT_EQ(BuildVersion::BuildNumber(), number) << manifest;
    }
    application.Facts.IsDebugBuild = true;
    EXPECT_FALSE(BuildVersion::IsPublic());
}
}
}
