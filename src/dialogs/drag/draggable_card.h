#pragma once

#include "cards/card_ref.h"
#include "dialogs/drag/draggable_object.h"

namespace Crovask::Gameplay
{
struct DraggableCardEvents
{
    static inline Event<> CardViewOpened;
    static inline Event<> CardViewClosed;

    static void OnCardViewOpened() { CardViewOpened.Raise(); }
    static void OnCardViewClosed() { CardViewClosed.Raise(); }
};

/// A card of any kind, face up, that can be dragged. A tap enlarges it until the view is closed.
class DraggableCard : public DraggableObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DraggableCardBase)
    CROVASK_PROPERTY(QVariant, card)
    CROVASK_PROPERTY(bool, viewing)

public:
    using DraggableObject::DraggableObject;

    void SetupCard(const Core::ICard& card, Core::CardRef cardRef);
    void Clear() override;

    const Core::ICard& Card() const { return *_shownCard; }
    Core::CardRef CardRef() const { return _cardRef; }

    Q_INVOKABLE void OpenViewSelf();

    /// Keys and pads cannot drag, so their submit button asks for the card to be moved.
    Event<DraggableCard&> MoveRequested;

protected:
    void OnEnabled() override;
    void OnClick() override { OpenViewSelf(); }
    void OnSubmit() override;

private:
    const Core::ICard* _shownCard = nullptr;
    Core::CardRef _cardRef;
};
}
