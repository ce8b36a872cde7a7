/*
 * Swaps the process-wide application facts for test values while a `TestApplication` lives, and
 * builds the app's services on top of them. `AddAppServices` makes the services in order of need,
 * as later ones take references to earlier ones. It then starts the bundles and the texts, and
 * runs the scheduler on the texts' ready task. The count of living `TestApplication`s tells it
 * whether the test has already brought its own.
 */
#include "support/app/test_application.h"

#include "app/platform/global_settings.h"
#include "engine/services.h"
#include "engine/stage.h"
#include "runtime/log.h"
#include "ui_toolkit/input/input_manager.h"
#include "ui_toolkit/settings/performance_service.h"
#include "ui_toolkit/settings/resolution_manager.h"
#include "ui_toolkit/views/view_context.h"

#include <QQuickWindow>
#include <gtest/gtest.h>

namespace Crovask::Tests
{
using namespace App;

namespace
{
int applicationsAlive = 0;

struct MissingTextCheck
{
    // Listens for as long as the services hold this object. Other warnings pass unnoticed.
    Subscription Listening = Log::Listen(Log::Level::Warning, [](Log::Level, std::string_view line) {
        if (line.starts_with("Failed to find text"))
            ADD_FAILURE() << line;
    });
};

void AddStageServices(Engine::Services& services, CoroutineRunner& runner, IPlayerPrefs& prefs)
{
    services.Make<UI::ViewContextController>();
    services.Make<UI::InputManager>().Initialize();
    auto& display = services.Make<UI::WindowDisplay, UI::IDisplay>(Engine::Stage::Current().Window());
    services.Make<UI::ResolutionManager>(runner, prefs, display).Initialize();
    services.Make<UI::PerformanceService>(prefs, display);
}

std::vector<std::string> ShippedBundles()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Application::Current().AssetFolder))
        names.push_back(entry.path().filename());
    return names;
}
}

// `_outer` copies the facts before the body overwrites them, so the destructor can put them back.
TestApplication::TestApplication() : _outer(Facts)
{
    ++applicationsAlive;
    Facts.Platform = RuntimePlatform::Linux;
    Facts.IsDebugBuild = false;
    Facts.SystemLanguage = ZVSystemLanguage::English;
    Facts.AssetFolder = AssetFolder();
    Facts.PersistentDataPath = _dataFolder.Path();
    // Looks up the current scheduler at each call, not once here.
    Facts.RealTime = [] { return Scheduler::Current().Now(); };
}

TestApplication::~TestApplication()
{
    --applicationsAlive;
    Facts = _outer;
    // `AddAppServices` leaves a pointer to its prefs in these settings, so they are emptied before
    // the next test.
    ZelvoTechGlobalSettings::Set({});
}

void AddAppServices(Engine::Services& services)
{
    // Has to come before the facts are read, since the services below take their folders from
    // them.
    if (applicationsAlive == 0)
        services.Make<TestApplication>();
    const Application& facts = Application::Current();

    services.Make<MissingTextCheck>();
    services.Make<LocalStorage, IStorage>(facts.PersistentDataPath);
    auto& prefs = services.Make<DefaultPlayerPrefs, IPlayerPrefs>(facts.PersistentDataPath);
    auto& runner = services.Make<CoroutineRunner>();
    auto& assets =
        services.Make<AssetBundleService>(runner, facts.AssetFolder, std::vector<std::string>(), ShippedBundles());
    auto& texts = services.Make<CvkLocalisationService, ILocalisationService>(CvkLocalisationService::Config(), runner,
                                                                              assets, prefs);
    ZelvoTechGlobalSettings::Set({.PlayerPrefs = &prefs, .SaveFileExtension = ".cvk"});

    // Without a window there is no stage to serve, so such a test gets no input, view or display
    // services.
    if (!QGuiApplication::allWindows().empty())
        AddStageServices(services, runner, prefs);
    assets.Initialize();
    texts.Initialize();
    Scheduler::Current().RunToEnd(texts.Ready(), 10);
}
}
