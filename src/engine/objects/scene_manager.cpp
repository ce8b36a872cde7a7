/*
 * Turns a scene's name into a small QML text, has the stage compile it and puts the object it
 * makes under the root item. RequireLoadable compiles the same text that Load instantiates, so a
 * scene that does not compile fails before anything is made. Loaded scenes are held weakly: one
 * destroyed elsewhere reads as null, is skipped by Loaded and is swept out on the next load.
 */
#include "engine/objects/scene_manager.h"

#include "engine/objects/life_cycle.h"
#include "engine/stage.h"
#include "runtime/error.h"

#include <QQmlComponent>

#include <algorithm>

namespace Crovask::Engine
{
namespace
{
QString SourceOf(const QString& name)
{
    // The name is pasted into QML text, so only letters and digits may reach it.
    Require(!name.isEmpty() && std::ranges::all_of(name, [](QChar letter) { return letter.isLetterOrNumber(); }),
            "There is no scene named \"{}\"", name);
    return QStringLiteral("%1 { objectName: \"%1\"; anchors.fill: parent }").arg(name);
}
}

Scene& SceneManager::Load(const QString& name)
{
    RequireLoadable(name);

    // Its components find their scene among the loaded ones from their first hook on.
    const LifeCycle::Construction construction(Stage::Current().Objects());
    Scene& scene = Instantiate<Scene>(SourceOf(name), &_root);
    std::erase(_loaded, nullptr);
    _loaded.emplace_back(&scene);
    if (!_active)
        _active = &scene;
    return scene;
}

void SceneManager::RequireLoadable(const QString& name) const
{
    const QQmlComponent& prefab = Stage::Current().Compile(SourceOf(name));
    Require(prefab.isReady(), "The scene {} does not load: {}", name, prefab.errorString());
}

void SceneManager::Unload(Scene& scene)
{
    std::erase(_loaded, &scene);
    // No other loaded scene takes over; there is no active one until the next Load or
    // SetActiveScene.
    if (_active == &scene)
        _active = nullptr;
    Destroy(&scene);
}

std::vector<Scene*> SceneManager::Loaded() const
{
    std::vector<Scene*> scenes(_loaded.begin(), _loaded.end());
    std::erase(scenes, nullptr);
    return scenes;
}

Scene* SceneManager::Find(const QString& name) const
{
    for (Scene* scene : Loaded())
        if (scene->Name() == name)
            return scene;
    return nullptr;
}
}
