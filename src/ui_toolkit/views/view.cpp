/*
 * Ties views to the focus, the selection and the cancel button. A view registers with the
 * controller when it is enabled, and the controller calls back when the focus comes or goes, which
 * switches the view's selectable groups on or off. For a view with a single group, selecting one
 * of its controls asks for the focus along the same path.
 */
#include "ui_toolkit/views/view.h"

#include "engine/selection/modal_scope.h"
#include "engine/selection/selection.h"
#include "ui_toolkit/input/input_manager.h"

namespace Crovask::UI
{
using namespace Engine;

void View::OnEnabled()
{
    _whileEnabled += Selection::Current().Changed.Subscribe(this, &View::ButtonSelected);
    // Has to come before the focus is requested, since the controller ignores a view it does not
    // know.
    _viewController->AddView(this);
    if (focusOnEnabled())
        SetFocusedView();
}

void View::FocusGained()
{
    if (selectableGroup())
        _selectableGroup->SetActive(true, true);
}

void View::FocusLost()
{
    if (selectableGroup())
        _selectableGroup->SetActive(false, true);
    // Each gain of focus adds its listeners anew, so any left over here would answer one press
    // several times.
    _whileFocused.Clear();
}

void View::ListenForCancel(bool onRelease, std::function<void()> callback)
{
    const auto answer = [this, callback = std::move(callback)] {
        // Asked at the moment of the press, because what the selection admits can change after the
        // listener was added.
        if (!IsShutOut())
            Owned(callback);
    };
    _whileFocused += _inputManager->PrimaryUser()->AddInputEventDelegate(
        answer, onRelease ? ButtonEvent::JustReleased : ButtonEvent::JustPressed, InputAction::UICancel);
}

void View::ButtonSelected(Selectable* control)
{
    // The group is asked as well, so its controls count even where the search upwards does not
    // arrive at this view.
    if (FindAbove<IView>(control) == this || (selectableGroup() && _selectableGroup->Contains(control)))
        SetFocusedView();
}

bool View::IsShutOut() const
{
    const Selection& selection = Selection::Current();
    const bool groupAdmitted = selectableGroup() && selection.Admits(*selectableGroup());
    // All three must fail: neither the view nor its group is admitted, and the top modal does not
    // belong to this view. A view therefore still hears cancel while a modal of its own is in
    // front.
    return !selection.Admits(*this) && !groupAdmitted && FindAbove<IView>(selection.TopModal()) != this;
}

void CancelableView::FocusGained()
{
    View::FocusGained();
    ListenForCancel(false, [this] { OnCancelButtonPressed(); });
}

void CancelableView::OnCancelButtonPressed()
{
    CancelPressed.Raise();
    Q_EMIT cancelPressed();
}

void MultiGroupView::OnEnabled()
{
    _viewController->AddView(this);
    for (SelectableGroup* group : _selectableGroups)
        _whileEnabled += group->MenuSelected.Subscribe([this](SelectableGroup& used) { _lastFocused = &used; });
}

void MultiGroupView::FocusGained()
{
    // Only the group to start in selects, or each would report a selection and be remembered in turn.
    for (SelectableGroup* group : _selectableGroups)
        group->SetActive(true, false);
    const auto first = std::ranges::find_if(_selectableGroups, &SelectableGroup::CanSelectLastOrDefault);
    // The remembered group may have been destroyed, which empties the pointer, or have nothing to
    // select. Then the first group that can select takes over, and if there is none, nothing is
    // selected.
    if (_lastFocused && _lastFocused->CanSelectLastOrDefault())
        _lastFocused->SelectLastOrDefaultSelectable();
    else if (first != _selectableGroups.end())
        (*first)->SelectLastOrDefaultSelectable();
}

void MultiGroupView::FocusLost()
{
    for (SelectableGroup* group : _selectableGroups)
        group->SetActive(false, true);
}
}
