/*
 * Stores captions by card and looks up the centre card's again whenever the carousel reports
 * centreChanged.
 */
#pragma once

#include "dialogs/cards/card_list.h"
#include "game_screen/cards/card_carousel.h"

namespace Crovask::Gameplay
{
/// Gives a simple carousel a caption that follows the card in its centre.
class TextCardCarousel : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Gameplay::CardCarousel*, carousel)
    CROVASK_PROPERTY(QString, cardText)

public:
    using Component::Component;

    void PopulateCardTextList(CardTextList newList, const ICard* centreCard = nullptr,
                              bool respectRevealedState = false)
    {
        // Comes first, so that a centreChanged raised while the carousel fills already finds the
        // new captions.
        _cardTextList = std::move(newList);
        _carousel->PopulateCardList(CardsOf(_cardTextList), centreCard, respectRevealedState);
    }

protected:
    void OnCreated() override
    {
        connect(carousel(), &CardCarousel::centreChanged, this, &TextCardCarousel::UpdateText);
    }

private:
    void UpdateText()
    {
        const CardTemplate* centre = _carousel->GetCurrentCentreCard();
        // Without a centre card this looks up null, which no entry of the list holds, so the
        // caption becomes empty.
        _cardText = CaptionOf(centre ? centre->BaseCard() : nullptr, _cardTextList, *_localisation);
    }

    Engine::Injected<ILocalisationService> _localisation;
    CardTextList _cardTextList;
};
}
