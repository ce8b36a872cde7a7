#pragma once

#include "engine/selection/selectable.h"

namespace Crovask::Gameplay
{
class DraggableArea;
class DraggableObject;

struct DraggableObjectEvents
{
    static inline Event<DraggableObject&> BeginDragObject;
    /// After the area that it was dropped on, if any, has taken it.
    static inline Event<DraggableObject&> EndDragObject;

    static void OnBeginDragObject(DraggableObject& object) { BeginDragObject.Raise(object); }
    static void OnEndDragObject(DraggableObject& object) { EndDragObject.Raise(object); }
};

/// Something that the player drags from one area to another. It keeps its parent throughout, and can be dropped on the
/// areas below that parent. QML keeps its middle on `destination`, gliding there unless it is being dragged.
///
/// A press that is no drag is an ordinary click.
class DraggableObject : public Engine::Selectable
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(QPointF, destination)
    CROVASK_PROPERTY(bool, dragging)
    /// Later slots of an area lie on top.
    CROVASK_PROPERTY(int, drawingOrder)

public:
    using Selectable::Selectable;

    DraggableArea* CurrentArea() const { return _currentDraggableArea; }

    /// Leaves its area, if it has one, and joins this one: at the end, or at the slot that the player chose.
    void AddToArea(DraggableArea& area, std::optional<int> chosenSlot = std::nullopt);

    void MoveTo(QPointF destination, int drawingOrder);

    /// Forgets its area and any drag, and hides.
    virtual void Clear();

    /// Off, it can still be hovered and tapped.
    bool DraggingAllowed = true;

protected:
    void OnDisabled() override { EndDrag(false); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// The window lost the focus or the touch was cancelled: the release will never come.
    void mouseUngrabEvent() override;

private:
    void BeginDrag();
    void DragTo(QPointF pointer);
    void EndDrag(bool dropped);
    DraggableArea* AreaAt(QPointF pointer) const;

    DraggableArea* _currentDraggableArea = nullptr;
    DraggableArea* _hoveredArea = nullptr;
    /// In the parent's coordinates, as is the way from the pointer to the object's middle.
    std::optional<QPointF> _pressedAt;
    QPointF _grip;
    bool _pulled = false;
};
}
