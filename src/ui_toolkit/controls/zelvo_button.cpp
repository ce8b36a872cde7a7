/*
 * Finds a button's neighbour by the mode set for that direction, and can report submits apart from
 * clicks.
 */
#include "ui_toolkit/controls/zelvo_button.h"

namespace Crovask::UI
{
Engine::Selectable* ZelvoButton::FindNeighbour(Engine::Direction direction) const
{
    // Indexed by the direction's number, so the order must match `Engine::Direction`: left, up,
    // right, down.
    const std::array modes{leftNavigationMode(), upNavigationMode(), rightNavigationMode(), downNavigationMode()};
    const auto checked = [this](Selectable* target) { return CanSelectSelectable(target) ? target : nullptr; };
    switch (modes.at(static_cast<size_t>(direction)))
    {
    case NavigationMode::Inherited: return checked(Control::FindNeighbour(direction));
    case NavigationMode::Blocked: return nullptr;
    case NavigationMode::Linked: return checked(ExplicitNeighbour(direction));
    case NavigationMode::Nearest:
        // `Navigation::None` turns the nearest search off too.
        return navigation() == Navigation::None ? nullptr : FindInDirection(Engine::UnitVector(direction));
    }
    return nullptr;
}

bool ZelvoButton::CanSelectSelectable(const Selectable* target) const
{
    return !checkTargetIsInteractable() || (target && target->IsInteractable());
}

void ZelvoButton::OnSubmit()
{
    if (!separateInputEvents())
        return Control::OnSubmit();
    // This path skips `Control::OnSubmit`, so it flashes and sounds by itself.
    FlashPressed();
    PlaySound();
    Submitted.Raise();
    Q_EMIT submitted();
}
}
