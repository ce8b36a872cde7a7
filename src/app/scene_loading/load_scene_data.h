#pragma once

#include <QString>

#include <vector>

namespace Crovask::TimelineSceneLoading
{
/// One logical scene, with a name for each class of device.
struct SceneGroup
{
    /// A scene that is the same on every device.
    static SceneGroup Everywhere(const QString& name) { return {name, name, name}; }

    QString DeviceTypeSceneName() const;

    QString DesktopSceneName;
    QString ConsoleSceneName;
    QString MobileSceneName;
    /// It becomes the active scene.
    bool ActiveScene = false;
    /// It holds the camera, and is loaded last.
    bool ActiveCamera = false;
    /// For the active scene: the loading screen stays until it calls `TimelineSceneLoader::OnSceneMounted`.
    bool WaitForMountTrigger = false;
};

/// A change from the scenes that are loaded to others, behind a loading screen.
struct LoadSceneData
{
    enum class Until
    {
        Loaded,
        Mounted
    };

    /// The usual change: to one scene, keeping only the boot scene.
    static LoadSceneData To(const QString& scene, Until until = Until::Loaded);

    /// Starts the change and returns at once. One that cannot be made is logged, and the current screen stays.
    void LoadScene() const;

    QString Name;
    std::vector<SceneGroup> ScenesToLoad;
    /// A name listed n times keeps n loaded scenes of that name.
    std::vector<SceneGroup> UnloadExceptions;
    /// One is chosen at random.
    std::vector<SceneGroup> LoadingScreenAnimationScenes;
};

/// The scenes that more than one floor must name.
namespace SceneNames
{
inline constexpr auto Boot = "BootScene";
inline constexpr auto Loading = "LoadingScene";
inline constexpr auto MainMenu = "MainMenuScene";
}
}
