#pragma once

#include "game_screen/cards/card_template.h"
#include "game_screen/cards/right_shift_key.h"

namespace Crovask::Gameplay
{
/// A list of cards as a row of fixed slots, with the current card opened in the middle. However long the list, there is
/// one card view for each slot: the view that leaves at one end comes back in at the other.
class CardCarousel : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardCarouselBase)
    /// From left to right: an odd number, and three at least. A card takes on the width of its slot.
    CROVASK_LIST(QQuickItem, displaySlots)
    /// Slots a second.
    CROVASK_PROPERTY(double, cardMovementSpeed, 4.5)
    CROVASK_PROPERTY(bool, sortAlphabetically, true)
    /// Refuses every selection.
    CROVASK_PROPERTY(bool, inputBlocked)

    CROVASK_PROPERTY(int, count)
    /// The card that is in the middle, or on its way there.
    CROVASK_PROPERTY(int, displayedCardDataIndex)

public:
    using Component::Component;

    /// Starts on `centreCard`, or on the first card when that is not in the list.
    void PopulateCardList(std::vector<const ICard*> newList, const ICard* centreCard = nullptr,
                          bool respectRevealedState = false, bool overrideSort = false);
    void ClearCards();

    /// Scrolls there by one card a frame. An index outside the list means its nearer end.
    Q_INVOKABLE void SelectCard(int targetIndex);
    Q_INVOKABLE void SelectNextCard() { SelectCard(_displayedCardDataIndex + 1); }
    Q_INVOKABLE void SelectPreviousCard() { SelectCard(_displayedCardDataIndex - 1); }
    Q_INVOKABLE void SelectFirstCard() { SelectCard(0); }
    Q_INVOKABLE void SelectLastCard() { SelectCard(_count - 1); }

    /// Null while the list is empty.
    CardTemplate* GetCurrentCentreCard() const;

    /// Another card has come to the middle, by a scroll or with a new list.
    Q_SIGNAL void centreChanged();

protected:
    void OnCreated() override;

    /// One step, after the index has moved by `direction`.
    virtual void Scroll(int direction);

    Engine::Injected<ILocalisationService> _localisation;

private:
    void Update(double deltaTime) override;

    int MiddleSlot() const { return static_cast<int>(_views.size()) / 2; }
    CardVisualState StateIn(int slot) const;
    void CreateCard(int slot);
    Task<> ScrollTo(int target);

    std::vector<const ICard*> _cardList;
    /// By slot. Those beyond the ends of the list are inactive.
    std::vector<CardTemplate*> _views;
    bool _respectRevealedState = false;
    int _scrollNumber = 0;
    RightShiftKey _rightShift;
};
}
