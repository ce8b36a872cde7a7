/*
 * Boots the game from a private copy of its assets and checks what the player sees, which services
 * are bound and what is stored or sent. A test either loads the whole boot scene and moves time
 * forward by hand, or runs the installer alone and looks at the bindings. Platform, build kind and
 * folders come from the application facts that the fixture holds, so they have to be set before a
 * launch. Launching again within a test replaces the screen but keeps the folders, and so stands
 * for a restart of the game.
 */
#include "app/fake_platform.h"
#include "app/loopback_server.h"
#include "app/platform/global_settings.h"
#include "app/services/application_events.h"
#include "app/services/bundle_folder.h"
#include "app/social/achievement_provider.h"
#include "app/social/leaderboard_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "boot/boot_scene_root.h"
#include "boot/crovask_installer.h"
#include "content/game_content.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "liveops/backend/backend_client.h"
#include "online/core/networking_settings.h"
#include "runtime/enum.h"
#include "runtime/files.h"
#include "runtime/scope_exit.h"
#include "support/app/test_application.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/screen/screen.h"
#include "support/test_folders.h"
#include "ui_toolkit/audio/audio_service.h"
#include "ui_toolkit/input/custom_touch_input_source.h"

#include <QDesktopServices>
#include <QQuickWindow>
#include <QUrlQuery>

#include <unistd.h>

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

    // Destroys the previous screen with its services before building the next, so a reference
    // taken from an earlier launch must not be used after this.
    BootSceneRoot& Launch()
    {
        screen.emplace();
        return static_cast<BootSceneRoot&>(screen->Load("BootScene"));
    }

    /// Only the services, with a port's crash and analytics libraries on offer.
    void Install(const QStringList& arguments)
    {
        screen.emplace();
        // The clients are offered before the installer runs, so that they are there when it
        // chooses what to bind.
        screen->Services().Make<Tests::FakeCrashClient, ICrashClient>();
        screen->Services().Make<Tests::FakeAnalyticsClient, IAnalyticsClient>();
        CrovaskInstaller(screen->Services(), arguments).InstallBindings();
    }

    // The bundle folder depends on the current platform, so the old path is taken before the
    // platform changes and the new one after. The screen goes first, so that no running game has
    // its bundles moved away.
    void MoveBundlesFor(RuntimePlatform platform)
    {
        screen.reset();
        const std::filesystem::path from = BundleFolder(application.AssetFolder);
        application.Platform = platform;
        const std::filesystem::path to = BundleFolder(application.AssetFolder);
        std::filesystem::create_directories(to);
        for (const std::string& bundle : CrovaskInstaller::GetGameBundles())
            std::filesystem::rename(from / bundle, to / bundle);
    }

    bool IsLoaded(const char* scene) const { return screen->Stage().Scenes().Find(scene) != nullptr; }

    // Find gives null for a service that is not bound, so a test can also ask for the absence of
    // one.
    template <typename T>
    bool IsBound() const
    {
        return screen->Services().Find<T>() != nullptr;
    }

    // Members are destroyed in reverse order, so the screen and its services go before the
    // application facts and the folder that they work with.
    Tests::TempFolder folder;
    Tests::TestApplication run;
    Application& application = run.Facts;
    std::optional<Tests::Screen> screen;
    int initialised = 0;
    // Counts across every launch of a test, since the subscription belongs to the fixture and not
    // to a screen.
    Subscription hearing = ApplicationEvents::Initialised.Subscribe([this] { ++initialised; });
};

