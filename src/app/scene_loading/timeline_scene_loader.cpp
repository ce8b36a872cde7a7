/*
 * Runs a scene change while the loading screen's timeline plays. Perform checks the request, plays
 * the timeline to its end and unloads the screen. On the way, the control clip starts Swap as a
 * second coroutine, which stops playback, replaces the scenes and moves the time by hand as
 * loading progresses. Both work on the same request and the same playhead, so Swap has to restore
 * the speed before Perform can reach the end.
 */
#include "app/scene_loading/timeline_scene_loader.h"

#include "engine/objects/scene_manager.h"
#include "engine/stage.h"
#include "runtime/error.h"
#include "runtime/log.h"

#include <QQmlEngine>

#include <algorithm>
#include <cmath>

namespace Crovask::TimelineSceneLoading
{
using Engine::Scene;
using Engine::Stage;

void SceneControlClip::Begin(Engine::Director& director)
{
    // Entering the clip again, as on a replay, allows a new load.
    Clip::Begin(director);
    _loading = false;
}

void SceneControlClip::ProcessFrame(Engine::Director& director)
{
    // A clip is processed over many frames but the swap must start once. The flag is set only when
    // the director is a TimelineSceneLoader; with another director nothing happens.
    if (auto* loader = qobject_cast<TimelineSceneLoader*>(&director); loader && !std::exchange(_loading, true))
        loader->LoadScene();
}

void TimelineSceneLoader::PlayLoadingAnimation(LoadSceneData data)
{
    _loadingScreenScriptable = std::move(data);
    Run([this] { return Perform(); });
}

/// Whatever goes wrong, the loading screen does not stay in the player's way.
Task<> TimelineSceneLoader::Perform()
{
    try
    {
        RequirePerformable();
        Play();
        co_await WaitForEnd();
    }
    catch (const std::exception& failure)
    {
        Log::Error("Timeline Scene Loader: {}", failure.what());
    }
    // This has to stay the last step, since the loader is part of the scene it unloads.
    Stage::Current().Scenes().Unload(*Engine::FindAbove<Scene>(this));
}

void TimelineSceneLoader::RequirePerformable() const
{
    // Called only for its checks, which throw, as is GetActiveScene below. The camera scene is
    // checked through ScenesInLoadingOrder.
    ControlClip();
    Require(!_loadingScreenScriptable.ScenesToLoad.empty(), "The LoadingScreenScriptable {} contains no scenes to load",
            _loadingScreenScriptable.Name);
    GetActiveScene();
    for (const QString& name : ScenesInLoadingOrder())
        Stage::Current().Scenes().RequireLoadable(name);
}

void TimelineSceneLoader::LoadScene()
{
    Run([this] { return Swap(); });
}

Task<> TimelineSceneLoader::Swap()
{
    try
    {
        // The choice depends on the current time, so it is made before LoadScenes moves the
        // playhead.
        const Engine::Clip& clip = ControlClip();
        SetSpeed(0);
        UnloadScenes();
        // The list is cleared and the subscription made before any new scene loads, so one that
        // reports itself during its own load is not missed.
        _mountedScenes.clear();
        const Subscription mounts =
            SceneMounted.Subscribe([this](Scene& scene) { _mountedScenes.emplace_back(&scene); });
        co_await LoadScenes(clip.start(), clip.duration());
        co_await ActivateScene();
    }
    catch (const std::exception& failure)
    {
        Log::Error("Timeline Scene Loader: {}", failure.what());
    }
    Log::Info("Unloading unused assets");
    Stage::Current().Qml().collectGarbage();
    // Reached after a failure too, so that the timeline can run on and Perform can remove the
    // screen.
    SetSpeed(1);
}

void TimelineSceneLoader::UnloadScenes()
{
    QStringList kept;
    for (const SceneGroup& group : _loadingScreenScriptable.UnloadExceptions)
        kept << group.DeviceTypeSceneName();

    // The loading screen is tested first, so it stays without using up a name. Each scene kept
    // takes one entry: with A listed once and loaded twice, the second A is unloaded.
    for (Scene* scene : Stage::Current().Scenes().Loaded())
        if (!Engine::IsWithin(this, scene) && !kept.removeOne(scene->Name()))
            Stage::Current().Scenes().Unload(*scene);
}

Task<> TimelineSceneLoader::LoadScenes(double clipStart, double clipDuration)
{
    const QStringList names = ScenesInLoadingOrder();
    float shown = 0;
    for (qsizetype loaded = 0; loaded < names.size();)
    {
        // By the next frame the old scenes are gone: two games never exist together.
        co_await NextFrame();
        Stage::Current().Scenes().Load(names[loaded++]);

        const float target = static_cast<float>(loaded) / static_cast<float>(names.size());
        // std::lerp gives exactly the target at blend 1, so the float comparison is sure to end.
        // With two scenes, a clip from 2 lasting 4 and frames of 0.5, the first scene moves shown
        // through 0, 0.25 and 0.5, and the time through 2, 3 and 4.
        for (double blend = 0; shown != target; blend += Scheduler::Current().DeltaTime().count())
        {
            shown = std::lerp(shown, target, static_cast<float>(std::min(blend, 1.0)));
            SetTime(clipStart + clipDuration * shown);
            co_await NextFrame();
        }
    }
}

Task<> TimelineSceneLoader::ActivateScene()
{
    const SceneGroup& group = GetActiveScene();
    // The QPointer turns null if the scene is destroyed during the wait, which ends the loop and
    // lets Require report it.
    const QPointer<Scene> scene = Stage::Current().Scenes().Find(group.DeviceTypeSceneName());
    while (scene && group.WaitForMountTrigger && std::ranges::count(_mountedScenes, scene) == 0)
        co_await NextFrame();
    Require(scene != nullptr, "The active scene {} is not loaded", group.DeviceTypeSceneName());
    Stage::Current().Scenes().SetActiveScene(*scene);
}

// Scenes to load are searched before those kept, and the first one marked wins. The reference
// points into the stored request, so it must not be held across another PlayLoadingAnimation.
const SceneGroup& TimelineSceneLoader::Flagged(bool SceneGroup::* flag, const char* role) const
{
    for (const auto* groups : {&_loadingScreenScriptable.ScenesToLoad, &_loadingScreenScriptable.UnloadExceptions})
        if (const auto group = std::ranges::find(*groups, true, flag); group != groups->end())
            return *group;
    Fail("The LoadingScreenScriptable {} names no {} scene", _loadingScreenScriptable.Name, role);
}

/// The earliest one that the playhead has not left behind, or the last when a long frame has leapt over them all.
const Engine::Clip& TimelineSceneLoader::ControlClip() const
{
    Require(timeline() != nullptr, "The loading screen has no timeline");
    const std::vector<SceneControlTrack*> tracks = timeline()->All<SceneControlTrack>();
    Require(tracks.size() <= 1, "There cannot be more than one SceneControlTrack in one timeline");
    Require(!tracks.empty() && !tracks.front()->Clips().isEmpty(), "The timeline has no scene control clip");
    // The smallest pair wins. With clips 2 to 4 and 6 to 8, time 5 gives (1, -2) and (0, 6), so
    // the second is chosen; time 9 gives (1, -2) and (1, -6), again the second.
    return *std::ranges::min(tracks.front()->Clips(), {}, [this](const Engine::Clip* clip) {
        return clip->End() > Time() ? std::pair(0, clip->start()) : std::pair(1, -clip->start());
    });
}

// The loop skips all groups marked as camera and only the first of them is appended, so no more
// than one should be marked.
QStringList TimelineSceneLoader::ScenesInLoadingOrder() const
{
    QStringList names;
    for (const SceneGroup& group : _loadingScreenScriptable.ScenesToLoad)
        if (!group.ActiveCamera)
            names << group.DeviceTypeSceneName();
    return names << GetCameraSceneName();
}
}
