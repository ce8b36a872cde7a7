/*
 * Turns the hand on view into rows for the scene. Redraw picks and orders the cards in
 * _shownCards, and ShowCards makes the rows from them with the side each card shows. Init must
 * come before the first Redraw, which needs the game state to look cards up. Update lets a press
 * and release of space step the active hand through its visual states without a full Redraw.
 */
#include "dialogs/hand/card_ui.h"

#include "cards/card_events.h"
#include "dialogs/hand/deck_ui.h"
#include "engine/input/input.h"
#include "engine/selection/selection.h"
#include "game_screen/events/scene_game.h"
#include "game_screen/events/ui_events.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
constexpr int VisualStateCount = 3;

void ViewHand(int seat, const ICard* centreCard)
{
    if (ILocalPlayer* localPlayer = SceneGame::LocalPlayer())
        localPlayer->RunViewHandDialog(seat, centreCard).Forget();
}
}

void CardUI::Init(const GameState& state)
{
    _gameState = &state;
    for (DeckUI* deck : Engine::FindAllBelow<DeckUI>(this))
        deck->Init(state);
    CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Dynamic);
}

void CardUI::OnEnabled()
{
    _whileEnabled += UIEvents::ActionButtonsActive.Subscribe([this](bool active) {
        _actionButtonsActive = active;
        RefreshRevealedCardsButton();
    });
}

void CardUI::ChangeCards(const Player& player, int playerIdx, bool isActivePlayer)
{
    // The opposite test to UpdateCurrentCards: for the same arguments, exactly one of the two
    // redraws.
    if (playerIdx != _playerIdx || isActivePlayer != _isActivePlayer)
        Redraw(player, playerIdx, isActivePlayer);
}

void CardUI::UpdateCurrentCards(const Player& player, int playerIdx, bool isActivePlayer)
{
    if (playerIdx == _playerIdx && isActivePlayer == _isActivePlayer)
        Redraw(player, playerIdx, isActivePlayer);
}

void CardUI::Redraw(const Player& player, int playerIdx, bool isActivePlayer)
{
    Require(_gameState != nullptr, "The card area was asked for a hand before it was given a game");
    const PlayerHand& hand = player.Hand();
    // One event and one item do not enable the button; two of either kind can.
    _changeRevealedCardsButtonActive = isActivePlayer && player.IsHuman() && player.IsWeakened() &&
                                       !_gameState->IsSetupPhase() &&
                                       (hand.EventCards.size() > 1 || hand.ItemCards.size() > 1);
    RefreshRevealedCardsButton();

    const CardList encounters =
        player.IsMorvane() ? CardsOf(player.MorvaneHand().EncounterCards, *_gameState) : CardList();
    // With a limit of 5, five encounters are laid out singly, while six become a stack with the
    // first card on it and a count of 6.
    const bool stacked = std::ssize(encounters) > maxEncounterCards();
    _encounterStackCard = ToHandle(stacked ? encounters.front() : nullptr);
    _encounterStackCount = stacked ? static_cast<int>(encounters.size()) : 0;

    const CardList ofHisSide = player.IsHunter() ? CardsOf(player.HunterHand().RailTickets, *_gameState)
                               : stacked         ? CardList()
                                                 : encounters;
    const CardList before = std::exchange(_shownCards, {});
    // Hidden cards go in first, then the revealed, each time as items, events and side cards. A
    // revealed item A, hidden event B and hidden ticket C give B, C, A.
    for (const bool revealed : {false, true})
    {
        for (const CardList& kind :
             {CardsOf(hand.ItemCards, *_gameState), CardsOf(hand.EventCards, *_gameState), ofHisSide})
            std::ranges::copy_if(kind, std::back_inserter(_shownCards),
                                 [&](const ICard* card) { return card->Revealed == revealed; });
    }

    // The views are emptied first: one that turned over to its new state would show the face of its new card.
    if (_shownCards != before || isActivePlayer != _isActivePlayer)
        _cards = QVariantList();
    // Must be set before ShowCards, which reads isActivePlayer() to choose the sides.
    _playerIdx = playerIdx;
    _isActivePlayer = isActivePlayer;
    ShowCards();
}

void CardUI::ShowCards()
{
    QVariantList rows;
    for (const ICard* card : _shownCards)
    {
        const CardVisualState state = isActivePlayer() ? _currState
                                      : card->Revealed ? CardVisualState::Front
                                                       : CardVisualState::Back;
        rows.push_back(QVariantMap{
            {"card", ToHandle(card)}, {"visualState", static_cast<int>(state)}, {"revealed", card->Revealed}});
    }
    _cards = rows;
}

void CardUI::RefreshRevealedCardsButton()
{
    _canChangeRevealedCards = _changeRevealedCardsButtonActive && _actionButtonsActive;
}

// Space also presses the control that keys have selected, so it is the hand's only when there was none.
void CardUI::Update(double)
{
    Engine::Selection& selection = Engine::Selection::Current();
    const Engine::Keyboard& keys = Engine::Input::Current().Keys();
    // _controlHadFocus still holds the answer of the previous update here, so a selection changed
    // by this very press does not affect the test.
    if (keys.WasJustPressed(Qt::Key_Space))
        _spaceIsOurs = !_controlHadFocus && _inputEnabled && isActivePlayer();
    _controlHadFocus = selection.Selected() || selection.TopModal();

    // Acts on the release, and the exchange clears the flag so that one press turns the cards
    // once.
    if (keys.IsHeld(Qt::Key_Space) || !std::exchange(_spaceIsOurs, false))
        return;
    selection.Select(nullptr);
    _controlHadFocus = false;
    // Steps 0, 1, 2 and back to 0, so VisualStateCount must match the values of CardVisualState.
    _currState = static_cast<CardVisualState>((static_cast<int>(_currState) + 1) % VisualStateCount);
    ShowCards();
}

void CardUI::ViewHandButton(int index)
{
    // The index is that of a row, as ShowCards keeps the order of _shownCards; at() throws when it
    // is out of range.
    ViewHand(playerIdx(), _shownCards.at(static_cast<size_t>(index)));
}

void CardUI::EncounterCardStackButton()
{
    ViewHand(MorvaneSeat, nullptr);
}
}