TEST_F(Boot, ShowsTheSplashForItsFullTimeAndThenTheMainMenu)
{
    BootSceneRoot& boot = Launch();
    Log::Warning("A warning does not stop it");
    // The end of the splash is bracketed: at 6.4 seconds the logos must still stand, and at 6.85
    // the boot must have finished.
    screen->Advance(6.4);
    EXPECT_EQ(boot.panel(), Panel::Logos);
    EXPECT_EQ(initialised, 0);
    screen->Screenshot("boot_splash");

    screen->Advance(0.45);
    EXPECT_EQ(initialised, 1);
    EXPECT_TRUE(screen->Shows("Loading"));
    screen->Screenshot("boot_loading");

    // As the curtain rises on the welcome, only the curtain itself may be seen through it.
    int risingFrames = 0;
    screen->Resize(QSize(1600, 900));
    screen->RunUntil([&] {
        if (!IsLoaded("LoadingScene"))
            return true;
        // A frame counts only when the menu is already up and the curtain has begun to fade. While
        // the curtain is still closed, "Loading" may be shown.
        const bool rises = screen->Shows("Take a Side") && screen->Find("curtain").opacity() < 0.99;
        // The increment is reached only on rising frames, and the picture is taken on the first of
        // them.
        if (rises && risingFrames++ == 0)
            screen->Screenshot("boot_curtain_rises");
        if (rises)
            EXPECT_FALSE(screen->Shows("Loading")) << "frame " << risingFrames;
        return false;
    });
    // Without at least one rising frame the check inside the loop would never have run, and the
    // test would pass without having looked.
    EXPECT_GT(risingFrames, 0);
    EXPECT_TRUE(IsLoaded("MainMenuScene"));
    EXPECT_EQ(boot.panel(), Panel::Nothing);
    // The sizes cover 16:9, 4:3 and 21:9, as a text that fits one shape may be cut off in another.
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
            // Each control may appear only as a result of the click before it, so time moves on
            // between clicks.
            screen->Click(control);
            screen->Advance(0.5);
        }
    };
    const auto reach = [this](const char* scene) {
        // A scene can be loaded while the loading scene is still there, so both are checked before
        // anything is clicked.
        screen->RunUntil([&] { return IsLoaded(scene) && !IsLoaded("LoadingScene"); });
    };

    Launch();
    reach("MainMenuScene");
    press({"Take a Side", "Play as the Hunters", "Begin the Hunt"});
    reach("GameScene");
    screen->Advance(8);
    // A first pass in a new installation is explained by the guide before it is confirmed.
    press({"Pass", "Go On", "Yes"});
    screen->Advance(2);
    screen->Press(Qt::Key_P);
    screen->Advance(0.5);
    screen->Screenshot("menu_pause");
    press({"Leave to the title", "quitGame"});
    reach("MainMenuScene");

    // Nothing is carried over in memory from here: the save must be found in the data folder that
    // the first launch wrote to.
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
    // Logged while the boot is under way, so the mail must carry more than the first failure. The
    // ampersand would cut the body short if it were not encoded in the link.
    Log::Error("Second: trouble & more");
    screen->Advance(8);
    EXPECT_EQ(boot.panel(), Panel::Exception);
    EXPECT_TRUE(screen->Shows("We apologise."));
    // In a release build the screen only apologises, and the reason is left to the mail.
    EXPECT_FALSE(screen->Shows("asset"));
    EXPECT_EQ(initialised, 0);
    screen->Screenshot("boot_error");

    // Stands in for the mail program: Qt passes the link to its open function, which keeps it for
    // the checks below.
    QQuickItem& mailer = screen->Show("Item { property url link; function open(address: url) { link = address } }");
    QDesktopServices::setUrlHandler("mailto", &mailer, "open");
    // The handler is registered for the whole process, while the item goes with the screen, so it
    // must be removed even if the test leaves early.
    const ScopeExit unhook([] { QDesktopServices::unsetUrlHandler("mailto"); });
    screen->Click("Report Error");
    const QUrlQuery mail(mailer.property("link").toUrl());
    EXPECT_EQ(mail.queryItemValue("subject", QUrl::FullyDecoded), "Crovask Boot Error");
    EXPECT_THAT(mail.queryItemValue("body", QUrl::FullyDecoded).toStdString(),
                AllOf(StartsWith("Build 1 on "), HasSubstr("Failed to load all asset bundles"),
                      HasSubstr("\n\nSecond\ntrouble & more\n")));

    // The keyboard alone must also lead out of the error: Right and then Return quit the game.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return})
        screen->Press(key);
    EXPECT_TRUE(screen->Stage().IsQuitting());
}

