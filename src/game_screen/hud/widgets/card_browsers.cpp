/*
 * Opens sets of cards in the carousel dialog for viewing only. The discard buttons remember which
 * pile is open and which cards the dialog was last given; `LateUpdate` compares these with the
 * game and passes on the differences until the dialog ends. The cards in play are kept as a copy,
 * renewed by an event, and an open view of them is not followed here.
 */
#include "game_screen/hud/widgets/card_browsers.h"

#include "cards/card_events.h"
#include "game_screen/events/scene_game.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
void Browse(CardCarouselDialog& dialog, CardList cards, std::string titleKey)
{
    dialog
        .ShowCards(std::move(cards), std::move(titleKey), /*canCancel=*/true, /*canSubmit=*/false, nullptr, {},
                   /*respectRevealedState=*/true)
        .Forget();
}
}

void DeckDiscardsUI::Init()
{
    // Also runs on each change of a discard pile, which may come when no scene is mounted; the old
    // counts then stay.
    if (!SceneGame::IsMounted())
        return;

    const GameState& state = SceneGame::State();
    _eventDiscards = state.EventCards.Discard.Count();
    _itemDiscards = state.ItemCards.Discard.Count();
    _encounterDiscards = state.EncounterCards.Discard.Count();
    _browsable = state.Config.GameType != GameConfig::eGameType::Tutorial;
}

void DeckDiscardsUI::ShowEventDiscardsButton()
{
    Open(Pile::Events, "card_discards_events");
}

void DeckDiscardsUI::ShowItemDiscardsButton()
{
    Open(Pile::Items, "card_discards_items");
}

void DeckDiscardsUI::ShowEncounterDiscardsButton()
{
    Open(Pile::Encounters, "card_discards_encounters");
}

CardList DeckDiscardsUI::CardsOfPile(Pile pile)
{
    const GameState& state = SceneGame::State();
    switch (pile)
    {
    case Pile::Events: return CardsOf(state.EventCards.Discard, state);
    case Pile::Items: return CardsOf(state.ItemCards.Discard, state);
    case Pile::Encounters: return CardsOf(state.EncounterCards.Discard, state);
    case Pile::None: break;
    }
    return {};
}

void DeckDiscardsUI::Open(Pile pile, std::string titleKey)
{
    // Both are set before the dialog is asked for, so that the pile is already followed while its
    // view waits to open.
    _browsed = pile;
    _browsedCards = CardsOfPile(pile);
    Run([this, pile, titleKey = std::move(titleKey)] { return Browse(pile, titleKey); });
}

Task<> DeckDiscardsUI::Browse(Pile pile, std::string titleKey)
{
    co_await _cardCarouselDialog->ShowCards(_browsedCards, std::move(titleKey), /*canCancel=*/true,
                                            /*canSubmit=*/false, nullptr, {}, /*respectRevealedState=*/true);
    // Another pile may have been opened in the meantime: if Items was opened after Events, the end
    // of the Events view must leave Items followed.
    if (_browsed == pile)
        _browsed = Pile::None;
}

void DeckDiscardsUI::LateUpdate(double /*deltaTime*/)
{
    // Another machine's move may change a pile at any moment, and a question may stand in front of the view for a
    // while; so the view is held to its pile at every frame, after the moves of the frame and before it is drawn.
    if (_browsed == Pile::None || !SceneGame::IsMounted())
        return;
    CardList now = CardsOfPile(_browsed);
    // The new cards are remembered only once the dialog has taken them. If it declines, the
    // difference remains and the next frame tries again.
    if (now != _browsedCards && _cardCarouselDialog->FollowCards(_browsedCards, now))
        _browsedCards = std::move(now);
}

void DeckDiscardsUI::OnEnabled()
{
    // A change to one pile recounts all three, since the events bring no pile or number with them.
    for (Event<>* changed :
         {&CardEvents::EventDiscardsChanged, &CardEvents::ItemDiscardsChanged, &CardEvents::EncounterDiscardsChanged})
        _whileEnabled += changed->Subscribe(this, &DeckDiscardsUI::Init);
}

void InPlayCardsUI::Init()
{
    // The event tells only of later changes, so the cards already in play are fetched here.
    Track(SceneGame::State().EventState.TrackedInPlayCards());
}

void InPlayCardsUI::ViewInPlayCardsButton()
{
    Browse(*_cardCarouselDialog, _trackedInPlayCards, "ui_in_play_cards");
}

void InPlayCardsUI::OnEnabled()
{
    _whileEnabled += EventState::TrackedInPlayCardsChanged.Subscribe(this, &InPlayCardsUI::Track);
}

void InPlayCardsUI::Track(const CardList& cards)
{
    // The list and its count are replaced together, so the number on show matches what the button
    // opens.
    _trackedInPlayCards = cards;
    _count = static_cast<int>(cards.size());
}
}
