#pragma once

#include "dialogs/drag/draggable_card_area.h"
#include "dialogs/framework/animated_dialog.h"

namespace Crovask::Gameplay
{
/// The base of dialogs in which cards are dragged between areas. It makes draggable cards as they are needed, and keeps
/// them for the next showing.
class CardDragDialog : public AnimatedDialog
{
    Q_OBJECT
    QML_ANONYMOUS
    /// Holds the cards, and has the areas below it.
    CROVASK_REQUIRED(QQuickItem*, screenFrontParent)
    /// A card is enlarged, and all else is out of reach.
    CROVASK_PROPERTY(bool, cardViewOpen)

public:
    using AnimatedDialog::AnimatedDialog;

    void Init(const Core::GameState& state) { _gameState = &state; }

    Q_INVOKABLE void CloseCardViewButton();

protected:
    void OnEnabled() override;

    const Core::GameState& Game() const;

    void AddCards(const Core::CardRefs& cards, DraggableArea& area);
    void ClearAllActiveCards();
    const std::vector<DraggableCard*>& ActiveCards() const { return _activeCards; }

    /// A player asked with keys or a pad for this card to be moved.
    virtual void OnMoveRequested(DraggableCard& card) = 0;

private:
    DraggableCard& GetNextAvailableDraggableCard();

    const Core::GameState* _gameState = nullptr;
    std::vector<DraggableCard*> _pool;
    /// The first of the pool.
    std::vector<DraggableCard*> _activeCards;
};
}