TEST_F(Boot, ADataFolderThatTakesNothingCostsTheSavesButNotTheGame)
{
    namespace fs = std::filesystem;
    const fs::path data = application.PersistentDataPath;
    // Goes from launch to a started game on a data folder that cannot be written, and expects the
    // given reason on the screen without a single logged error.
    const auto play = [&](const std::string& reason) {
        const Tests::LogCapture log;
        BootSceneRoot& boot = Launch();
        screen->RunUntil([&] { return IsLoaded("MainMenuScene") && !IsLoaded("LoadingScene"); });
        EXPECT_EQ(boot.panel(), Panel::Nothing) << reason;
        EXPECT_THAT(log.Errors, IsEmpty());
        // Several files may fail to be written, yet exactly one text must name both the folder and
        // the reason.
        const auto said = std::ranges::count_if(screen->Texts(), [&](const std::string& text) {
            return text.starts_with("Nothing can be saved here") && text.find(data.string()) != std::string::npos &&
                   text.find(reason) != std::string::npos;
        });
        EXPECT_EQ(said, 1) << reason;
        // Not on a full disk, where the picture could not be kept either.
        if (reason == "Is a directory")
            screen->Screenshot("boot_unwritable_data");
        screen->Click("Take a Side");
        screen->Advance(0.5);
        screen->Click("Play as the Hunters");
        screen->Advance(0.5);
        screen->Click("Begin the Hunt");
        screen->RunUntil([&] { return IsLoaded("GameScene") && !IsLoaded("LoadingScene"); });
    };

    {
        // Lives until the end of the block, so the disk counts as full for the whole run.
        const Tests::FullDisk full;
        play("File too large");
    }
    // The game is closed before its folder is emptied, so that nothing it writes on the way out
    // lands among what is prepared next.
    screen.reset();
    fs::remove_all(data);
    // A directory that is not empty stands where the file belongs, so the file can neither be
    // opened for writing nor be moved into place.
    fs::create_directories(data / "session.bin" / "in the way");
    fs::create_directories(data / "preferences.json" / "in the way");
    play("Is a directory");

    // Permissions do not bind the superuser.
    if (::geteuid() != 0)
    {
        screen.reset();
        fs::remove_all(data);
        fs::create_directories(data);
        // Without the right to write, the folder can still be entered and listed, but no file can
        // be created in it.
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
        play("Permission denied");
        // The right to write is given back so that the folder can be cleaned up afterwards.
        fs::permissions(data, fs::perms::owner_all);
    }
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
        // Only the last part of the path is looked for: "locale/en/boot.json" must show up as
        // "boot.json".
        EXPECT_TRUE(screen->Shows(std::filesystem::path(file).filename().c_str())) << file;
        EXPECT_FALSE(IsLoaded("MainMenuScene"));
        EXPECT_THAT(screen->ClippedTexts(), IsEmpty());
        screen->Screenshot("boot_error_development");
        // Leaves the next round with only its own broken file.
        std::filesystem::remove(application.AssetFolder / file);
    }
}

TEST_F(Boot, EachPlatformGetsItsOwnServicesAndReachesTheMenu)
{
    MoveBundlesFor(RuntimePlatform::Switch);
    Launch();
    screen->RunUntil([&] { return IsLoaded("MainMenuScene"); });
    EXPECT_TRUE(IsBound<LocalStoragePlayerPrefs>() && IsBound<UI::CustomTouchInputSource>());
    EXPECT_TRUE(IsBound<NullPlatformService>() && IsBound<GameContent>());

    MoveBundlesFor(RuntimePlatform::Android);
    Launch();
    EXPECT_TRUE(IsBound<NullPlatformService>()) << "without a port's library";

    // Launch would load the scene at once, and the platform has to be among the services before
    // that, so the steps are done by hand here.
    screen.emplace();
    screen->Services().Make<Tests::FakePlatform, ISocialPlatform>();
    screen->Load("BootScene");
    screen->RunUntil([&] { return IsLoaded("MainMenuScene"); });
    EXPECT_TRUE(IsBound<GooglePlayGamesLeaderboardService>() && IsBound<GooglePlayGamesAchievementServiceProvider>());
    EXPECT_TRUE(IsBound<DefaultPlayerPrefs>() && IsBound<GameContent>() && !IsBound<UI::CustomTouchInputSource>());
    EXPECT_EQ(screen->Stage().Window().cursor().shape(), Qt::BlankCursor);
    const IPlayerPrefs& prefs = screen->Services().Get<IPlayerPrefs>();
    EXPECT_EQ(prefs.GetString("UserLogin"), "Ada");
    EXPECT_GT(screen->Services().Get<Tests::FakePlatform>().Downloads, 0) << "the sign-in syncs the achievements";
    EXPECT_EQ(screen->Services().Get<FrontEnd::CvkStatisticsService>().GetStatNameFromCardData(
                  "Fangs", FrontEnd::PlayedType::Normal),
              "FangsUsed");
}

