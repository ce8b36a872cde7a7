/*
 * Shows a window of a card list through a fixed row of views and moves that window one card at a
 * time. PopulateCardList fills all the slots at once, while a selection becomes a clamped target
 * that ScrollTo approaches frame by frame. Each step rotates the views and refills the one that
 * wraps round. A slot's card is the middle card's index plus the slot's distance from the middle.
 * OnCreated has to build the views before a list can be shown.
 */
#include "game_screen/cards/card_carousel.h"

#include "dialogs/cards/card_list.h"
#include "engine/input/input.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void CardCarousel::PopulateCardList(std::vector<const ICard*> newList, const ICard* centreCard,
                                    bool respectRevealedState, bool overrideSort)
{
    Require(!_views.empty(), "A card carousel without slots cannot show cards");
    ClearCards();
    _respectRevealedState = respectRevealedState;
    _cardList = std::move(newList);
    if (_sortAlphabetically && !overrideSort)
        SortByName(_cardList, *_localisation);

    // Searched after the sort, which changes positions. CreateCard reads both the count and the
    // index, so they are set before the slots are filled.
    const auto centre = std::ranges::find(_cardList, centreCard);
    _count = static_cast<int>(_cardList.size());
    _displayedCardDataIndex = centre == _cardList.end() ? 0 : static_cast<int>(centre - _cardList.begin());
    for (int slot = 0; slot < std::ssize(_views); ++slot)
        CreateCard(slot);
    Q_EMIT centreChanged();
}

void CardCarousel::ClearCards()
{
    // Ends a scroll in progress, since ScrollTo stops once this number is no longer its own.
    ++_scrollNumber;
    _cardList.clear();
    _count = 0;
    for (CardTemplate* view : _views)
    {
        view->Deactivate();
        view->Clear();
    }
}

void CardCarousel::SelectCard(int targetIndex)
{
    // The check for an empty list also keeps the clamp valid, as its upper bound would otherwise
    // be -1.
    if (!_cardList.empty() && !_inputBlocked)
        Run([&] { return ScrollTo(std::clamp(targetIndex, 0, _count - 1)); });
}

CardTemplate* CardCarousel::GetCurrentCentreCard() const
{
    return _cardList.empty() ? nullptr : _views[MiddleSlot()];
}

void CardCarousel::OnCreated()
{
    if (_displaySlots.size() < 3)
        return Log::Error("My Collection: Card Carousel requires a length of at least 3 in its transform array");
    if (_displaySlots.size() % 2 == 0)
        return Log::Error("My Collection: Card Carousel can only handle a transform array of odd length");

    for (QQuickItem* slot : _displaySlots)
        _views.push_back(&Engine::Instantiate<CardTemplate>("CardView { visible: false }", slot));
    // The left slots from the edge in, then the right ones from the edge in, and the middle one on top, below any
    // control given after them.
    const int last = static_cast<int>(_views.size()) - 1;
    // With five slots, the values from left to right are -4, -3, 0, -1 and -2.
    for (int slot = 0; slot <= last; ++slot)
        _displaySlots[slot]->setZ((slot < MiddleSlot() ? slot : MiddleSlot() + last - slot) - last);
}

void CardCarousel::Scroll(int direction)
{
    // Going right, the view from slot 0 becomes the last one. With five slots and the index now at
    // 7, it takes card 7 + 4 - 2 = 9.
    std::ranges::rotate(_views, direction > 0 ? _views.begin() + 1 : _views.end() - 1);
    CreateCard(direction > 0 ? static_cast<int>(_views.size()) - 1 : 0);

    for (int slot = 0; slot < std::ssize(_views); ++slot)
    {
        // The move is not awaited. It starts from wherever the view is now, so a step may begin
        // before the previous one has finished.
        _views[slot]->MoveCardTo(_displaySlots[slot], _cardMovementSpeed).Forget();
        _views[slot]->ChangeState(StateIn(slot)).Forget();
    }
    Q_EMIT centreChanged();
}

void CardCarousel::Update(double /*deltaTime*/)
{
    const Engine::Keyboard& keys = Engine::Input::Current().Keys();
    // The whole count overshoots from any index, and the clamp in SelectCard turns that into the
    // first or last card.
    const int stride = _rightShift.IsHeld() ? count() : 1;
    if (keys.WasJustPressed(Qt::Key_Right))
        SelectCard(_displayedCardDataIndex + stride);
    if (keys.WasJustPressed(Qt::Key_Left))
        SelectCard(_displayedCardDataIndex - stride);
}

CardVisualState CardCarousel::StateIn(int slot) const
{
    return slot == MiddleSlot() ? CardVisualState::Open : CardVisualState::Front;
}

void CardCarousel::CreateCard(int slot)
{
    CardTemplate& view = *_views[slot];
    const int index = _displayedCardDataIndex + slot - MiddleSlot();
    const bool isInList = index >= 0 && index < _count;
    if (isInList)
        view.Init(*_cardList[index], StateIn(slot), _respectRevealedState);
    view.PlaceAt(_displaySlots[slot]);
    view.SetActive(isInList);
}

Task<> CardCarousel::ScrollTo(int target)
{
    // Taking a new number ends any older scroll, so only the latest selection keeps moving the
    // index.
    const int scroll = ++_scrollNumber;
    while (scroll == _scrollNumber && _displayedCardDataIndex != target)
    {
        const int direction = target < _displayedCardDataIndex ? -1 : 1;
        _displayedCardDataIndex = _displayedCardDataIndex + direction;
        Scroll(direction);
        co_await NextFrame();
    }
}
}
