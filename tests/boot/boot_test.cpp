#include "app/analytics/rest_analytics.h"
#include "app/platform/global_settings.h"
#include "app/reporting/rest_issue_reporter.h"
#include "app/services/application_events.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "boot/boot_scene_root.h"
#include "runtime/files.h"
#include "runtime/scope_exit.h"
#include "support/app/test_application.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"
#include "support/test_folders.h"

#include <QDesktopServices>
#include <QUrlQuery>

namespace Crovask::BootScene
{
namespace
{
using namespace App;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Panel = BootSceneRoot::Panel;

/// A release build on Linux, with a copy of the assets to damage.
class Boot : public testing::Test
{
protected:
    Boot()
    {
        application.AssetFolder = folder.Path() / "assets";
        std::filesystem::copy(Tests::AssetFolder(), application.AssetFolder, std::filesystem::copy_options::recursive);
    }

    BootSceneRoot& Launch()
    {
        screen.emplace();
        return static_cast<BootSceneRoot&>(screen->Load("BootScene"));
    }

    bool IsLoaded(const char* scene) const { return screen->Stage().Scenes().Find(scene) != nullptr; }

    template <typename T>
    bool IsBound() const
    {
        return screen->Services().Find<T>() != nullptr;
    }

    Tests::TempFolder folder;
    Tests::TestApplication run;
    Application& application = run.Facts;
    std::optional<Tests::Screen> screen;
    int initialised = 0;
    Subscription hearing = ApplicationEvents::Initialised.Subscribe([this] { ++initialised; });
};

TEST_F(Boot, ShowsTheSplashForItsFullTimeAndThenTheMainMenu)
{
    BootSceneRoot& boot = Launch();
    Log::Warning("A warning does not stop it");
    screen->Advance(6.4);
    EXPECT_EQ(boot.panel(), Panel::Logos);
    EXPECT_EQ(initialised, 0);
    screen->Screenshot("boot_splash");

    screen->Advance(0.45);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(screen->Shows("Loading"));
    screen->Screenshot("boot_loading");

    screen->RunUntil([&] { return !IsLoaded("LoadingScene"); });
    EXPECT_TRUE(IsLoaded("MainMenuScene"));
    EXPECT_EQ(boot.panel(), Panel::Nothing);
    for (const QSize size : {QSize(1280, 720), QSize(1280, 960), QSize(2520, 1080)})
    {
        screen->Resize(size);
        EXPECT_THAT(screen->ClippedTexts(), IsEmpty());
        screen->Screenshot(QString("boot_title_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(Boot, AFirstGameCanBeStartedLeftAndResumedAfterARestart)
{
    const auto press = [this](std::initializer_list<const char*> controls) {
        for (const char* control : controls)
        {
            screen->Click(control);
            screen->Advance(0.5);
        }
    };
    const auto reach = [this](const char* scene) {
        screen->RunUntil([&] { return IsLoaded(scene) && !IsLoaded("LoadingScene"); });
    };

    Launch();
    reach("MainMenuScene");
    press({"Take a Side", "Play as the Hunters", "Begin the Hunt"});
    reach("GameScene");
    screen->Advance(8);
    press({"Pass", "Yes"});
    screen->Advance(2);
    screen->Press(Qt::Key_P);
    screen->Advance(0.5);
    screen->Screenshot("menu_pause");
    press({"Quit game", "quitGame"});
    reach("MainMenuScene");

    Launch();
    reach("MainMenuScene");
    press({"Play", "Local Game", "save0"});
    screen->Screenshot("menu_resume");
    EXPECT_FALSE(screen->Find("picture").property("source").toUrl().isEmpty());
    press({"Resume"});
    reach("GameScene");
}

TEST_F(Boot, MissingAssetsEndInAnApologyWhoseMailGivesTheReasons)
{
    std::filesystem::remove_all(application.AssetFolder);
    Tests::LogCapture log;
    BootSceneRoot& boot = Launch();
    screen->Advance(0.2);
    Log::Error("Second: trouble & more");
    screen->Advance(8);
    EXPECT_EQ(boot.panel(), Panel::Exception);
    EXPECT_TRUE(screen->Shows("We apologise."));
    EXPECT_FALSE(screen->Shows("asset"));
    EXPECT_EQ(initialised, 0);
    screen->Screenshot("boot_error");

    QQuickItem& mailer = screen->Show("Item { property url link; function open(address: url) { link = address } }");
    QDesktopServices::setUrlHandler("mailto", &mailer, "open");
    const ScopeExit unhook([] { QDesktopServices::unsetUrlHandler("mailto"); });
    screen->Click("Report Error");
    const QUrlQuery mail(mailer.property("link").toUrl());
    EXPECT_EQ(mail.queryItemValue("subject", QUrl::FullyDecoded), "Crovask Boot Error");
    EXPECT_THAT(mail.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
                AllOf(StartsWith("Build 1 on "), HasSubstr("Failed to load all asset bundles"),
                      HasSubstr("\n\nSecond\ntrouble & more\n")));

    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return})
        screen->Press(key);
    EXPECT_TRUE(screen->Stage().IsQuitting());
}

TEST_F(Boot, ADeveloperSeesWhichFileIsBroken)
{
    application.IsDebugBuild = true;
    for (const char* file : {"locale/en/boot.json", "rules/map.json", "settings.json"})
    {
        WriteFileSafely(application.AssetFolder / file, "{ broken");
        Tests::LogCapture log;
        Launch();
        screen->Advance(8);
        EXPECT_TRUE(screen->Shows(std::filesystem::path(file).filename().c_str())) << file;
        EXPECT_FALSE(IsLoaded("MainMenuScene"));
        EXPECT_THAT(screen->ClippedTexts(), IsEmpty());
        screen->Screenshot("boot_error_development");
        std::filesystem::remove(application.AssetFolder / file);
    }
}

TEST_F(Boot, NothingIsSentAnywhereUntilAPublisherSaysWhere)
{
    Launch();
    EXPECT_TRUE(IsBound<NullIssueReporter>() && IsBound<NullAnalytics>());

    WriteFileSafely(application.AssetFolder / "settings.json", R"({
        "CrashReportAddress": "http://127.0.0.1:9", "CrashReportKey": "key",
        "AnalyticsAddress": "http://127.0.0.1:9", "AnalyticsKeys": {"Production": "key"}})");
    Launch();
    EXPECT_TRUE(IsBound<BugsnagRESTIssueReporter>() && IsBound<AmplitudeRESTAnalytics>());

    application.IsDebugBuild = true;
    Launch();
    EXPECT_TRUE(IsBound<NullAnalytics>());

    application.Platform = RuntimePlatform::PS4;
    Launch();
    EXPECT_TRUE(IsBound<NullIssueReporter>());
}

TEST_F(Boot, ARestrictedAccountGetsTheChatFilterAndPreferencesOutliveTheRun)
{
    struct Restricted : IPlatformService
    {
        bool IsCommunicationRestricted() const override { return true; }
    };
    Launch();
    screen->Services().Make<Restricted, IPlatformService>();
    screen->Advance(7);
    screen->Services().Get<IPlayerPrefs>().SetInt("never saved by hand", 4);

    Launch();
    EXPECT_TRUE(screen->Services().Get<IPlayerPrefs>().GetBool("chat_filter", false));
    EXPECT_EQ(screen->Services().Get<IPlayerPrefs>().GetInt("never saved by hand"), 4);
}
}
}
