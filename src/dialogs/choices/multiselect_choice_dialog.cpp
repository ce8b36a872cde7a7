/*
 * Moves cards between a carousel list and an ordered list of chosen ones until Submit answers the
 * question. Each change goes through UpdateLists, which derives the names and canSubmit and
 * refills the carousel.
 */
#include "dialogs/choices/multiselect_choice_dialog.h"

#include <algorithm>

namespace Crovask::Gameplay
{
Task<CardList> MultiselectChoiceDialog::ShowCardChoiceDialog(CardList cardChoices, std::string titleKey,
                                                             int minSelectable, int maxSelectable)
{
    return _question.Ask([=, this] {
        // Nobody can choose more cards than there are.
        _minSelectable = std::min(minSelectable, static_cast<int>(cardChoices.size()));
        // Asked for 4 to 5 of 3 cards, both limits become 3. They are set before Hint and
        // UpdateLists read them.
        _maxSelectable = std::min(maxSelectable, static_cast<int>(cardChoices.size()));
        _cardsInCarousel = cardChoices;
        _selectedItems.clear();
        _title = _localisation->GetText(titleKey);
        _hint = Hint();
        UpdateLists();
    });
}

std::string MultiselectChoiceDialog::Hint() const
{
    // Equality is tested first, so limits of 0 and 0 count as exact.
    const char* key = _minSelectable == _maxSelectable ? "dialog_choose_exactly"
                      : _minSelectable == 0            ? "dialog_choose_up_to"
                                                       : "dialog_choose_between";
    return _localisation->GetText(key, {{"{min}", _minSelectable}, {"{max}", _maxSelectable}});
}

void MultiselectChoiceDialog::AddFocussedCard()
{
    const Core::ICard* card = _cardCarousel->FocussedCard();
    if (!card || !_question.IsPending())
        return;
    std::erase(_cardsInCarousel, card);
    _selectedItems.push_back(card);
    // With a limit of 2, adding C to A and B gives A, B, C, and A goes back. A limit of 0 returns
    // the new card itself.
    if (std::ssize(_selectedItems) > _maxSelectable)
        ReturnToCarousel(0);
    UpdateLists();
}

void MultiselectChoiceDialog::RemoveSelected(int index)
{
    if (!_question.IsPending())
        return;
    ReturnToCarousel(index);
    UpdateLists();
}

void MultiselectChoiceDialog::Submit()
{
    if (canSubmit())
        _question.Answer(_selectedItems);
}

void MultiselectChoiceDialog::ReturnToCarousel(int index)
{
    // An index out of range throws here, before either list has changed.
    _cardsInCarousel.push_back(_selectedItems.at(static_cast<size_t>(index)));
    _selectedItems.erase(_selectedItems.begin() + index);
}

void MultiselectChoiceDialog::UpdateLists()
{
    QStringList names;
    for (const Core::ICard* card : _selectedItems)
        names.push_back(NameOf(*card, *_localisation));
    _selectedNames = names;
    _canSubmit = std::ssize(_selectedItems) >= _minSelectable;
    // Puts the row back on its first card after each change.
    _cardCarousel->DisplayCards(_cardsInCarousel);
}
}
