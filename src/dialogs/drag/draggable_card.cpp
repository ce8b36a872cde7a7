/*
 * Points to the card it shows without owning it, so that card must outlive the showing. Opening
 * the view marks this card and raises a shared event; the shared closing event removes the mark
 * from whichever enabled card has it.
 */
#include "dialogs/drag/draggable_card.h"

#include "dialogs/cards/card_list.h"

namespace Crovask::Gameplay
{
void DraggableCard::SetupCard(const Core::ICard& card, Core::CardRef cardRef)
{
    _shownCard = &card;
    _cardRef = cardRef;
    _card = ToHandle(&card);
}

void DraggableCard::Clear()
{
    DraggableObject::Clear();
    _viewing = false;
}

void DraggableCard::OnEnabled()
{
    _whileEnabled += DraggableCardEvents::CardViewClosed.Subscribe([this] { _viewing = false; });
}

void DraggableCard::OpenViewSelf()
{
    _viewing = true;
    DraggableCardEvents::OnCardViewOpened();
}

void DraggableCard::OnSubmit()
{
    if (DraggingAllowed)
        MoveRequested.Raise(*this);
    else
        OpenViewSelf();
}
}
