/*
 * Translates Qt's item notifications into the component life cycle. Completion or entering a
 * window admits a component, leaving the window retires it, and visibility changes lead to
 * `RefreshEnabled`. Hooks go through `Call`, which runs them inside `_tasks`, so the tasks that
 * they start are cancelled with the component.
 */
#include "engine/objects/component.h"

#include "engine/guarded.h"
#include "engine/objects/life_cycle.h"
#include "engine/stage.h"

namespace Crovask::Engine
{
void Component::SetActive(bool active)
{
    if (active == IsActive())
        return;
    setVisible(active);
    Q_EMIT activeChanged();
}

void Component::Run(const std::function<Task<>()>& start)
{
    // Works before `OnCreated` too, but a retired component starts nothing more.
    if (_phase != Phase::Retired)
        Guarded([&] { _tasks.Run(start).Forget(); });
}

void Component::RunWhileEnabled(const std::function<Task<>()>& start)
{
    if (_enabled)
        Guarded([&] { _tasksWhileEnabled.Run(start).Forget(); });
}

void Component::componentComplete()
{
    // One that is written as a property's value, as in `animator: StateAnimator {}`, has an owner but no place yet.
    if (!parentItem())
        setParentItem(qobject_cast<QQuickItem*>(parent()));
    QQuickItem::componentComplete();
    // Without a window, admission waits until `itemChange` reports one.
    if (window())
        Stage::Current().Objects().Admit(*this);
}

void Component::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemVisibleHasChanged)
        RefreshEnabled();
    // Repeaters and loaders take an item out of the window before they free it.
    else if (change == ItemSceneChange && !data.window && IsLive())
        Stage::Current().Objects().Retire({this});
    else if (change == ItemSceneChange && data.window && isComponentComplete())
        Stage::Current().Objects().Admit(*this);
}

void Component::Call(void (Component::*hook)())
{
    Guarded([&] { _tasks.Run([&] { (this->*hook)(); }); });
}

void Component::RefreshEnabled()
{
    const bool enabled = IsLive() && IsActiveInHierarchy(this);
    // The flag changes before any hook runs, so a hook that switches the item again compares
    // against the new state, and repeated notifications do nothing.
    if (std::exchange(_enabled, enabled) == enabled)
        return;
    if (enabled)
    {
        // Enabling twice before the next `Start` round queues it twice; `LifeCycle::Start` ignores
        // the second entry.
        if (!_started)
            Stage::Current().Objects().StartSoon(*this);
        Call(&Component::OnEnabled);
    }
    else
    {
        // Tasks and subscriptions bound to the enabled state end before `OnDisabled` runs.
        _tasksWhileEnabled.Cancel();
        _whileEnabled.Clear();
        Call(&Component::OnDisabled);
    }
}

void Component::CancelTasks()
{
    _tasksWhileEnabled.Cancel();
    _tasks.Cancel();
}
}
