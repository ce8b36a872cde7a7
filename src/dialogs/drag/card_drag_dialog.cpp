/*
 * Fills drag areas with cards taken from a pool and gives them all back at once. The active cards
 * are the leading ones of the pool, in the same order, so their number is also the index of the
 * next free card. `AddCards` places the cards while they are hidden and then shows them.
 */
#include "dialogs/drag/card_drag_dialog.h"

#include "runtime/error.h"

namespace Crovask::Gameplay
{
void CardDragDialog::OnEnabled()
{
    _whileEnabled += DraggableCardEvents::CardViewOpened.Subscribe([this] { _cardViewOpen = IsOpen(); });
}

const Core::GameState& CardDragDialog::Game() const
{
    Require(_gameState != nullptr, "A card drag dialog was shown before it was given a game");
    return *_gameState;
}

void CardDragDialog::CloseCardViewButton()
{
    DraggableCardEvents::OnCardViewClosed();
    _cardViewOpen = false;
}

void CardDragDialog::AddCards(const Core::CardRefs& cards, DraggableArea& area)
{
    for (const Core::CardRef& cardRef : cards)
    {
        DraggableCard& card = GetNextAvailableDraggableCard();
        card.SetupCard(cardRef.GetCard(Game()), cardRef);
        // Must come before the next request for a card, which would otherwise hand out this same
        // one again.
        _activeCards.push_back(&card);
        card.AddToArea(area);
    }
    // Shown only now, they appear in their places and do not glide there.
    for (DraggableCard* card : _activeCards)
        card->SetActive(true);
}

void CardDragDialog::ClearAllActiveCards()
{
    CloseCardViewButton();
    for (DraggableCard* card : std::exchange(_activeCards, {}))
        card->Clear();
}

DraggableCard& CardDragDialog::GetNextAvailableDraggableCard()
{
    // With three cards pooled and two active, `_pool[2]` is reused; with all three active, a
    // fourth is made.
    if (_activeCards.size() == _pool.size())
    {
        auto& card = Engine::Instantiate<DraggableCard>("DraggableCard {}", screenFrontParent());
        _whileAlive += card.MoveRequested.Subscribe(this, &CardDragDialog::OnMoveRequested);
        _pool.push_back(&card);
    }
    return *_pool[_activeCards.size()];
}
}