TEST_F(Boot, OnlyADesktopTakesNoAudioFromTheCommandLine)
{
    Install({"crovask"});
    EXPECT_TRUE(IsBound<UI::CvkAudioService>());
    Install({"crovask", "/noaudio"});
    EXPECT_TRUE(IsBound<UI::NullAudioService>());
    Install({"crovask", "--noaudio"});
    EXPECT_TRUE(IsBound<UI::NullAudioService>()) << "either form";
    // The same word that silenced the desktop is ignored on Android, and the real audio service is
    // bound.
    application.Platform = RuntimePlatform::Android;
    Install({"crovask", "/noaudio"});
    EXPECT_TRUE(IsBound<UI::CvkAudioService>());
}

// The server named on the command line is the one that the account services and the online games speak to from the
// start, with or without a room to go to, and in the runs after; an address that is none leaves the setting alone.
TEST_F(Boot, TheServerOnTheCommandLineIsTheOneSpokenTo)
{
    // The fallback "none" tells a setting that was never stored from one that was stored wrongly.
    const auto stored = [&] {
        return screen->Services().Get<IPlayerPrefs>().GetString(Online::OnlineServerAddressKey, "none");
    };
    const auto endpoint = [&] { return screen->Services().Get<LiveOps::Backend::BackendClient>().Endpoint(); };

    // The closing slash is dropped before the address is stored.
    Install({"crovask", "--server", "ws://127.0.0.1:7917/"});
    EXPECT_EQ(stored(), "ws://127.0.0.1:7917") << "either form";
    Install({"crovask", "/server", "ws://127.0.0.1:7918/"});
    EXPECT_EQ(stored(), "ws://127.0.0.1:7918");
    EXPECT_EQ(endpoint(), "http://127.0.0.1:7918/api/");

    Install({"crovask"});
    EXPECT_EQ(endpoint(), "http://127.0.0.1:7918/api/") << "the runs after keep it";

    const Tests::LogCapture log;
    // One has no scheme, one has a scheme other than ws, and one has a path after the port. Each
    // must leave the earlier address in place.
    for (const char* refused : {"zz", "http://127.0.0.1:7918", "ws://127.0.0.1:7918/rooms"})
    {
        Install({"crovask", "/server", refused});
        EXPECT_EQ(stored(), "ws://127.0.0.1:7918") << refused;
    }
    EXPECT_TRUE(log.Contains("/server zz is no server's address"));
    // The option comes last with no address after it, which must change nothing either.
    Install({"crovask", "/server"});
    EXPECT_EQ(stored(), "ws://127.0.0.1:7918");
}

