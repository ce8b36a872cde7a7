/*
 * Walks the chain of neighbours between controls to find one that can be used, for keyboard and
 * gamepad navigation. The horizontal and vertical searches try one side and then the other through
 * the same walk. PassThrough uses the walk to carry a move past a control, and leaves the
 * selecting to the end of the frame.
 */
#include "ui_toolkit/selection/neighbours.h"

#include "engine/selection/selection.h"

namespace Crovask::UI
{
using namespace Engine;

namespace
{
Selectable* FindOnEitherSide(const Selectable& from, Direction preferred)
{
    // The second walk starts again from the same control and runs only when the first found
    // nothing.
    Selectable* found = FindNextInteractiveSelectable(from, preferred);
    return found ? found : FindNextInteractiveSelectable(from, Opposite(preferred));
}
}

bool IsUsable(const Selectable* control)
{
    return control && control->interactable() && IsActiveInHierarchy(control);
}

Selectable* FindNextInteractiveSelectable(const Selectable& from, Direction direction)
{
    // Neighbours may form a ring. From A, with B and C unusable and C leading back to A, the walk
    // sees B and C, finds A already in the set and gives null. The start is in the set from the
    // outset, so it is never its own result.
    std::set<const Selectable*> seen{&from};
    for (Selectable* next = from.FindNeighbour(direction); next && seen.insert(next).second;
         next = next->FindNeighbour(direction))
        if (IsUsable(next))
            return next;
    return nullptr;
}

Selectable* FindNextInteractiveSelectableHorizontal(const Selectable& from, bool leftFirst)
{
    return FindOnEitherSide(from, leftFirst ? Direction::Left : Direction::Right);
}

Selectable* FindNextInteractiveSelectableVertical(const Selectable& from, bool upFirst)
{
    return FindOnEitherSide(from, upFirst ? Direction::Up : Direction::Down);
}

void PassThrough(const Selectable& control, Direction move)
{
    Selectable* next = FindNextInteractiveSelectable(control, move);
    // Turning back takes the direct neighbour without asking whether it is usable. For a move to
    // the right, that is the control on the left.
    if (!next)
        next = control.FindNeighbour(Opposite(move));
    // A control taken out of navigation is not selected, even as the way back.
    if (next && next->navigation() != Selectable::Navigation::None)
        Selection::Current().SelectAtEndOfFrame(next);
}

void SelectDeferred(Selectable& control)
{
    Log::Info("Selecting deferred selectable {}", NameOf(control));
    Selection::Current().SelectAtEndOfFrame(&control);
}
}
