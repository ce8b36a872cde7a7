/*
 * Runs the start of the game as one coroutine: set the pace, build the services, wait behind the
 * splash, then authenticate and load the main menu. Errors on the way gather in OnException, which
 * switches to the error panel, and a failure stops Boot before the menu.
 */
#include "boot/boot_scene_root.h"

#include "app/platform/application.h"
#include "app/platform/build_version.h"
#include "app/reporting/stack_trace.h"
#include "app/scene_loading/load_scene_data.h"
#include "app/services/application_events.h"
#include "app/social/platform_service.h"
#include "app/storage/player_prefs.h"
#include "app/text/localisation_service.h"
#include "boot/crovask_installer.h"
#include "engine/guarded.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLocale>

#include <algorithm>

namespace Crovask::BootScene
{
using namespace App;
using Engine::Stage;
using TimelineSceneLoading::LoadSceneData;
namespace SceneNames = TimelineSceneLoading::SceneNames;

namespace
{
constexpr std::string_view ChatFilterKey = "chat_filter";

void SetPaceAndCulture()
{
    Stage& stage = Stage::Current();
    stage.VSyncCount = 1;
    stage.TargetFrameRate = -1;
    Log::Info("VSync: {}", stage.VSyncCount);
    Log::Info("Target Framerate: {}", stage.TargetFrameRate);
    QLocale::setDefault(QLocale("en_GB"));
}

template <typename T>
T& Service()
{
    return Engine::Services::Current().Get<T>();
}
}

void BootSceneRoot::OnCreated()
{
    _desktop = PlatformInfo().IsStandalone();
}

void BootSceneRoot::Start()
{
    Run([this] { return Boot(); });
}

Task<> BootSceneRoot::Boot()
{
    SetPaceAndCulture();
    if (!BuildServices())
        co_return;
    co_await WaitBehindSplash();
    // From here errors no longer reach OnException, so a later one cannot bring up the error panel
    // while the menu loads.
    _hearingErrors.Reset();
    if (!HasFailed())
        co_await EnterMainMenu();
}

/// Answers whether the services stand. Until they do, the log itself is the only source of errors.
bool BootSceneRoot::BuildServices()
{
    // Lives until this method returns. It overlaps with the callback registered below, so no error
    // falls between the two, and OnException drops the doubles.
    const Subscription hook = Log::Listen(
        Log::Level::Error, [this](Log::Level, std::string_view line) { OnException({line, CaptureStackTrace()}); });
    Engine::Guarded([this] {
        CrovaskInstaller(Engine::Services::Current(), QCoreApplication::arguments()).InstallBindings();
        for (const char* scene : {SceneNames::Loading, SceneNames::MainMenu})
            Stage::Current().Scenes().RequireLoadable(scene);
        // Registered last, so _hearingErrors is set only when the steps before it went through;
        // the answer below rests on that.
        _hearingErrors =
            Service<ExceptionService>().RegisterCallback([this](const auto& error) { OnException(error); });
    });
    return static_cast<bool>(_hearingErrors);
}

Task<> BootSceneRoot::WaitBehindSplash()
{
    const Seconds splashEnd = Scheduler::Current().Now() + MinSplashTime;
    const auto splashIsOver = [splashEnd] { return Scheduler::Current().Now() > splashEnd; };
    const auto& localisation = Service<CvkLocalisationService>();

    while (!localisation.IsReady())
    {
        // The loading panel shows only when the texts take longer than the splash, and it must not
        // cover an error that is already on show.
        if (splashIsOver() && !HasFailed())
            _panel = Panel::Loading;
        co_await NextFrame();
    }
    _loadingText = localisation.GetText("loading");
    // Texts that load quickly still wait out MinSplashTime.
    co_await WaitUntil(splashIsOver);
}

Task<> BootSceneRoot::EnterMainMenu()
{
    ApplicationEvents::OnApplicationInitialised();
    co_await Service<IPlatformService>().AuthenticationRoutine();
    if (Service<IPlatformService>().IsCommunicationRestricted())
    {
        // Only switched on here: without a restriction the stored choice is left as it is.
        Service<IPlayerPrefs>().SetBool(ChatFilterKey, true);
        Service<IPlayerPrefs>().Save();
    }

    LoadSceneData::To(SceneNames::MainMenu).LoadScene();
    // The panel stays up until another scene is active, so the wait for the menu is not left bare.
    co_await WaitUntil([this] { return Stage::Current().Scenes().ActiveScene() != this; });
    _panel = Panel::Nothing;
}

void BootSceneRoot::OnException(const LoggedException& error)
{
    // The device layer's chatter is no failure; and while the services start, an error comes by both roads.
    const auto isSame = [&](const LoggedException& known) {
        // The stack trace is left out of the comparison, since one error caught in two places can
        // bring two traces.
        return known.Name == error.Name && known.Reason == error.Reason;
    };
    if (error.Name.starts_with("<RI.Hid>") || std::ranges::any_of(_loadErrors, isSame))
        return;

    // Each distinct error is kept for the mail, but the message shows only the newest.
    _loadErrors.push_back(error);
    _message = BuildVersion::IsPublic() ? GetErrorMessageText(GetZVSystemLanguage()) : RawErrorText(error);
    _supportButtonText = GetSupportButtonText();
    _panel = Panel::Exception;
}

void BootSceneRoot::OnHelpPressed()
{
    if (!HasFailed())
        return;
    Log::Info("Sending e-mail");
    QDesktopServices::openUrl(ErrorReportMail(_loadErrors));
}

void BootSceneRoot::OnQuitPressed()
{
    Stage::Current().Quit();
}
}
