#pragma once

#include "engine/objects/scene.h"

#include <vector>

namespace Crovask::Engine
{
/// The scenes on the stage. Loading adds one to those that are there.
class SceneManager
{
public:
    explicit SceneManager(QQuickItem& root) : _root(root) {}

    /// Loads the scene `name`.qml of any floor; throws when there is none. The first scene becomes the active one.
    Scene& Load(const QString& name);

    /// Throws what `Load` would throw for a scene that is missing or does not compile, and makes nothing.
    void RequireLoadable(const QString& name) const;

    /// The scene no longer counts as loaded, and is destroyed at the end of the frame.
    void Unload(Scene& scene);

    /// In the order of loading.
    std::vector<Scene*> Loaded() const;
    Scene* Find(const QString& name) const;

    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene) { _active = &scene; }

private:
    QQuickItem& _root;
    std::vector<QPointer<Scene>> _loaded;
    QPointer<Scene> _active;
};
}
