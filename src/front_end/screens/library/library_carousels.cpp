/*
 * Runs the library's view: a deck and a search text choose the cards, and a subclass displays
 * them. OpenCurrentDeck does the filtering, and both Activate and a changed search text lead to
 * it. ChangeDeck only notes the deck and clears the view, so OpenCurrentDeck must follow it.
 */
#include "front_end/screens/library/library_carousels.h"

#include "content/game_content.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
using Core::ICard;
using Gameplay::CardList;

void LibraryBrowser::Activate()
{
    _isOpen = true;
    SetActive(true);
    _dialogAnimator->SetTrigger("Open");
    OpenCurrentDeck();
}

void LibraryBrowser::Deactivate()
{
    // A second call finds the flag already down, so the closing animation is not started twice.
    if (!std::exchange(_isOpen, false))
        return;
    ClearDisplayedCards();
    _searchFilter.clear();
    Run([this] { return CloseDialog(); });
}

void LibraryBrowser::ChangeDeck(int deckIndex)
{
    const auto deck = static_cast<LibraryDeck>(deckIndex);
    if (std::exchange(_currentOpenDeck, deck) != deck)
        ClearDisplayedCards();
}

void LibraryBrowser::SetSearchTarget(const QString& filter)
{
    // While closed, the text is only kept; Activate applies it.
    if (std::exchange(_searchFilter, filter) != filter && _isOpen)
        OpenCurrentDeck();
}

void LibraryBrowser::OpenCurrentDeck()
{
    // Built at the first opening and then kept, since the displayed lists point into it.
    if (!_library)
        _library.emplace(_content->Setup());
    CardList copies = _library->Copies(_currentOpenDeck);
    // The number of cards removed: 0 tells Show that it has the whole deck.
    const auto left = std::erase_if(copies, [this](const ICard* card) {
        return !Gameplay::NameOf(*card, *_localisation).contains(_searchFilter, Qt::CaseInsensitive);
    });
    _noCardsFound = copies.empty();
    Show(copies, left == 0, _currentOpenDeck != LibraryDeck::CharacterSheets);
}

Task<> LibraryBrowser::CloseDialog()
{
    co_await _dialogAnimator->Trigger("Close");
    // Read after the animation, so that a view opened again meanwhile stays active.
    SetActive(_isOpen);
}

void LibraryCardCarousel::OnCreated()
{
    for (Event<>* change : {&_carousel->CardFocussed, &_carousel->CardUnfocussed})
        _whileAlive += change->Subscribe([this] { _focussedCardText = GetFocussedCardText(); });
}

void LibraryCardCarousel::Show(const CardList& copies, bool isWholeDeck, bool sorted)
{
    // Kept with its duplicates, which GetFocussedCardText counts.
    _copies = copies;
    const LocaleParams total{{"{n}", static_cast<int>(copies.size())}};
    _deckCountText =
        copies.empty()
            ? ""
            : _localisation->GetText(isWholeDeck ? "library_deck_count" : "library_filtered_list_count", total);

    // The first copy stands for the rest: three copies with the same base data give one card here.
    CardList distinct;
    for (const ICard* card : copies)
        if (std::ranges::count(distinct, card->BaseData(), &ICard::BaseData) == 0)
            distinct.push_back(card);
    _carousel->DisplayCards(std::move(distinct), /*respectRevealedState=*/false, sorted);
}

std::string LibraryCardCarousel::GetFocussedCardText() const
{
    const ICard* card = _carousel->FocussedCard();
    if (!card || dynamic_cast<const Core::CharacterSheet*>(card))
        return {};
    const auto count = std::ranges::count(_copies, card->BaseData(), &ICard::BaseData);
    return _localisation->GetText("library_card_amount", {{"{n}", static_cast<int>(count)}});
}
}
