/*
 * Keeps the held objects in order and recomputes the whole row whenever something is added,
 * removed, lifted or highlighted. The row that is laid out differs from the one held: a lifted
 * object is left out, and a highlighted slot adds a gap. Positions go out through `MoveTo`, and
 * listeners are told of a change only after the layout.
 */
#include "dialogs/drag/draggable_area.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Gameplay
{
void DraggableArea::Clear()
{
    _heldObjects.clear();
    _liftedObject = nullptr;
    OnContentChanged();
}

void DraggableArea::SetHeldObjectAllowDragging(bool allowed)
{
    for (DraggableObject* object : _heldObjects)
        object->DraggingAllowed = allowed;
}

void DraggableArea::AddDraggableObject(DraggableObject& object, std::optional<int> chosenSlot)
{
    // The chosen slot was counted without the dragged object. `AddToArea` has taken that object
    // out of its old area by now, so the index fits even when it is dropped where it came from.
    _heldObjects.insert(chosenSlot ? _heldObjects.begin() + *chosenSlot : _heldObjects.end(), &object);
    if (!chosenSlot)
        SortObjects(_heldObjects);
    LayOut();
    ObjectAdded.Raise(*this, object);
    OnContentChanged();
}

void DraggableArea::RemoveDraggableObject(DraggableObject& object)
{
    std::erase(_heldObjects, &object);
    VisualReturnDraggableObject();
    ObjectRemoved.Raise(*this, object);
    OnContentChanged();
}

void DraggableArea::VisualRemoveDraggableObject(const DraggableObject& object)
{
    _liftedObject = &object;
    LayOut();
}

void DraggableArea::VisualReturnDraggableObject()
{
    _liftedObject = nullptr;
    LayOut();
}

void DraggableArea::HighlightObjectPosition(double x)
{
    _highlighted = true;
    if (!playerCanOrder())
        return;

    // One more than the objects shown, for the gap that the dragged one would fill.
    const int slotCount = static_cast<int>(VisualHeldObjects().size()) + 1;
    const auto distanceTo = [&](int slot) { return std::abs(SlotCentre(slot, slotCount).x() - x); };
    int nearest = 0;
    // Distances fall and then rise along the row, so the search can stop at the first slot that is
    // no nearer. On a tie the earlier slot stays.
    while (nearest + 1 < slotCount && distanceTo(nearest + 1) < distanceTo(nearest))
        ++nearest;
    _highlightedSlot = nearest;
    LayOut();
}

void DraggableArea::UnhighlightObjectPosition()
{
    _highlighted = false;
    _highlightedSlot.reset();
    LayOut();
}

DraggableArea::Objects DraggableArea::VisualHeldObjects() const
{
    Objects objects = _heldObjects;
    std::erase(objects, _liftedObject);
    return objects;
}

QPointF DraggableArea::SlotCentre(int slot, int slotCount) const
{
    const QQuickItem& row = slotRow() ? *slotRow() : static_cast<const QQuickItem&>(*this);
    // In a row 650 wide with slots of 150, three objects keep the full pitch and stand at 175, 325
    // and 475. Six are squeezed to (650 - 150) / 5 = 100 and stand from 75 to 575. The `max`
    // avoids dividing by zero for a single slot.
    const double pitch = std::min(slotWidth(), (row.width() - slotWidth()) / std::max(1, slotCount - 1));
    return mapFromItem(&row, {row.width() / 2 + pitch * (slot - (slotCount - 1) / 2.0), row.height() / 2});
}

void DraggableArea::LayOut()
{
    Objects row = VisualHeldObjects();
    // The null takes up a slot and so pushes the others apart; the loop below skips it.
    if (_highlightedSlot)
        row.insert(row.begin() + *_highlightedSlot, nullptr);

    const int slotCount = static_cast<int>(row.size());
    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (DraggableObject* object = row[static_cast<size_t>(slot)])
            object->MoveTo(mapToItem(object->parentItem(), SlotCentre(slot, slotCount)), slot);
    }
}
}
