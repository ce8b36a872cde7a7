#pragma once

#include "app/scene_loading/load_scene_data.h"
#include "engine/animation/director.h"
#include "engine/objects/scene.h"

namespace Crovask::TimelineSceneLoading
{
/// The stretch of a loading screen's timeline behind which the scenes are swapped. It is scrubbed by the progress.
class SceneControlClip : public Engine::Clip
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Clip::Clip;

    void Begin(Engine::Director& director) override;

protected:
    void ProcessFrame(Engine::Director& director) override;

private:
    bool _loading = false;
};

class SceneControlTrack : public Engine::ClipTrack
{
    Q_OBJECT
    QML_ELEMENT

public:
    using ClipTrack::ClipTrack;
};

/// The director of a loading screen. Its timeline covers the old scenes, swaps them for the new ones at its
/// scene-control clip, waits for those, and uncovers them; then the loading screen unloads itself.
class TimelineSceneLoader : public Engine::Director
{
    Q_OBJECT
    QML_ELEMENT

public:
    using Director::Director;

    /// A scene whose change waits for it says that it is ready to be seen.
    static void OnSceneMounted(Engine::Scene& scene) { SceneMounted.Raise(scene); }

    /// Everything is checked first, so a change that cannot be made leaves the old scenes as they are.
    void PlayLoadingAnimation(LoadSceneData data);

    /// The swap, which the scene-control clip starts.
    void LoadScene();

    const SceneGroup& GetActiveScene() const { return Flagged(&SceneGroup::ActiveScene, "active"); }
    QString GetCameraSceneName() const { return Flagged(&SceneGroup::ActiveCamera, "camera").DeviceTypeSceneName(); }

private:
    const SceneGroup& Flagged(bool SceneGroup::* flag, const char* role) const;
    const Engine::Clip& ControlClip() const;
    QStringList ScenesInLoadingOrder() const;

    Task<> Perform();
    void RequirePerformable() const;
    Task<> Swap();
    void UnloadScenes();
    Task<> LoadScenes(double clipStart, double clipDuration);
    Task<> ActivateScene();

    static inline Event<Engine::Scene&> SceneMounted;

    LoadSceneData _loadingScreenScriptable;
    std::vector<QPointer<Engine::Scene>> _mountedScenes;
};
}
