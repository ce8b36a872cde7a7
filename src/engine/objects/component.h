#pragma once

#include "engine/objects/objects.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "runtime/event.h"
#include "runtime/scheduler.h"

#include <QQuickItem>

namespace Crovask::Engine
{
/// An item with behaviour: the base of every screen, widget and unseen helper. QML knows the plain one as
/// `SceneObject`.
///
/// It is created when its scene or prefab stands complete, and enabled while it and all its parents are active. A task
/// that starts in one of its hooks, in a call from QML or through `Run` is cancelled before it is destroyed.
class Component : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SceneObject)
    /// Its own switch. `visible` is the same switch, but reads false under a parent that is off.
    Q_PROPERTY(bool active READ IsActive WRITE SetActive NOTIFY activeChanged)

public:
    explicit Component(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

    bool IsActive() const { return IsActiveSelf(this); }
    void SetActive(bool active);

    // The free functions, which the member above would otherwise hide from derived classes.
    static void SetActive(QQuickItem* object, bool active) { Engine::SetActive(object, active); }

    /// Between `OnEnabled` and `OnDisabled`. This is not `isEnabled`, which is Qt's switch for input.
    bool IsEnabled() const { return _enabled; }

    /// Between `OnCreated` and `OnDestroyed`.
    bool IsLive() const { return _phase == Phase::Live; }

    /// Starts a task that nobody awaits: `Run([this] { return Blink(); })`.
    void Run(const std::function<Task<>()>& start);

    /// The same for a task that is also cancelled when the component is disabled.
    void RunWhileEnabled(const std::function<Task<>()>& start);

    /// Starts a task for a caller that may outlive this component; the caller's wait is then cancelled, too.
    template <typename Start>
    decltype(auto) Owned(Start&& start)
    {
        return _tasks.Run(std::forward<Start>(start));
    }

    Q_SIGNAL void activeChanged();

protected:
    /// Every property is set and the services are there. Parents come before children; inactive components count too.
    virtual void OnCreated() {}
    virtual void OnEnabled() {}

    /// Once, at the start of the first frame in which it is enabled.
    virtual void Start() {}
    virtual void OnDisabled() {}

    /// Its tasks have unwound; all that goes with it is still there.
    virtual void OnDestroyed() {}

    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

    /// Ended when it is disabled, and when it is destroyed.
    Subscriptions _whileEnabled;
    Subscriptions _whileAlive;

private:
    friend class LifeCycle;

    enum class Phase
    {
        Building,
        Live,
        Retired
    };

    // Override these to be called each frame while enabled. The defaults take the component off that round, which is
    // why they are private: an override must not call them.
    virtual void Update(double /*deltaTime*/) { _updates = false; }
    virtual void LateUpdate(double /*deltaTime*/) { _lateUpdates = false; }

    /// The animators' round, which comes whether or not the component is enabled.
    virtual void Animate(double /*deltaTime*/) { _animates = false; }

    void Call(void (Component::*hook)());
    void RefreshEnabled();
    void CancelTasks();

    TaskScope _tasks;
    TaskScope _tasksWhileEnabled;
    Phase _phase = Phase::Building;
    bool _enabled = false;
    bool _started = false;
    bool _updates = true;
    bool _lateUpdates = true;
    bool _animates = true;
};
}
