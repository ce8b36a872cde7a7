#include "ui_toolkit/selection/selection_helpers.h"

#include "engine/guarded.h"
#include "engine/selection/selection.h"
#include "engine/stage.h"
#include "ui_toolkit/selection/neighbours.h"

namespace Crovask::UI
{
using namespace Engine;

void ProxyButton::OnSelect(std::optional<Direction>)
{
    const auto target = std::ranges::find_if(_selectables, [](const Selectable* control) {
        return IsUsable(control) && control->navigation() != Navigation::None;
    });
    if (target == _selectables.end())
        return;
    Log::Info("Selecting proxy selectable object {}", NameOf(**target));
    // Deferred, because OnSelect runs while the proxy itself is being selected.
    SelectDeferred(**target);
}

void ProxyButton::Update(double)
{
    // With an empty list any_of is false, so the proxy is not interactable either.
    SetInteractable(std::ranges::any_of(_selectables, IsUsable));
}

void SelectableDisabledHandler::OnDisabled()
{
    const Selectable* control = FindAbove<Selectable>(this);
    if (!control || !control->selected())
        return;
    if (Selectable* next = selectVertical() ? FindNextInteractiveSelectableVertical(*control, upFirst())
                                            : FindNextInteractiveSelectableHorizontal(*control, leftFirst()))
        next->Select();
}

Selectable* MoveBetweenSelectablesComponent::GetCurrentSelectable()
{
    return Selection::Current().Selected();
}

void MoveBetweenSelectablesComponent::HandleTabbingToSelectable(bool backwards)
{
    const Selectable* current = GetCurrentSelectable();
    if (!current)
        return;
    Selection::Current().SetNavigating(true);
    // Down is tried before Right, or Up before Left when going backwards, and the first neighbour
    // found ends the walk.
    for (const Direction forwards : {Direction::Down, Direction::Right})
        if (Selectable* next = current->FindNeighbour(backwards ? Opposite(forwards) : forwards))
            return next->Select();
}

void MoveBetweenSelectablesComponent::SelectCurrentSelectable()
{
    // The cast gives null for no selection as well as for other kinds of control.
    if (auto* button = qobject_cast<ZelvoButton*>(GetCurrentSelectable()))
        button->Click();
}

// It listens at the window, because the keys that are pressed in a text field never reach the engine's keyboard.
void MoveBetweenSelectablesComponent::OnEnabled()
{
    Stage::Current().Window().installEventFilter(this);
}

void MoveBetweenSelectablesComponent::OnDisabled()
{
    Stage::Current().Window().removeEventFilter(this);
}

bool MoveBetweenSelectablesComponent::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto& press = static_cast<const QKeyEvent&>(*event);
    // Qt reports Shift+Tab as Key_Backtab, so that counts whatever moveForwardKey is.
    const bool tabs = press.key() == moveForwardKey() || press.key() == Qt::Key_Backtab;
    // An unset selectKey is Key_unknown, which must not match keys that Qt cannot identify.
    const bool presses = press.key() == selectKey() && press.key() != Qt::Key_unknown;
    if (tabs)
        Guarded([&] { HandleTabbingToSelectable(press.modifiers().testFlag(Qt::ShiftModifier)); });
    else if (presses)
        Guarded(SelectCurrentSelectable);
    // True stops the event here, even if nothing was selected to act on.
    return tabs || presses;
}
}
