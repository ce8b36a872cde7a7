/*
 * Holds the one selected control and decides which controls input may reach. Move and Submit act
 * on the selection or, when there is none in use, pick a starting point. Modal scopes form a stack
 * whose last entry confines everything, and each entry remembers what to select when it goes.
 * Hooks and listeners can select something else while a change is under way, so the code stores
 * its new state first and checks it again after each call. EndFrame settles deferred requests,
 * vanished controls and the focus after modal changes.
 */
#include "engine/selection/selection.h"

#include "engine/guarded.h"
#include "engine/objects/objects.h"
#include "engine/selection/modal_scope.h"
#include "engine/stage.h"
#include "runtime/scheduler.h"

#include <algorithm>
#include <utility>

namespace Crovask::Engine
{
Selection& Selection::Current()
{
    return Stage::Current().Selection();
}

void Selection::Select(Selectable* control, std::optional<Direction> move)
{
    // Selecting the same control again runs no hooks, and a refused control leaves the present
    // selection as it is.
    if (control == _selected || (control && !Admits(*control)))
        return;

    // The new control is stored before OnDeselect runs. If that hook selects something else, the
    // comparisons with _selected below fail and this call stops announcing its own control.
    if (Selectable* previous = std::exchange(_selected, control))
    {
        previous->_selected = false;
        previous->_focusShown = false;
        previous->_focusSteered = false;
        if (previous->IsLive())
            Guarded([&] { previous->OnDeselect(); });
    }
    // Each hook may pass the selection on.
    if (control && control == _selected)
    {
        control->_selected = true;
        control->_focusShown = _navigating;
        control->_focusSteered = _navigating && move.has_value();
        Guarded([&] { control->OnSelect(move); });
    }
    // What comes up next, in the place of the notice, is there to be seen before a press reaches it.
    if (control && control == _selected && !move && HoldsPresses())
        _pressesHeldUntil = std::max(_pressesHeldUntil, Scheduler::Current().Now() + _pressGrace);
    if (control == _selected)
        Guarded([&] { Changed.Raise(control); });
}

void Selection::Move(Direction direction)
{
    if (!SendNavigationEvents)
        return;
    // Comes first, so that a starting point picked below already shows its focus.
    SetNavigating(true);
    if (HasLiveSelection())
        _selected->OnMove(direction);
    else
        SelectStartingPoint();
}

void Selection::HoldPresses(Seconds grace)
{
    // Select reads this to extend the hold. With a grace of 0.5 s asked for at 10.0, presses are
    // held until 10.5; a control that the game selects at 10.3 moves that to 10.8. Arrivals by a
    // direction extend nothing.
    _pressGrace = grace;
    _pressesHeldUntil = std::max(_pressesHeldUntil, Scheduler::Current().Now() + grace);
}

bool Selection::HoldsPresses() const
{
    return Scheduler::Current().Now() < _pressesHeldUntil;
}

void Selection::Submit()
{
    if (!SendNavigationEvents || HoldsPresses())
        return;
    SetNavigating(true);
    if (!HasLiveSelection())
    {
        SelectStartingPoint();
        // Normally the first submit only shows where the selection is. It goes on to press when
        // the top scope asks for that and its default was really selected, which an unavailable
        // default is not.
        const ModalScope* top = TopModal();
        if (!top || !top->submitsDefault() || !_selected || _selected != top->defaultSelected())
            return;
    }
    // A live selection may still be uninteractable or shut out by a scope.
    if (_selected->IsAvailable())
        _selected->OnSubmit();
}

void Selection::Scroll(QPointF delta)
{
    if (auto* handler = FindAbove<IScrollHandler>(_selected))
        handler->OnScroll(delta);
}

std::vector<Selectable*> Selection::Navigable() const
{
    std::vector<Selectable*> controls = FindAllBelow<Selectable>(&_root);
    std::erase_if(controls, [](const Selectable* control) {
        return control->navigation() == Selectable::Navigation::None || !control->IsAvailable();
    });
    return controls;
}

void Selection::SetNavigating(bool navigating)
{
    _navigating = navigating;
    if (_selected)
    {
        _selected->_focusShown = navigating;
        // This can only clear the flag. Going back to keys shows the focus again, but only a
        // Select with a direction makes it steered.
        _selected->_focusSteered = navigating && _selected->focusSteered();
    }
}

void Selection::PushModal(ModalScope& scope)
{
    if (std::ranges::find(_modals, &scope, &Modal::Scope) != _modals.end())
        return;
    // The stack runs from back to front, so this finds the rearmost open scope that must stay in
    // front of the new one.
    const auto cover = std::ranges::find_if(_modals, [&](const Modal& open) {
        return open.Scope->rank() > scope.rank() && !IsWithin(&scope, open.Scope->parentItem());
    });
    if (cover != _modals.end())
    {
        // The new scope slips in behind and the two exchange what they return to. Say A was
        // selected when the front scope opened, and the new one has default B: closing the front
        // scope selects B, and closing the new one then selects A. The top has not changed, so
        // selection and hover stay as they are.
        _modals.insert(cover, {&scope, std::exchange(cover->SelectedBefore, scope.defaultSelected())});
        return;
    }
    // Remembers the selection before it is cleared below. A control already inside the new scope
    // keeps it.
    _modals.push_back({&scope, _selected});
    _modalsChanged = true;
    if (_selected && !Admits(*_selected))
        Select(nullptr);
    // What the pointer rests on, if the new scope shuts it out, is lit no longer.
    for (const QPointer<Selectable>& control : std::exchange(_hovered, {}))
    {
        // The list was emptied before the loop, because hooks run by LosePointer may note new
        // hovers; those still admitted are put back.
        if (!control || !control->hovered())
            continue;
        if (Admits(*control))
            _hovered.push_back(control);
        else
            control->LosePointer();
    }
}

void Selection::NoteHovered(Selectable& control)
{
    std::erase_if(_hovered, [](const QPointer<Selectable>& hovered) { return !hovered || !hovered->hovered(); });
    if (std::ranges::none_of(_hovered, [&](const QPointer<Selectable>& hovered) { return hovered == &control; }))
        _hovered.emplace_back(&control);
}

void Selection::RemoveModal(const ModalScope& scope)
{
    const auto modal = std::ranges::find(_modals, &scope, &Modal::Scope);
    if (modal == _modals.end())
        return;
    // Copied out because the erase destroys the entry. A scope that goes from under another hands
    // its memory up: if X opened over A and Y over X, removing X first makes Y return to A, not to
    // something inside X.
    const QPointer<Selectable> before = modal->SelectedBefore;
    if (const auto above = _modals.erase(modal); above != _modals.end())
        above->SelectedBefore = before;
    else
        Select(before && before->IsAvailable() ? before : nullptr);
    _modalsChanged = true;
}

ModalScope* Selection::TopModal() const
{
    return _modals.empty() ? nullptr : _modals.back().Scope;
}

bool Selection::Admits(const QQuickItem& object) const
{
    return _modals.empty() || IsWithin(&object, TopModal());
}

void Selection::EndFrame()
{
    // Taken out first, so a request made by a hook in this loop waits for the next frame.
    for (const QPointer<Selectable>& control : std::exchange(_deferred, {}))
        if (control)
            Select(control);
    // Catches a control that was hidden or went out of life without anyone deselecting it. Unless
    // a modal changed too, nothing is selected until the next Move or Submit.
    if (_selected && !HasLiveSelection())
        Select(nullptr);
    // Whoever steers with keys or a pad keeps a visible focus when a modal opens and when it closes again.
    if (std::exchange(_modalsChanged, false) && _navigating && !_selected)
        SelectStartingPoint();
}

bool Selection::HasLiveSelection() const
{
    return _selected && _selected->IsLive() && IsActiveInHierarchy(_selected);
}

void Selection::SelectStartingPoint()
{
    // The top scope's default goes first, then the first navigable control in scene order. No
    // direction is passed, so the focus shows but does not count as steered.
    Selectable* preferred = TopModal() ? TopModal()->defaultSelected() : nullptr;
    if (preferred && preferred->IsAvailable())
        Select(preferred);
    else if (const std::vector<Selectable*> controls = Navigable(); !controls.empty())
        Select(controls.front());
}
}
