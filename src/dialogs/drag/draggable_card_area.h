#pragma once

#include "dialogs/drag/draggable_area.h"
#include "dialogs/drag/draggable_card.h"
#include "state/localisation.h"

namespace Crovask::Gameplay
{
/// An area for cards.
class DraggableCardArea : public DraggableArea
{
    Q_OBJECT
    QML_ELEMENT
    /// Items, encounters and events, each by name, and then rail tickets by their worth.
    CROVASK_PROPERTY(bool, sortAlphabetically)

public:
    using DraggableArea::DraggableArea;

    /// In the order held.
    Core::CardRefs GetCardState() const;

    /// Those of one kind.
    template <class TRef>
    std::vector<TRef> Held() const
    {
        std::vector<TRef> held;
        for (const Core::CardRef& card : GetCardState())
        {
            if (card.Is<TRef>())
                held.push_back(card.To<TRef>());
        }
        return held;
    }

protected:
    void SortObjects(Objects& objects) const override;

    Engine::Injected<ILocalisationService> _localisation;
};

/// The cards of one player.
class DraggableHandArea : public DraggableCardArea
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_PROPERTY(int, seat, Core::NoSeat)

public:
    using DraggableCardArea::DraggableCardArea;

    virtual void SetAreaOwner(const Core::Player& owner);

    /// Null until it is set.
    const Core::Player* AreaOwner() const { return _areaOwner; }

private:
    const Core::Player* _areaOwner = nullptr;
};
}
