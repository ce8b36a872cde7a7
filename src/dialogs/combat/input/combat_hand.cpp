/*
 * Lets one person pick a combat card from a carousel and lays it in their slot. `ChooseCombatCard`
 * runs the whole exchange as a single coroutine, from showing the cards to the end of the placing.
 * Its wait ends when `PlayCombatCardButton` hands the focussed card to the awaiter that both
 * share.
 */
#include "dialogs/combat/input/combat_hand.h"

#include "runtime/error.h"
#include "ui_toolkit/audio/audio_manager.h"

namespace Crovask::Gameplay
{
namespace
{
constexpr double PlacingSpeed = 3.5;
}

Task<int> CombatHandUI::ChooseCombatCard(CombatBoardCharacterContainer& chooser, CardList cards)
{
    Require(!cards.empty(), "{} has no combat card to choose from", chooser.characterName());
    SetChoosing(false);
    _handCardCarousel->DisplayCards(std::move(cards), false, true);
    SetActive(true);
    co_await _director->PlayAsync("SelectCard");

    // Armed before the controls come alive, so that even the earliest press finds a wait to
    // complete.
    Task<const ICard*> choice = _cardSelector.PlayerInput();
    SetChoosing(true);
    _handCardCarousel->Select();
    const ICard* card = co_await std::move(choice);

    co_await PlaceChosenCard(*card, chooser);
    _handCardCarousel->ClearDisplayedCards();
    SetActive(false);
    co_return card->ID;
}

void CombatHandUI::PlayCombatCardButton()
{
    const ICard* card = _handCardCarousel->FocussedCard();
    // While a target is set, a press on a card of another definition is ignored and the hand stays
    // up.
    if (!choosing() || !card || (_targetCombatCard && card->BaseData() != _targetCombatCard))
        return;
    SetChoosing(false);
    _targetCombatCard = nullptr;
    _handCardCarousel->StopScrollRectMovement();
    _cardSelector.ReceiveInput(card);
}

void CombatHandUI::SetChoosing(bool choosing)
{
    _choosing = choosing;
    _handCardCarousel->SetInputBlocked(!choosing);
}

Task<> CombatHandUI::PlaceChosenCard(const ICard& card, CombatBoardCharacterContainer& chooser)
{
    _chosenCard->Init(card, CardVisualState::Open);
    _chosenCard->PlaceAt(centreCardHolder());
    _chosenCard->Activate();
    // The timeline and the turn to the back overlap, and the card sets out for the slot only after
    // both.
    Task<> lowering = _director->PlayAsync("PlaceCard");
    co_await _chosenCard->ChangeState(CardVisualState::Back);
    co_await std::move(lowering);
    co_await _chosenCard->MoveCardTo(chooser.combatCard()->parentItem(), PlacingSpeed);

    UI::PlaySound("card_place");
    chooser.SetBackState(false);
    _chosenCard->Deactivate();
    _chosenCard->Clear();
}
}
