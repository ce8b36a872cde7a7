#pragma once

#include "app/platform/application.h"
#include "app/services/asset_bundle_service.h"
#include "app/storage/player_prefs.h"
#include "app/storage/storage.h"
#include "app/text/localisation_service.h"
#include "support/test_folders.h"

namespace Crovask::Engine
{
class Services;
}

namespace Crovask::Tests
{
/// While it lives, the application is a Production build on Linux with the shipped assets, an empty data folder of its
/// own and a real time that follows the scheduler. A test may change any of that through `Facts`.
class TestApplication
{
public:
    TestApplication();
    TestApplication(const TestApplication&) = delete;
    TestApplication& operator=(const TestApplication&) = delete;
    ~TestApplication();

    App::Application& Facts = App::Application::Current();

private:
    TempFolder _dataFolder;
    App::Application _outer;
};

/// Makes what nearly every screen needs: `CoroutineRunner`, `IStorage`, `IPlayerPrefs`, `InputManager`,
/// `ViewContextController`, the display settings, `AssetBundleService` with every shipped bundle and
/// `ILocalisationService` with the shipped texts, all ready. It brings a `TestApplication` unless the test has one, and
/// from then on a text key that is missing fails the test.
void AddAppServices(Engine::Services& services);
}
