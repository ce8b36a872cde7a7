/*
 * Binds the application's services into one host in a fixed order, then starts the host and reads
 * the game's rules. A service is handed its collaborators through Get at the moment it is bound,
 * so each binding has to come after those it draws on. Where a library, key or setting is lacking,
 * a Null variant is bound under the same interface, and later steps ask for that interface without
 * caring which one they get. The global settings, the preferences and the command line steer many
 * of these choices and are therefore dealt with early.
 */
#include "boot/crovask_installer.h"
#include "front_end/screens/learn/load_tutorial.h"
#include "local_player/tutorial/lesson_library.h"

#include "app/analytics/crovask_analytics.h"
#include "app/analytics/rest_analytics.h"
#include "app/platform/build_version.h"
#include "app/platform/global_settings.h"
#include "app/reporting/rest_issue_reporter.h"
#include "app/services/application_lifecycle_service.h"
#include "app/services/asset_bundle_service.h"
#include "app/services/bundle_folder.h"
#include "app/services/game_session_service.h"
#include "app/services/web_request_handler.h"
#include "app/social/achievement_provider.h"
#include "app/social/achievement_service.h"
#include "app/social/friends_service.h"
#include "app/social/game_invite_service.h"
#include "app/social/leaderboard_service.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "app/text/localisation_service.h"
#include "content/audit/content_audit.h"
#include "content/game_content.h"
#include "engine/stage.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/saves/game_launcher.h"
#include "front_end/screens/results/cvk_game_results_service.h"
#include "game_screen/map/art/board_survey.h"
#include "game_screen/map/art/picture_cache.h"
#include "game_screen/notifications/notification_service.h"
#include "liveops/backend/backend_account_service.h"
#include "liveops/backend/backend_client.h"
#include "liveops/backend/backend_player_data_service.h"
#include "liveops/backend/backend_social_service.h"
#include "liveops/backend/backend_title_services.h"
#include "liveops/backend/live_ops_friends.h"
#include "liveops/client/live_ops_settings.h"
#include "liveops/stats_sync/statistics_sync_service.h"
#include "online/chat/game_room_chat.h"
#include "online/core/network_status_service.h"
#include "online/core/networking_settings.h"
#include "online/core/relay_net_service.h"
#include "online/entry/command_line_room.h"
#include "online/entry/seat_return.h"
#include "online/lobby/server_address_controller.h"
#include "runtime/enum.h"
#include "ui_toolkit/audio/audio_service.h"
#include "ui_toolkit/input/custom_touch_input_source.h"
#include "ui_toolkit/input/input_manager.h"
#include "ui_toolkit/input/input_modules.h"
#include "ui_toolkit/settings/performance_service.h"
#include "ui_toolkit/settings/resolution_manager.h"
#include "ui_toolkit/views/view_context.h"

#include <QQuickWindow>

