#pragma once

#include <QPointer>

#include <vector>

class QQuickItem;

namespace Crovask::Engine
{
class Component;

/// Calls the hooks of the stage's components, in the right order. Screens have no need of it.
class LifeCycle
{
public:
    /// While one of these lives, new components wait for their first hooks.
    class Construction
    {
    public:
        explicit Construction(LifeCycle& objects) : _objects(objects) { ++_objects._constructions; }
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;
        ~Construction();

    private:
        LifeCycle& _objects;
    };

    void Admit(Component& component);
    void StartSoon(Component& component);
    void DestroyLater(QQuickItem& object);

    /// Unwinds the tasks of all, then disables all, then tells all. Nothing is freed.
    void Retire(std::vector<Component*> components);

    // The rounds of a frame.
    void Start();
    void Update(double deltaTime);
    void Animate(double deltaTime);
    void LateUpdate(double deltaTime);
    void DestroyDoomed();

private:
    using Components = std::vector<QPointer<Component>>;

    enum class Reach
    {
        Enabled,
        All
    };

    void CreateAdmitted();
    static void RunRound(Components& round, void (Component::*hook)(double), bool Component::* stays, Reach reach,
                         double deltaTime);

    Components _admitted;
    Components _starting;
    Components _updating;
    Components _animating;
    Components _lateUpdating;
    std::vector<QPointer<QQuickItem>> _doomed;
    int _constructions = 0;
};
}
