/*
 * Prepares a scene change and hands it to a loading screen. LoadScene picks one of the candidate
 * screens, loads it and passes the request to the TimelineSceneLoader found inside, which carries
 * out the change. The helpers throw on failure and LoadScene logs it, before any old scene has
 * been unloaded.
 */
#include "app/scene_loading/load_scene_data.h"

#include "app/platform/application.h"
#include "app/scene_loading/timeline_scene_loader.h"
#include "engine/objects/scene_manager.h"
#include "engine/stage.h"
#include "runtime/error.h"
#include "runtime/log.h"

#include <QRandomGenerator>

namespace Crovask::TimelineSceneLoading
{
namespace
{
QString ChooseLoadingScreen(const LoadSceneData& data)
{
    const std::vector<SceneGroup>& candidates = data.LoadingScreenAnimationScenes;
    // This must come before the draw, which needs at least one candidate: three of them give an
    // index from 0 to 2.
    Require(!candidates.empty(), "The LoadingScreenScriptable {} contains no loading screen scenes", data.Name);
    const quint32 index = QRandomGenerator::global()->bounded(static_cast<quint32>(candidates.size()));
    QString name = candidates[index].DeviceTypeSceneName();
    Require(!name.isEmpty(), "The LoadingScreenScriptable {}'s loading screen scene {} current device has not been set",
            data.Name, index + 1);
    return name;
}

TimelineSceneLoader& OpenLoadingScreen(const QString& name)
{
    Engine::SceneManager& scenes = Engine::Stage::Current().Scenes();
    Engine::Scene& screen = scenes.Load(name);
    if (auto* loader = Engine::FindBelow<TimelineSceneLoader>(&screen))
        return *loader;
    // A screen without a loader could never remove itself, so it is unloaded before the failure is
    // thrown.
    scenes.Unload(screen);
    Fail("The scene {} does not have an object with a scene control clip or a TimelineSceneLoader component", name);
}
}

// Standalone is tested first, and whatever is neither that nor a console counts as mobile.
QString SceneGroup::DeviceTypeSceneName() const
{
    const App::PlatformInfo platform;
    return platform.IsStandalone() ? DesktopSceneName : platform.IsConsole() ? ConsoleSceneName : MobileSceneName;
}

LoadSceneData LoadSceneData::To(const QString& scene, Until until)
{
    SceneGroup target = SceneGroup::Everywhere(scene);
    // The single target carries both marks, because the loader refuses a change that names no
    // active or no camera scene.
    target.ActiveScene = target.ActiveCamera = true;
    target.WaitForMountTrigger = until == Until::Mounted;
    return {.Name = "Load" + scene,
            .ScenesToLoad = {target},
            .UnloadExceptions = {SceneGroup::Everywhere(SceneNames::Boot)},
            .LoadingScreenAnimationScenes = {SceneGroup::Everywhere(SceneNames::Loading)}};
}

void LoadSceneData::LoadScene() const
{
    try
    {
        // The loader receives its own copy, so this object may be a temporary.
        OpenLoadingScreen(ChooseLoadingScreen(*this)).PlayLoadingAnimation(*this);
    }
    catch (const std::exception& failure)
    {
        Log::Error("Custom Scene Loader: {}", failure.what());
    }
}
}
