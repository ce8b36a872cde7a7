#pragma once

#include "dialogs/drag/draggable_object.h"

namespace Crovask::Gameplay
{
/// A place where objects are dropped. It keeps them in a centred row, which closes up when they are too many for its
/// width, so it is never full.
class DraggableArea : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// The player chooses where in the row an object goes.
    CROVASK_PROPERTY(bool, playerCanOrder)
    /// The room that one object wants.
    CROVASK_PROPERTY(double, slotWidth, 150)
    /// The row runs along the middle of this item. Left out, of the area itself.
    CROVASK_PROPERTY(QQuickItem*, slotRow)
    /// An object is being dragged over it.
    CROVASK_PROPERTY(bool, highlighted)

public:
    using Objects = std::vector<DraggableObject*>;

    using Component::Component;

    const Objects& HeldObjects() const { return _heldObjects; }

    /// Lets go of the objects without moving them or telling anybody.
    virtual void Clear();
    void SetHeldObjectAllowDragging(bool allowed);

    Event<DraggableArea&, DraggableObject&> ObjectAdded;
    Event<DraggableArea&, DraggableObject&> ObjectRemoved;

protected:
    /// Orders the row after an addition whose place the player did not choose.
    virtual void SortObjects(Objects&) const {}
    virtual void OnContentChanged() {}

private:
    friend class DraggableObject;

    void AddDraggableObject(DraggableObject& object, std::optional<int> chosenSlot);
    void RemoveDraggableObject(DraggableObject& object);

    /// An object that is being dragged is still held, but has no slot.
    void VisualRemoveDraggableObject(const DraggableObject& object);
    void VisualReturnDraggableObject();

    /// Opens a gap at the slot nearest to `x`, if the player may order the row.
    void HighlightObjectPosition(double x);
    void UnhighlightObjectPosition();
    std::optional<int> HighlightedSlot() const { return _highlightedSlot; }

    Objects VisualHeldObjects() const;
    QPointF SlotCentre(int slot, int slotCount) const;
    void LayOut();

    Objects _heldObjects;
    const DraggableObject* _liftedObject = nullptr;
    std::optional<int> _highlightedSlot;
};
}
