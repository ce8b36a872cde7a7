#pragma once

#include "dialogs/cards/draggable_card_carousel.h"
#include "dialogs/combat/characters/character_container.h"
#include "dialogs/combat/input/input_awaiters.h"

namespace Crovask::Gameplay
{
/// The hand from which a person picks a combat card and lays it, face down, into a slot. It is active only meanwhile.
class CombatHandUI : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    /// With the timelines "SelectCard" and "PlaceCard".
    CROVASK_REQUIRED(Crovask::Engine::Director*, director)
    CROVASK_REQUIRED(Crovask::Gameplay::DraggableCardCarousel*, handCardCarousel)
    /// Lies over the middle of the carousel, where `chosenCard` sets out from.
    CROVASK_REQUIRED(QQuickItem*, centreCardHolder)
    CROVASK_REQUIRED(Crovask::Gameplay::CardTemplate*, chosenCard)
    /// The hand is up, and no card has been submitted yet.
    CROVASK_PROPERTY(bool, choosing)

public:
    using Component::Component;

    /// Shows the cards by name, and gives the ID of the chosen one when it lies in the chooser's slot.
    Task<int> ChooseCombatCard(CombatBoardCharacterContainer& chooser, CardList cards);

    /// The next card submitted must be of this definition.
    void SetTargetCard(const CardData& card) { _targetCombatCard = &card; }

    Q_INVOKABLE void PlayCombatCardButton();

private:
    void SetChoosing(bool choosing);
    Task<> PlaceChosenCard(const ICard& card, CombatBoardCharacterContainer& chooser);

    InputAwaiter<const ICard*> _cardSelector;
    const CardData* _targetCombatCard = nullptr;
};
}