namespace Crovask::BootScene
{
using namespace App;

namespace
{
// The reference points into the global settings, so it gives the publisher's values only between
// SetGlobalSettings and the reset at the end of the run.
const PublisherSettings& Publisher()
{
    return ZelvoTechGlobalSettings::Inst().Publisher;
}

// The rules, the English texts and the statistics mappings are read from here by path, without
// going through the asset service.
std::filesystem::path Bundles()
{
    return BundleFolder(Application::Current().AssetFolder);
}

// Null means either that the setting is off or that no port has offered a platform. Both callers
// treat the two cases alike and bind their Null variants.
ISocialPlatform* GooglePlayGames(const Engine::Services& services)
{
    return ZelvoTechGlobalSettings::EnableGooglePlayServices() ? services.Find<ISocialPlatform>() : nullptr;
}

/// The global settings point at a service, so they go when the services do.
struct GlobalSettingsReset
{
    ~GlobalSettingsReset() { ZelvoTechGlobalSettings::Set({}); }
};

/// The title id is set once a run; a run ends with its services.
struct TitleIdReset
{
    ~TitleIdReset() { LiveOps::Backend::BackendTitleId::Reset(); }
};
}

// The order follows the dependencies. The REST analytics, for example, take the localisation, the
// game sessions and the web request handler, so BindAnalytics comes after all three; the live-ops
// step takes the statistics and the network status; the launcher step makes the lesson library
// that LoadGameContent reads. A line moved above one it depends on would ask for a service that
// does not exist yet.
void CrovaskInstaller::InstallBindings()
{
    SetGlobalSettings();
    BindStorage();
    BindPlayerPrefs();
    TakeServerArgument();
    BindInputManager();
    // The asset service, bound next, is the first of many to take the runner, and the host's Start
    // runs the initialisation on it.
    _host.Bind<CoroutineRunner>();
    BindAssets();
    _host.Bind<ExceptionService>();
    BindNetworking();
    BindLocalisation();
    _host.Bind<ApplicationLifecycleService>(Get<CoroutineRunner>());
    // The display is made from the stage's window, so a stage has to be current before the
    // installer runs.
    _host.Bind<UI::WindowDisplay, UI::IDisplay>(Engine::Stage::Current().Window());
    _host.Bind<UI::ResolutionManager>(Get<CoroutineRunner>(), Get<IPlayerPrefs>(), Get<UI::IDisplay>());
    _host.Bind<GameInviteService>();
    _host.Bind<FrontEnd::CvkSaveGameUtils, SaveGameUtils>();
    _host.Bind<UI::ViewContextController>();
    BindAchievements();
    BindPlatformServices();
    _host.Bind<EngineWebRequestHandler, WebRequestHandler>();
    BindIssueReporting();
    BindGameSessions();
    BindAnalytics();
    _host.Bind<CrovaskAnalytics>(Get<CoroutineRunner>(), Get<IAnalytics>(), Get<IPlayerPrefs>());
    BindStatisticsService();
    BindNotificationService();
    BindAudio();
    _host.Bind<Online::NetworkStatusService>();
    _host.Bind<FrontEnd::CvkGameResultsService>();
    _host.Bind<UI::PerformanceService>(Get<IPlayerPrefs>(), Get<UI::IDisplay>());
    BindLiveOpsServices();
    BindGameLauncher();
    _host.Bind<Online::SeatReturn>(Get<Online::CvkRelayNetService>(), Get<FrontEnd::GameConfigManagementService>(),
                                   Get<ILocalisationService>());
    BindCommandLineRoom();
    // Start copies the host's lists of tick, suspend, resume, quit and dispose calls. A service
    // bound after this line would be missing from those copies and would never be called through
    // them.
    _host.Start();

    // Last, so that faulty game data is reported like any other error.
    LoadGameContent();
}

// Relies on the asset service, the lesson library and the statistics service being bound. A fault
// in a lesson is handed to Fail as a DataError, so bad data shows at boot and not when the lesson
// is played.
void CrovaskInstaller::LoadGameContent()
{
    // A bundle that is missing is the asset service's to report.
    const std::filesystem::path assets = Bundles();
    // Without the rules folder nothing below is made or checked: no content, surveyor or picture
    // cache, and no statistics set-up for offline play.
    if (!std::filesystem::is_directory(assets / "rules"))
        return;
    // Made in the services directly, once the host has started, so the host makes no tick, suspend
    // or dispose calls for the content or the two objects after it.
    const GameContent& content = _services.Make<GameContent>(assets / "rules");
    _services.Make<Gameplay::BoardSurveyor>(content.Map(), Get<AssetBundleService>());
    _services.Make<Gameplay::PictureCache>(Application::Current().PersistentDataPath / "pictures");
    // The sounds are checked against the English texts, whatever language the player has chosen.
    RequireSoundContent(content, ReadTexts(assets / "locale/en"));
    for (const Tutorials::TutorialAsset& lesson : Get<Tutorials::LessonLibrary>().All())
        for (const std::string& fault : Tutorials::CheckLesson(lesson, content))
            Fail<DataError>("{}", fault);

    std::vector<std::string> characters;
    for (const Core::CharacterSheetData* sheet : content.All<Core::CharacterSheetData>())
        characters.push_back(sheet->Name);
    // The names come from the character sheets in the rules, so a sheet added to the data reaches
    // the statistics without a change here.
    Get<FrontEnd::CvkStatisticsService>().SetUpForOfflinePlay(characters);
}

// True on every platform that is not standalone; BindInputManager then hides the window's pointer.
bool CrovaskInstaller::LockCursorPosition()
{
    return !PlatformInfo().IsStandalone();
}

void CrovaskInstaller::SetGlobalSettings()
{
    // Services are destroyed in the reverse of the order they were made. Bound first, the reset
    // runs after the destructors of the services below, which can still read the publisher's
    // values.
    _host.Bind<GlobalSettingsReset>();
    // Set replaces the settings as a whole. PlayerPrefs is left at its default here and filled in
    // by BindPlayerPrefs, so a later call to Set would lose it.
    ZelvoTechGlobalSettings::Set({.Publisher = PublisherSettings::Load(Application::Current().AssetFolder),
                                  .SaveFileExtension = ".cvk",
                                  .AnalyticsTitleScreenName = "Main Menu"});
}

void CrovaskInstaller::BindStorage()
{
    Log::Info("Binding to Storage service");
    _host.Bind<LocalStorage, IStorage>(Application::Current().PersistentDataPath);
}

// On Switch the preferences go through the storage service, which is why storage is bound before
// them; elsewhere they are given the data folder itself.
void CrovaskInstaller::BindPlayerPrefs()
{
    Log::Info("Binding to Player Prefs service");
    if (PlatformInfo().GetPlatform() == RuntimePlatform::Switch)
        _host.Bind<LocalStoragePlayerPrefs, IPlayerPrefs>(Get<IStorage>());
    else
        _host.Bind<DefaultPlayerPrefs, IPlayerPrefs>(Application::Current().PersistentDataPath);
    ZelvoTechGlobalSettings::Inst().PlayerPrefs = &Get<IPlayerPrefs>();
}

/// `/server ws://HOST:PORT` names the online server for this run and those after it, as the setting would; it is taken
/// before anything that speaks to the server is made, and with or without `/online`.
void CrovaskInstaller::TakeServerArgument()
{
    const qsizetype named = _arguments.indexOf("/server");
    if (named < 0 || named + 1 >= _arguments.size())
        return;
    const QString& given = _arguments[named + 1];
    const std::optional<QString> address = Online::ServerAddressController::AsServerAddress(given);
    if (!address)
    {
        Log::Warning("/server {} is no server's address, such as ws://127.0.0.1:7480: the one in the settings stays",
                     given.toStdString());
        return;
    }
    IPlayerPrefs& prefs = Get<IPlayerPrefs>();
    // What is stored is the address that AsServerAddress returned, not the word as it was typed.
    prefs.SetString(Online::OnlineServerAddressKey, address->toStdString());
    // Saved now and not left to the end of the run, so the address outlasts a run that is cut
    // short.
    prefs.Save();
}

void CrovaskInstaller::BindInputManager()
{
    _host.Bind<UI::InputManager>();
    _host.Bind<UI::VirtualCursorInputModule>(Get<IPlayerPrefs>());
    _host.Bind<UI::GamepadScrollInputModule>();
    if (PlatformInfo().GetPlatform() == RuntimePlatform::Switch)
        _host.Bind<UI::CustomTouchInputSource>(Engine::Stage::Current().Window(), 1);
    if (LockCursorPosition())
        Engine::Stage::Current().Window().setCursor(Qt::BlankCursor);
}

void CrovaskInstaller::BindAssets()
{
    // These are the same folder names that main looks for before it starts the game, so a new
    // bundle is added in GetGameBundles alone.
    _host.Bind<AssetBundleService>(Get<CoroutineRunner>(), Application::Current().AssetFolder, GetGameBundles());
}

void CrovaskInstaller::BindNetworking()
{
    Online::NetworkingSettings settings;
    settings.NetPlayerTTL = 150000;
    // Set before the net service is made, so that the service finds these values from its
    // constructor on.
    Online::NetworkingSettings::Set(settings);
    // Passed as a function, so every call reads the preference afresh and falls back to the
    // default while none is stored. It holds the preferences by reference, which works because
    // they are bound earlier and so outlive the net service.
    const auto address = [&prefs = Get<IPlayerPrefs>()] {
        return prefs.GetString(Online::OnlineServerAddressKey, Online::DefaultOnlineServerAddress);
    };
    _host.Bind<Online::CvkRelayNetService, Online::INetService>(address, BuildVersion::IsPublic());
    Get<Online::CvkRelayNetService>().KeepRejoinRecord(Application::Current().PersistentDataPath /
                                                       Online::RejoinRecordFileName);
    _host.Bind<Online::GameRoomChat, Gameplay::IRoomChat>(Get<Online::CvkRelayNetService>());
}

void CrovaskInstaller::BindLocalisation()
{
    // Reachable under its own type as well as its interface: the achievements and the REST
    // analytics ask for the former, the notifications and the launcher for the latter.
    _host.Bind<CvkLocalisationService, ILocalisationService>(
        CvkLocalisationService::Config{.EnableLocalisationStringTestBrackets = BuildVersion::IsDevelopment()},
        Get<CoroutineRunner>(), Get<AssetBundleService>(), Get<IPlayerPrefs>());
}

void CrovaskInstaller::BindAchievements()
{
    if (ISocialPlatform* platform = GooglePlayGames(_services))
        _host.Bind<GooglePlayGamesAchievementServiceProvider, IAchievementServiceProvider>(Get<CoroutineRunner>(),
                                                                                           *platform);
    else
        _host.Bind<NullAchievementServiceProvider, IAchievementServiceProvider>();

    // A function, so no achievement is read on this line. It refers to the asset service, which is
    // older than the achievement service and outlives it.
    const auto loadRepo = [&assets = Get<AssetBundleService>()] { return FrontEnd::LoadAchievementRepo(assets); };
    _host.Bind<AchievementService>(AchievementService::Config{Get<IAchievementServiceProvider>(), loadRepo},
                                   Get<CoroutineRunner>(), Get<CvkLocalisationService>(), Get<IPlayerPrefs>());
}

// Asks the same question as BindAchievements, so the achievements, the platform and the
// leaderboards are either all Google's or all Null. It has to follow that step, because the login
// callback refers to the achievement service.
void CrovaskInstaller::BindPlatformServices()
{
    if (ISocialPlatform* platform = GooglePlayGames(_services))
    {
        Log::Info("Binding to Google Play service");
        const auto onLogin = [&achievements = Get<AchievementService>()] { achievements.OnUserLogin(); };
        _host.Bind<GooglePlayGamesService, IPlatformService>(onLogin, *platform, Get<IPlayerPrefs>());
        _host.Bind<GooglePlayGamesLeaderboardService, ILeaderboardTransmitter>(*platform);
    }
    else
    {
        Log::Info("Binding to Null service");
        _host.Bind<NullPlatformService, IPlatformService>();
        _host.Bind<NullLeaderboardService, ILeaderboardTransmitter>();
    }
}

void CrovaskInstaller::BindIssueReporting()
{
    const BugsnagConfig config{
        .AppInfo = {.id = BuildVersion::Data().projectId,
                    .version = BuildVersion::Version(),
                    .versionCode = BuildVersion::BuildNumber(),
                    .buildUUID = BuildVersion::Data().scmCommitId,
                    .releaseStage = std::string(EnumName(BuildVersion::GetEnvironment()))},
        .APIKey = Publisher().CrashReportKey,
        .EnableUserData = MaySendUserData(IssueReportingSettings::PrefsKeySendUserData),
    };
    // Find, unlike Get, is for a service that may be absent: the client exists only where a port
    // has offered one.
    auto* client = _services.Find<ICrashClient>();
    const bool hasKey = !config.APIKey.empty();

    // The native reporter needs the key, its switch and a client; the REST one needs the key, its
    // switch and an address. With both switches on but no client, the choice falls through to
    // REST, and without a key it is always the Null reporter.
    if (hasKey && IssueReportingSettings::UseNativeAPI() && client)
    {
        _host.Bind<BugsnagIssueReporter, IIssueReporter>(config, *client);
    }
    else if (hasKey && IssueReportingSettings::UseRESTAPI() && !Publisher().CrashReportAddress.empty())
    {
        // This reporter hears of errors as a logger of the exception service, which therefore has
        // to be bound already.
        Get<ExceptionService>().AddLogger(_host.Bind<BugsnagRESTIssueReporter, IIssueReporter>(
            config, BugsnagRESTIssueReporter::Endpoint{Publisher().CrashReportAddress, Publisher().CrashNotifierLink},
            Get<CoroutineRunner>(), Get<WebRequestHandler>(), Get<IStorage>()));
    }
    else
    {
        _host.Bind<NullIssueReporter, IIssueReporter>();
    }
}

void CrovaskInstaller::BindGameSessions()
{
    _host.Bind<GameSessionService>(GameSessionService::Config{.SessionRenewalTimeLimit = Seconds(30)}, Get<IStorage>());
}

void CrovaskInstaller::BindAnalytics()
{
    const bool sendUserData = MaySendUserData(AnalyticsSettings::PrefsKeySendUserData);
    // The one answer fills both of the config's last two fields, so they cannot differ.
    const AmplitudeConfig config{BuildVersion::Version(), Publisher().AnalyticsKeys.Current(), sendUserData,
                                 sendUserData};
    auto* client = _services.Find<IAnalyticsClient>();
    const bool hasKey = !config.APIKey.empty();

    // REST is tried first here, the other way round from the issue reporter: with a key, both
    // switches on, an address and a client, the REST analytics win.
    if (hasKey && AnalyticsSettings::UseRESTAPI() && !Publisher().AnalyticsAddress.empty())
        _host.Bind<AmplitudeRESTAnalytics, IAnalytics>(config, Publisher().AnalyticsAddress, Get<CoroutineRunner>(),
                                                       Get<CvkLocalisationService>(), Get<GameSessionService>(),
                                                       Get<WebRequestHandler>(), Get<IPlayerPrefs>());
    else if (hasKey && AnalyticsSettings::UseEmbeddedSDK() && client)
        _host.Bind<AmplitudeAnalytics, IAnalytics>(config, Get<CoroutineRunner>(), *client);
    else
        _host.Bind<NullAnalytics, IAnalytics>(Get<CoroutineRunner>());
}

void CrovaskInstaller::BindStatisticsService()
{
    using namespace FrontEnd;
    // The service starts without any characters; LoadGameContent names them to it once the rules
    // are read.
    _host.Bind<CvkStatisticsService, StatisticsService>(StatisticsMappings::Load(Bundles()),
                                                        Get<ILocalisationService>(), Get<IStorage>());
}

void CrovaskInstaller::BindNotificationService()
{
    auto& notices = _host.Bind<Gameplay::NotificationService>(Get<ILocalisationService>());
    // The subscription is kept among the services so that it lasts beyond this method. Made after
    // the notification service, it is destroyed before it, and the handler never reaches a
    // notifier that is gone.
    _services.Make<Subscription>(Get<FrontEnd::CvkSaveGameUtils>().SaveFailed.Subscribe(
        [&notices] { notices.EnqueueNotification("notification_save_failed_title", "notification_save_failed"); }));
}

/// The second installer: the services of the account layer, a domain each, over one client of the game's server.
void CrovaskInstaller::BindLiveOpsServices()
{
    using namespace LiveOps::Backend;
    using LiveOps::LiveOpsSettings;
    // Bound ahead of the client and the account services, so the title id is cleared only after
    // they are destroyed.
    _host.Bind<TitleIdReset>();
    BackendTitleId::SetID(LiveOpsSettings::TitleId());
    auto& client = _host.Bind<BackendClient>(
        BackendClient::Config{.ServerAddress = LiveOpsSettings::ServerAddress(Get<IPlayerPrefs>())});
    // The relay is the same server's, and knows a player who has signed in to it by his session.
    Get<Online::CvkRelayNetService>().SessionTicket = [&client](const std::string& server) {
        return client.SessionTicketFor(server);
    };
    _host.Bind<BackendAccountService, IAccountService>(client);
    _host.Bind<BackendPlayerDataService, IPlayerDataService>(client);
    _host.Bind<BackendSocialService, ISocialService>(client);
    _host.Bind<LiveOpsFriendsService, App::IFriendsService>(Get<ISocialService>(), &Get<ILocalisationService>());
    _host.Bind<BackendGameOpsService, IGameOpsService>(client);
    _host.Bind<BackendCommunicationService, ICommunicationService>();
    _host.Bind<BackendEconomyService, IEconomyService>(client);
    _host.Bind<LiveOps::StatisticsSyncService>(
        Get<FrontEnd::CvkStatisticsService>(), Get<IStorage>(), Get<IPlayerDataService>(), Get<IGameOpsService>(),
        [&network = Get<Online::NetworkStatusService>()] {
            // Only a status of exactly NoConnection counts as offline; under any other the
            // synchronisation is told there is a network.
            return network.CurrentStatus() != Online::NetworkStatusService::Status::NoConnection;
        });
}

void CrovaskInstaller::BindGameLauncher()
{
    using namespace FrontEnd;
    // One object shared by all that can start a game: the tutorial loader and the launcher take it
    // here, SeatReturn and the command-line room later.
    auto& handOver = _host.Bind<GameConfigManagementService>();
    // The lessons are read, and checked, with the rest of the game's content.
    auto& lessons = _host.Bind<Tutorials::LessonLibrary>(Application::Current().AssetFolder);
    auto& tutorials = _host.Bind<LoadTutorial>(handOver, Get<CvkSaveGameUtils>(), lessons, Get<ILocalisationService>());
    _host.Bind<GameLauncher, Gameplay::IGameLauncher>(handOver, Get<CvkSaveGameUtils>(), Get<CvkStatisticsService>(),
                                                      Get<AchievementService>(), tutorials,
                                                      &Get<Online::INetService>());
}

void CrovaskInstaller::BindCommandLineRoom()
{
    std::vector<std::string> words;
    for (const QString& argument : _arguments)
        words.push_back(argument.toStdString());
    const auto room = Online::CommandLineRoom::FromArguments(words);
    // Without a room on the command line no such service exists, so code that looks for one has to
    // allow for its absence.
    if (!room)
        return;
    // With no stored login and a process id of 4312 the name is "Player 4312", so two processes on
    // one machine get different names.
    const std::string name =
        Get<IPlayerPrefs>().GetString("UserLogin", fmt::format("Player {}", QCoreApplication::applicationPid()));
    _host.Bind<Online::CommandLineRoom>(Get<Online::CvkRelayNetService>(), Get<FrontEnd::GameConfigManagementService>(),
                                        room->first, room->second, name);
}

void CrovaskInstaller::BindAudio()
{
    // The option counts on standalone platforms only and is ignored elsewhere. `--noaudio` matches
    // too, since the constructor has put the arguments into slash form.
    if (PlatformInfo().IsStandalone() && _arguments.contains("/noaudio"))
        _host.Bind<UI::NullAudioService, UI::IAudioService>(Get<CoroutineRunner>());
    else
        _host.Bind<UI::CvkAudioService, UI::IAudioService>(Get<CoroutineRunner>(), Get<AssetBundleService>(),
                                                           Get<IPlayerPrefs>());
}

// A development build answers yes whatever the preference says; any other build answers no until
// the preference is stored as true. The callers ask while building their configs, which keep the
// answer of that moment.
bool CrovaskInstaller::MaySendUserData(std::string_view prefsKey) const
{
    return BuildVersion::IsDevelopment() || Get<IPlayerPrefs>().GetBool(prefsKey, false);
}
}
