/*
 * Keeps the queues and per-frame rounds that drive component hooks. Admitted components wait until
 * the last `Construction` ends, then are created in scene order, enabled, and queued for `Start`.
 * Destruction is also queued, and `DestroyDoomed` retires whole subtrees before it frees them.
 * Hooks can add to any of these lists or free components while a pass runs, so the passes swap
 * queues out first and hold `QPointer`s.
 */
#include "engine/objects/life_cycle.h"

#include "engine/guarded.h"
#include "engine/objects/component.h"

#include <algorithm>
#include <map>

namespace Crovask::Engine
{
namespace
{
/// The way down from the root, by each item's place among its siblings. These sort into the order of the scene.
std::vector<qsizetype> PlaceInScene(const QQuickItem* item)
{
    // The second child of the root's first child gets {0, 1}, and its parent {0}. A prefix sorts
    // first, so parents come before their children; the root itself gets an empty place.
    std::vector<qsizetype> place;
    for (; item->parentItem(); item = item->parentItem())
        place.insert(place.begin(), item->parentItem()->childItems().indexOf(item));
    return place;
}
}

LifeCycle::Construction::~Construction()
{
    if (--_objects._constructions == 0)
        _objects.CreateAdmitted();
}

void LifeCycle::Admit(Component& component)
{
    // Outside any other construction, the end of this one creates the component at once. Inside
    // one, the count only falls from 2 to 1 and the component keeps waiting.
    const Construction construction(*this);
    _admitted.emplace_back(&component);
}

void LifeCycle::CreateAdmitted()
{
    // A component admitted twice has the same place and so enters once. Retired ones fail the
    // phase check and are never created again.
    std::map<std::vector<qsizetype>, QPointer<Component>> inOrder;
    for (const QPointer<Component>& component : std::exchange(_admitted, {}))
        if (component && component->_phase == Component::Phase::Building && component->window())
            inOrder.emplace(PlaceInScene(component), component);

    for (const auto& [place, component] : inOrder)
    {
        // An earlier `OnCreated` in this loop may have freed this one or taken it out of the
        // window.
        if (!component || !component->window())
            continue;
        component->_phase = Component::Phase::Live;
        for (Components* round : {&_updating, &_animating, &_lateUpdating})
            round->push_back(component);
        component->Call(&Component::OnCreated);
    }
    // A separate loop, so that the `OnCreated` hooks of the batch have run before it enables the
    // components.
    for (const auto& [place, component] : inOrder)
        if (component)
            component->RefreshEnabled();
}

void LifeCycle::StartSoon(Component& component)
{
    _starting.emplace_back(&component);
}

void LifeCycle::DestroyLater(QQuickItem& object)
{
    _doomed.emplace_back(&object);
}

void LifeCycle::Retire(std::vector<Component*> components)
{
    // Skips those never created and those already retired, so `OnDestroyed` runs at most once.
    std::erase_if(components, [](const Component* component) { return !component->IsLive(); });
    const Components going(components.begin(), components.end());
    const auto forEach = [&going](const auto& step) {
        for (const QPointer<Component>& component : going)
            if (component)
                step(*component);
    };

    // The phase changes for all first: from here `Run` refuses new tasks, and `RefreshEnabled`
    // below sees a component that is not live and disables it.
    forEach([](Component& component) { component._phase = Component::Phase::Retired; });
    forEach([](Component& component) { component.CancelTasks(); });
    forEach([](Component& component) { component.RefreshEnabled(); });
    forEach([](Component& component) {
        component._whileAlive.Clear();
        component.Call(&Component::OnDestroyed);
    });
    // The last hooks may have started tasks of their own.
    forEach([](Component& component) { component.CancelTasks(); });
}

void LifeCycle::Start()
{
    // A `Start` hook may enable further components, which then start in this same round. One that
    // was disabled meanwhile is dropped unmarked, and is queued again when next enabled.
    while (!_starting.empty())
        for (const QPointer<Component>& component : std::exchange(_starting, {}))
            if (component && component->IsEnabled() && !std::exchange(component->_started, true))
                component->Call(&Component::Start);
}

void LifeCycle::Update(double deltaTime)
{
    RunRound(_updating, &Component::Update, &Component::_updates, Reach::Enabled, deltaTime);
}

void LifeCycle::Animate(double deltaTime)
{
    RunRound(_animating, &Component::Animate, &Component::_animates, Reach::All, deltaTime);
}

void LifeCycle::LateUpdate(double deltaTime)
{
    RunRound(_lateUpdating, &Component::LateUpdate, &Component::_lateUpdates, Reach::Enabled, deltaTime);
}

void LifeCycle::RunRound(Components& round, void (Component::*hook)(double), bool Component::* stays, Reach reach,
                         double deltaTime)
{
    // By index, because a hook may make components.
    for (size_t index = 0; index < round.size(); ++index)
    {
        // Entries are emptied here and erased after the loop, which keeps the indexes valid. A
        // default hook clears its `stays` flag when called, so the component leaves on the next
        // round; a disabled one keeps its place.
        Component* component = round[index];
        if (!component || !component->IsLive() || !(component->*stays))
            round[index].clear();
        else if (reach == Reach::All || (component->_enabled && component->_started))
            Guarded([&] { component->Owned([&] { (component->*hook)(deltaTime); }); });
    }
    std::erase_if(round, [](const QPointer<Component>& component) { return component.isNull(); });
}

void LifeCycle::DestroyDoomed()
{
    // Hooks and destructors may doom more objects, which go in another pass of this loop.
    while (!_doomed.empty())
    {
        const std::vector<QPointer<QQuickItem>> doomed = std::exchange(_doomed, {});
        std::vector<Component*> components;
        // An object may be doomed along with its parent, so components are collected without
        // duplicates. One already freed yields none.
        for (const QPointer<QQuickItem>& object : doomed)
            for (Component* component : FindAllBelow<Component>(object))
                if (std::ranges::find(components, component) == components.end())
                    components.push_back(component);
        Retire(std::move(components));

        // Tasks elsewhere that waited on these unwind now, while all that they may touch still exists.
        Scheduler::Current().ResumeQueued();
        // If deleting a parent took a doomed child with it, the child's pointer is now null and
        // deleting it does nothing.
        for (const QPointer<QQuickItem>& object : doomed)
            delete object.data();
    }
}
}
