/*
 * Turns mouse events into either a click or a drag between areas. A press records where it began,
 * a move far enough begins the drag, and a release, a lost grab or disabling ends it through
 * `EndDrag`. During the drag the object still belongs to its old area, which only hides it from
 * the row; membership changes in `AddToArea`, after a drop.
 */
#include "dialogs/drag/draggable_object.h"

#include "dialogs/drag/draggable_area.h"
#include "engine/guarded.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace Crovask::Gameplay
{
void DraggableObject::AddToArea(DraggableArea& area, std::optional<int> chosenSlot)
{
    // The new area is stored first, so listeners to the old area's `ObjectRemoved` already see it
    // as `CurrentArea`.
    if (DraggableArea* previous = std::exchange(_currentDraggableArea, &area))
        previous->RemoveDraggableObject(*this);
    area.AddDraggableObject(*this, chosenSlot);
}

void DraggableObject::MoveTo(QPointF destination, int drawingOrder)
{
    _destination = destination;
    _drawingOrder = drawingOrder;
}

void DraggableObject::Clear()
{
    // Hiding comes before forgetting the area, because ending a drag that is under way still needs
    // the area to return to.
    SetActive(false);
    _currentDraggableArea = nullptr;
}

void DraggableObject::mousePressEvent(QMouseEvent* event)
{
    Selectable::mousePressEvent(event);
    _pulled = false;
    _pressedAt = IsAvailable() ? std::optional(mapToItem(parentItem(), event->position())) : std::nullopt;
}

void DraggableObject::mouseMoveEvent(QMouseEvent* event)
{
    if (!_pressedAt)
        return;
    const QPointF pointer = parentItem()->mapFromScene(event->scenePosition());
    Engine::Guarded([&] {
        // The distance is the sum of both axes: with a threshold of 10, a move of 6 across and 5
        // down counts as 11 and is a pull.
        if (!_pulled && (pointer - *_pressedAt).manhattanLength() > QGuiApplication::styleHints()->startDragDistance())
            BeginDrag();
        if (dragging())
            DragTo(pointer);
    });
}

void DraggableObject::mouseReleaseEvent(QMouseEvent* event)
{
    _pressedAt.reset();
    Engine::Guarded([this] { EndDrag(true); });
    Selectable::mouseReleaseEvent(event);
}

void DraggableObject::mouseUngrabEvent()
{
    _pressedAt.reset();
    Engine::Guarded([this] { EndDrag(false); });
    Selectable::mouseUngrabEvent();
}

void DraggableObject::BeginDrag()
{
    // Allowed or not, this press is no longer a tap.
    _pulled = true;
    // Calls the base version by name. The override here would reset `_pressedAt`, which the grip
    // below is computed from.
    Selectable::mouseUngrabEvent();
    if (!DraggingAllowed || !_currentDraggableArea)
        return;

    // With the middle at (100, 80) and a press at (110, 85) the grip is (-10, -5), so a pointer at
    // (200, 100) puts the middle at (190, 95) and the object does not jump.
    _grip = destination() - *_pressedAt;
    _dragging = true;
    _currentDraggableArea->VisualRemoveDraggableObject(*this);
    DraggableObjectEvents::OnBeginDragObject(*this);
}

void DraggableObject::DragTo(QPointF pointer)
{
    _destination = pointer + _grip;
    DraggableArea* area = AreaAt(pointer);
    if (DraggableArea* left = std::exchange(_hoveredArea, area); left && left != area)
        left->UnhighlightObjectPosition();
    if (area)
        area->HighlightObjectPosition(area->mapFromItem(parentItem(), pointer).x());
}

void DraggableObject::EndDrag(bool dropped)
{
    if (!dragging())
        return;
    _dragging = false;

    DraggableArea* area = std::exchange(_hoveredArea, nullptr);
    // Read before the highlight is removed, since that resets the slot. It is empty where the
    // player may not order, and the object is then added at the end and sorted.
    const std::optional<int> slot = area ? area->HighlightedSlot() : std::nullopt;
    if (area)
        area->UnhighlightObjectPosition();
    if (area && dropped)
        AddToArea(*area, slot);
    else
        _currentDraggableArea->VisualReturnDraggableObject();
    DraggableObjectEvents::OnEndDragObject(*this);
}

DraggableArea* DraggableObject::AreaAt(QPointF pointer) const
{
    for (DraggableArea* area : Engine::FindAllBelow<DraggableArea>(parentItem()))
    {
        if (area->IsEnabled() && area->contains(area->mapFromItem(parentItem(), pointer)))
            return area;
    }
    return nullptr;
}
}
