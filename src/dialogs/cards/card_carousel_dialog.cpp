/*
 * Fills a carousel and waits for a card, or for null. The two show methods differ in how they fill
 * it and share `Present`, which settles the title and the buttons; submitting and closing both end
 * in `Answer`. Whether submitting is allowed also tells a question from a mere view, which is what
 * `CloseView` and `FollowCards` go by.
 */
#include "dialogs/cards/card_carousel_dialog.h"

#include <algorithm>

namespace Crovask::Gameplay
{
Task<const Core::ICard*> CardCarouselDialog::ShowCards(CardList cards, std::string titleKey, bool canCancel,
                                                       bool canSubmit, const Core::ICard* centreCard,
                                                       LocaleParams titleParams, bool respectRevealedState,
                                                       bool sortAlphabetically)
{
    return _question.Ask([=, this] {
        _cardCarousel->DisplayCards(cards, respectRevealedState, sortAlphabetically, centreCard);
        Present(titleKey, titleParams, canCancel, canSubmit);
    });
}

Task<const Core::ICard*> CardCarouselDialog::ShowCardsWithText(CardTextList cards, std::string titleKey, bool canCancel,
                                                               bool canSubmit, const Core::ICard* centreCard,
                                                               LocaleParams titleParams, bool respectRevealedState)
{
    return _question.Ask([=, this] {
        _cardCarousel->DisplayCardsWithText(cards, respectRevealedState, false, centreCard);
        Present(titleKey, titleParams, canCancel, canSubmit);
    });
}

void CardCarouselDialog::Present(const std::string& titleKey, const LocaleParams& titleParams, bool canCancel,
                                 bool canSubmit)
{
    _title = _localisation->GetText(titleKey, titleParams);
    // Reads the carousel, so the cards have to be displayed first. With an empty list, a
    // `canSubmit` of true still becomes false, and closing is then possible even if `canCancel`
    // was false.
    _canSubmit = canSubmit && !_cardCarousel->Cards().empty();
    // There is always a way out.
    _canCancel = canCancel || !this->canSubmit();
}

Task<> CardCarouselDialog::SetTargetCard(const Core::CardData& card)
{
    _targetCard = &card;
    return _question.WaitForShows();
}

void CardCarouselDialog::Submit()
{
    const Core::ICard* card = _cardCarousel->FocussedCard();
    // Definitions are compared, so any copy of the target card will do; another card leaves the
    // dialog open and the target in force.
    if (canSubmit() && card && (!_targetCard || card->BaseData() == _targetCard))
        Answer(card);
}

void CardCarouselDialog::Close()
{
    if (canCancel())
        Answer(nullptr);
}

void CardCarouselDialog::CloseView()
{
    if (!canSubmit())
        Close();
}

bool CardCarouselDialog::FollowCards(const CardList& shown, CardList now)
{
    if (!IsOpen() || canSubmit() || !_question.IsPending() || _cardCarousel->Cards() != shown)
        return false;
    if (now.empty())
    {
        CloseView();
        return true;
    }
    // A face turned up when the list was shown may since have gone back into a hand or a deck; every face is taken
    // anew from the cards as they stand. The card in the centre may be one that has left.
    const Core::ICard* focussed = _cardCarousel->FocussedCard();
    // With a, b and c shown, c in the centre and only a and b left, no centre card is passed on.
    if (std::ranges::find(now, focussed) == now.end())
        focussed = nullptr;
    _cardCarousel->DisplayCards(std::move(now), _cardCarousel->respectRevealedState(), false, focussed);
    return true;
}

void CardCarouselDialog::Answer(const Core::ICard* card)
{
    // Cleared before the answer, so that a target set by a caller who resumes on it is not wiped.
    _targetCard = nullptr;
    _question.Answer(card);
}
}