TEST_F(Boot, NothingIsSentAnywhereUntilAPublisherSaysWhere)
{
    using enum RuntimePlatform;
    const std::string addresses =
        R"("CrashReportAddress": "http://127.0.0.1:9", "AnalyticsAddress": "http://127.0.0.1:9")";
    const std::string keys = R"("CrashReportKey": "key", "AnalyticsKeys": {"Production": "key"})";
    const std::string both = addresses + "," + keys;
    // Senders spells out the bindings in a fixed order, with "native" before whatever goes through
    // a port's library. An address and a key are both needed for the game's own senders, while
    // Android's libraries need only the keys. A debug build still reports errors but sends no
    // events, as the only analytics key given is the one for Production.
    const struct
    {
        std::string Settings;
        RuntimePlatform Platform;
        bool IsDebugBuild;
        std::string Senders;
    } cases[] = {
        {"", Linux, false, ""},
        {addresses, Linux, false, ""},
        {keys, Linux, false, ""},
        {both, Linux, false, "reports events"},
        {both, Linux, true, "reports "},
        {both, Switch, false, "reports events"},
        {both, Windows, false, "native reports events"},
        {keys, Android, false, "native reports native events"},
        {"", Android, false, ""},
        {both, PS4, false, ""},
    };
    for (const auto& given : cases)
    {
        // Empty settings give "{}", which is still a valid file.
        WriteFileSafely(application.AssetFolder / "settings.json", "{" + given.Settings + "}");
        application.Platform = given.Platform;
        application.IsDebugBuild = given.IsDebugBuild;
        Install({});
        // The null services are what is bound when nothing may be sent, so "reports" and "events"
        // are added when those are absent.
        const std::string senders = std::string(IsBound<BugsnagIssueReporter>() ? "native " : "") +
                                    (IsBound<NullIssueReporter>() ? "" : "reports ") +
                                    (IsBound<AmplitudeAnalytics>() ? "native " : "") +
                                    (IsBound<NullAnalytics>() ? "" : "events");
        EXPECT_EQ(senders, given.Senders) << EnumName(given.Platform) << ": " << given.Settings;
    }
}

TEST_F(Boot, AnErrorReachesThePublisherAndSoDoesTheBoot)
{
    // Two servers keep the streams apart, so that each can be counted on its own.
    Tests::LoopbackServer crashes;
    Tests::LoopbackServer analytics;
    WriteFileSafely(application.AssetFolder / "settings.json",
                    fmt::format(R"({{"CrashReportAddress": "{}", "CrashReportKey": "crash-key",
                                    "AnalyticsAddress": "{}", "AnalyticsKeys": {{"Production": "event-key"}}}})",
                                crashes.Address(), analytics.Address()));
    // Requests are counted from 1, so await(analytics, 2) returns the body of the second. The loop
    // sleeps and handles Qt's events because the requests travel over real sockets, which do not
    // follow the screen's clock. If the limit passes first, at() throws instead of returning an
    // empty body.
    const auto await = [&](const Tests::LoopbackServer& server, std::size_t requests) {
        screen->RunUntil(
            [&] {
                QThread::msleep(1);
                QCoreApplication::processEvents();
                return server.Requests.size() >= requests;
            },
            Seconds(600));
        return server.Requests.at(requests - 1).Body.toStdString();
    };
    Tests::LogCapture log;
    Launch();
    EXPECT_THAT(await(analytics, 1), AllOf(HasSubstr("session_start"), HasSubstr("client=event-key")));
    EXPECT_THAT(await(analytics, 2), HasSubstr("APP_BOOT"));
    // A boot without errors must have sent nothing to the crash server.
    EXPECT_THAT(crashes.Requests, IsEmpty());

    // The text before the colon becomes the error class, and the rest becomes the message.
    Log::Error("Mishap: the stake broke");
    EXPECT_THAT(await(crashes, 1),
                AllOf(HasSubstr(R"("apiKey":"crash-key")"), HasSubstr(R"("releaseStage":"Production")"),
                      HasSubstr(R"("errorClass":"Mishap","message":"the stake broke")")));
}

TEST_F(Boot, ARestrictedAccountGetsTheChatFilterAndPreferencesOutliveTheRun)
{
    struct Restricted : IPlatformService
    {
        bool IsCommunicationRestricted() const override { return true; }
    };
    Launch();
    // Put in place while the splash is still running, so the boot finds the restriction by the
    // time it finishes.
    screen->Services().Make<Restricted, IPlatformService>();
    screen->Advance(7);
    // No save is asked for after this, so the value reaches the next launch only if closing the
    // first one stores it.
    screen->Services().Get<IPlayerPrefs>().SetInt("never saved by hand", 4);

    Launch();
    EXPECT_TRUE(screen->Services().Get<IPlayerPrefs>().GetBool("chat_filter", false));
    EXPECT_EQ(screen->Services().Get<IPlayerPrefs>().GetInt("never saved by hand"), 4);
}
}
}
