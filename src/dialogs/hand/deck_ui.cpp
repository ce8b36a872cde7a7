/*
 * Shows the size of a draw pile and refreshes it when an update for its kind, or for Dynamic, is
 * raised. The event pile also queues a picture of the deck for each card taken, and SwapRoutine
 * shows them in turn, a set time apart. The picture on show stays at the front of the queue until
 * its time is up.
 */
#include "dialogs/hand/deck_ui.h"

#include "cards/card_events.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
using namespace Core;

void DeckUI::Init(const GameState& state)
{
    _gameState = &state;
    Refresh();
}

void DeckUI::OnEnabled()
{
    _whileEnabled += CardEvents::RequestUpdateDeckUI.Subscribe(this, &DeckUI::OnRequestUpdateDeckUI);
    OnRequestUpdateDeckUI(CardChoiceType::Dynamic);
}

void DeckUI::OnRequestUpdateDeckUI(CardChoiceType cardType)
{
    // OnEnabled calls this too, possibly before Init has set the state.
    if (_gameState && (cardType == CardChoiceType::Dynamic || cardType == static_cast<CardChoiceType>(pile())))
        Refresh();
}

int DeckUI::DeckCount() const
{
    switch (pile())
    {
    case Pile::Events: return _gameState->EventCards.Deck.Count();
    case Pile::Items: return _gameState->ItemCards.Deck.Count();
    case Pile::Tickets: return _gameState->RailTickets.Deck.Count();
    case Pile::Encounters: return _gameState->EncounterCards.Deck.Count();
    }
    Fail("DeckUI cannot handle {} cards", static_cast<int>(pile()));
}

void EventDeckUI::OnEnabled()
{
    DeckUI::OnEnabled();
    _whileEnabled += CardEvents::EventDeckTakenFromTop.Subscribe(this, &EventDeckUI::OnEventDeckTakenFromTop);
}

void EventDeckUI::Refresh()
{
    // Swaps that are still to be shown end on the present picture.
    if (_queuedOnEventDeck.size() > 1)
        _queuedOnEventDeck.back() = CurrentPicture();
    else
        Show(CurrentPicture());
}

EventDeckUI::Picture EventDeckUI::CurrentPicture() const
{
    const auto& deck = _gameState->EventCards.Deck;
    // The empty test must come first, as there is no front card to look at otherwise.
    return {!deck.IsEmpty() && deck.Cards.front().Data(*_gameState).EventType == EventCardType::Morvane, deck.Count()};
}

void EventDeckUI::Show(Picture picture)
{
    _morvaneOnDeck = picture.MorvaneOnDeck;
    Resize(picture.Count);
}

void EventDeckUI::OnEventDeckTakenFromTop()
{
    if (!_gameState)
        return;
    _queuedOnEventDeck.push_back(CurrentPicture());
    // A size of 1 means that no routine was running. Three cards taken at once start a single
    // routine, which shows them at about 0, 0.5 and 1 second by default.
    if (_queuedOnEventDeck.size() == 1)
        RunWhileEnabled([this] { return SwapRoutine(); });
}

Task<> EventDeckUI::SwapRoutine()
{
    // Pictures left behind would keep the size above 1 at the next card, and no routine would
    // start.
    const ScopeExit forget([this] { _queuedOnEventDeck.clear(); });
    for (; !_queuedOnEventDeck.empty(); _queuedOnEventDeck.pop_front())
    {
        Show(_queuedOnEventDeck.front());
        Q_EMIT swapped();
        co_await Delay(Seconds(cardSwapTimeInSeconds()));
    }
}
}
