#pragma once

#include "dialogs/cards/card_list.h"
#include "game_screen/cards/card_template.h"

namespace Crovask::Gameplay
{
/// The card area of the game screen: the hand of the player on view, and the draw piles.
class CardUI : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CardUIBase)
    /// A larger hand of encounters is shown as one stack.
    CROVASK_PROPERTY(int, maxEncounterCards, 5)

    /// Each has its `card` and its `visualState`, and is `revealed` or not. The revealed ones come last.
    CROVASK_PROPERTY(QVariantList, cards)
    /// 0 while the encounters are among the cards.
    CROVASK_PROPERTY(int, encounterStackCount)
    CROVASK_PROPERTY(QVariant, encounterStackCard)
    CROVASK_PROPERTY(int, playerIdx, NoSeat)
    /// The hand is face up.
    CROVASK_PROPERTY(bool, isActivePlayer)
    CROVASK_PROPERTY(bool, canChangeRevealedCards)

public:
    using Component::Component;

    void Init(const GameState& state);

    /// Redraws when the seat or the side that is up differs from what is shown.
    void ChangeCards(const Player& player, int playerIdx, bool isActivePlayer);

    /// Redraws only when that is what is shown.
    void UpdateCurrentCards(const Player& player, int playerIdx, bool isActivePlayer);

    /// Whether the space key turns the cards. A window that takes typing switches it off.
    void EnableInput() { _inputEnabled = true; }
    void DisableInput() { _inputEnabled = false; }

    /// Both open the hand in the carousel.
    Q_INVOKABLE void ViewHandButton(int index);
    Q_INVOKABLE void EncounterCardStackButton();

    Q_INVOKABLE void ChangeRevealedCardsButton() { ChangeRevealedCardsPressed.Raise(); }

    /// A weakened hunter wants to show other cards.
    Event<> ChangeRevealedCardsPressed;

protected:
    void OnEnabled() override;

private:
    void Update(double deltaTime) override;

    void Redraw(const Player& player, int playerIdx, bool isActivePlayer);
    void ShowCards();
    void RefreshRevealedCardsButton();

    const GameState* _gameState = nullptr;
    CardList _shownCards;
    CardVisualState _currState = CardVisualState::Front;
    bool _inputEnabled = true;
    bool _actionButtonsActive = false;
    bool _changeRevealedCardsButtonActive = false;
    bool _spaceIsOurs = false;
    bool _controlHadFocus = false;
};
}
