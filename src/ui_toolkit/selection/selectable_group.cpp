/*
 * Manages a set of controls as one menu: which can be navigated to, which was selected last and
 * which gets the selection when the menu comes to the front. While a group is not in front its
 * members' navigation modes are set aside, and they come back when it returns or a member leaves.
 * Selecting is deferred: a request passes a function that picks the control at the end of the
 * frame. Changes of the selection come back through ButtonSelected, which remembers the control
 * for next time. The horizontal group also links its members left to right.
 */
#include "ui_toolkit/selection/selectable_group.h"

#include "engine/selection/selection.h"
#include "ui_toolkit/input/input_manager.h"
#include "ui_toolkit/selection/neighbours.h"

namespace Crovask::UI
{
using namespace Engine;

void SelectableGroup::Member::SetNavigable(bool navigable)
{
    // A cached mode means that navigation is off now. The call therefore goes on only when the
    // state changes; a second switch-off would otherwise store None over the control's own mode.
    if (!Control || navigable != CachedMode.has_value())
        return;
    // Taken before the cache is changed below: the stored mode when switching on, None when
    // switching off.
    const Selectable::Navigation mode = CachedMode.value_or(Selectable::Navigation::None);
    CachedMode = navigable ? std::nullopt : std::optional(Control->navigation());
    Control->SetNavigation(mode);
}

void SelectableGroup::OnCreated()
{
    for (Selectable* control : _selectables)
        AddSelectableItem(control);
    // Without a list, the group gathers the controls below it. Those that find another group above
    // them are left to that group, and those with navigation None stay out.
    if (_selectables.empty())
        for (Selectable* control : FindAllBelow<Selectable>(this))
            if (control->navigation() != Selectable::Navigation::None && FindAbove<SelectableGroup>(control) == this)
                AddSelectableItem(control);
    _whileAlive += Selection::Current().Changed.Subscribe(this, &SelectableGroup::ButtonSelected);
}

void SelectableGroup::OnEnabled()
{
    // Nothing is selected for a player who uses neither navigation nor a connected gamepad.
    if (selectDefaultOnEnable() && IsSteered())
        SelectLastOrDefaultSelectable();
}

void SelectableGroup::SetActive(bool active, bool selectDefault)
{
    if (active == _inFront)
        return;
    UpdateSelectableNavigationState(active);
    // Must be set before the selection below, which does nothing for a group that is not in front.
    _inFront = active;
    // A group that leaves the front does not keep the selection on one of its members.
    if (!active && Contains(Selection::Current().Selected()))
        Selection::Current().Select(nullptr);
    if (active && selectDefault && IsSteered())
        SelectLastOrDefaultSelectable();
}

void SelectableGroup::UpdateSelectableNavigationState(bool active)
{
    for (Member& member : _members)
        member.SetNavigable(active);
}

SelectableGroup::Controls SelectableGroup::Selectables() const
{
    // Destroyed controls are left out, so an index into this list can differ from one into the
    // members until Refresh has run.
    Controls controls;
    for (const Member& member : _members)
        if (member.Control)
            controls.push_back(member.Control);
    return controls;
}

bool SelectableGroup::Contains(const Selectable* control) const
{
    return control && std::ranges::any_of(_members, [=](const Member& member) { return member.Control == control; });
}

void SelectableGroup::AddSelectableItem(Selectable* control, bool updateNavigation)
{
    // Drops dead members first, so that the size taken as the index is the true end of the list.
    Refresh();
    InsertSelectableItem(static_cast<int>(_members.size()), control, updateNavigation);
}

void SelectableGroup::InsertSelectableItem(int index, Selectable* control, bool updateNavigation)
{
    Require(index >= 0 && index <= std::ssize(_members), "A group of {} controls has no place {}", _members.size(),
            index);
    // Null and duplicates are ignored. A control that joins while the group is not in front loses
    // its navigation at once, like the other members.
    if (control && !Contains(control))
        _members.insert(_members.begin() + index, {control})->SetNavigable(_inFront);
    Refresh();
    if (updateNavigation)
        UpdateNavigation();
}

void SelectableGroup::RemoveSelectableItem(Selectable* control, bool updateNavigation)
{
    if (control && control == _lastSelected)
    {
        // The neighbour, left first and then right, takes over as the remembered control. It is
        // null when neither side has a usable one, and the default is then used.
        _lastSelected = FindNextInteractiveSelectableHorizontal(*control, true);
        // The new control is chosen only at the end of the frame, when this one is no longer a
        // member.
        if (control == Selection::Current().Selected())
            SelectLastOrDefaultSelectable();
    }
    if (const auto member = std::ranges::find(_members, QPointer(control), &Member::Control); member != _members.end())
    {
        // Gives the control its own mode back, as the only copy of it goes with the member.
        member->SetNavigable(true);
        _members.erase(member);
    }
    Refresh();
    if (updateNavigation)
        UpdateNavigation();
}

void SelectableGroup::RefreshWithSelectables(const Controls& controls, bool updateNavigationLinks)
{
    // The remembered control is kept, so a refill that still holds it can return the selection to
    // it.
    Clear();
    for (Selectable* control : controls)
        AddSelectableItem(control);
    if (updateNavigationLinks)
        UpdateNavigation();
}

void SelectableGroup::Refresh()
{
    std::erase_if(_members, [](const Member& member) { return !member.Control; });
}

void SelectableGroup::Clear()
{
    // Restores the modes before the members that store them are dropped. The qualified call skips
    // the override of a derived group, which would link controls that are about to leave.
    SelectableGroup::UpdateSelectableNavigationState(true);
    _members.clear();
}

void SelectableGroup::SetButtonsInteractive(bool interactive) const
{
    // Every member is named here, so there are no others to disable.
    SetSelectablesInteractive(Selectables(), interactive, false);
}

void SelectableGroup::SetSelectablesInteractive(const Controls& controls, bool interactive, bool disableOthers) const
{
    // For members A, B and C with B named, interactive and disableOthers both true, B is switched
    // on and A and C off. Without disableOthers only B is touched. Named controls that are not
    // members are passed over.
    for (Selectable* control : Selectables())
        if (const bool named = std::ranges::count(controls, control) > 0; named || disableOthers)
            control->SetInteractable(named && interactive);
}

void SelectableGroup::SelectDefault()
{
    SelectSoon([this] {
        const Controls controls = Selectables();
        // An index outside the list selects nothing, whereas LastOrDefault clamps it.
        return defaultSelected() >= 0 && defaultSelected() < std::ssize(controls) ? controls[defaultSelected()]
                                                                                  : nullptr;
    });
}

void SelectableGroup::SelectLastOrDefaultSelectable()
{
    // Checked now and again in the function, since the group may leave the front before the frame
    // ends.
    if (_inFront)
        SelectSoon([this] { return _inFront ? LastOrDefault() : nullptr; });
}

void SelectableGroup::SelectFirstInteractable()
{
    SelectSoon([this] {
        const Controls controls = Selectables();
        // Takes the first usable member in group order, whatever was selected last.
        const auto first = std::ranges::find_if(controls, IsUsable);
        return first == controls.end() ? nullptr : *first;
    });
}

void SelectableGroup::ButtonSelected(Selectable* control)
{
    // A row that a list has made since counts, too.
    if (!Contains(control) && FindAbove<SelectableGroup>(control) != this)
        return;
    _lastSelected = control;
    MenuSelected.Raise(*this);
}

bool SelectableGroup::IsSteered() const
{
    return Selection::Current().IsNavigating() || _inputManager->ConnectedUserCount() > 0;
}

Selectable* SelectableGroup::LastOrDefault() const
{
    // The remembered control only has to be active; its interactable flag is not asked.
    if (_lastSelected && IsActiveInHierarchy(_lastSelected))
        return _lastSelected;
    const Controls controls = Selectables();
    // With 3 controls, a default of -1 gives the first and one of 7 gives the last. The empty case
    // is taken out before, since clamp needs an upper bound that is not below the lower.
    return controls.empty() ? nullptr
                            : controls[std::clamp(defaultSelected(), 0, static_cast<int>(controls.size()) - 1)];
}

void SelectableGroup::SelectSoon(std::function<Selectable*()> choose)
{
    if (IsLive() && CanSelectLastOrDefault())
        Run([&] { return SelectAtEndOfFrame(std::move(choose)); });
}

// Takes the function by value, so that the coroutine owns it across the wait.
Task<> SelectableGroup::SelectAtEndOfFrame(std::function<Selectable*()> choose)
{
    co_await EndOfFrame();
    // The choice is made after the wait, so it sees members added or removed during the frame.
    // Whether selecting is allowed is asked again for the same reason.
    if (Selectable* control = choose(); control && IsActiveInHierarchy(control) && CanSelectLastOrDefault())
        control->Select();
}

void HorizontalSelectableGroup::UpdateNavigation()
{
    const Controls controls = Selectables();
    Selectable* previous = nullptr;
    for (size_t i = 0; i < controls.size(); ++i)
    {
        if (!IsUsable(controls[i]))
            continue;
        // The next control is linked before it is known to be usable, and a later pass corrects
        // it. With A, an unusable B and C, A first points right to B; at C the previous one is
        // still A, so A and C are linked to each other.
        LinkButtonNavigationHorizontal(*controls[i], previous, i + 1 < controls.size() ? controls[i + 1] : nullptr);
        previous = controls[i];
    }
}

void HorizontalSelectableGroup::UpdateSelectableNavigationState(bool active)
{
    // The base class gives the modes back first, and the links are made after that.
    SelectableGroup::UpdateSelectableNavigationState(active);
    if (active && autoUpdateNavigation())
        UpdateNavigation();
}

void HorizontalSelectableGroup::LinkButtonNavigationHorizontal(Selectable& current, Selectable* previous,
                                                               Selectable* next)
{
    // The first usable control has no previous one and leads out of the group through
    // leftFromFirst; the last in the list leads out through rightFromLast.
    current.SetExplicitNeighbour(Direction::Left, previous ? previous : leftFromFirst());
    current.SetExplicitNeighbour(Direction::Right, next ? next : rightFromLast());
    // Both directions are set, so that a move and its reverse lead between the same two controls.
    if (previous)
        previous->SetExplicitNeighbour(Direction::Right, &current);
    if (next)
        next->SetExplicitNeighbour(Direction::Left, &current);
}

void SelectableItemGroupUpdater::OnDisabled()
{
    // A control that is switched off leaves its group, which also hands on its place as the
    // remembered or selected one.
    if (group())
        _group->RemoveSelectableItem(selectable());
}
}
