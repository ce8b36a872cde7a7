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
    const GameState& state = SceneGame::State();
    Browse(*_cardCarouselDialog, CardsOf(state.EventCards.Discard, state), "card_discards_events");
}

void DeckDiscardsUI::ShowItemDiscardsButton()
{
    const GameState& state = SceneGame::State();
    Browse(*_cardCarouselDialog, CardsOf(state.ItemCards.Discard, state), "card_discards_items");
}

void DeckDiscardsUI::ShowEncounterDiscardsButton()
{
    const GameState& state = SceneGame::State();
    Browse(*_cardCarouselDialog, CardsOf(state.EncounterCards.Discard, state), "card_discards_encounters");
}

void DeckDiscardsUI::OnEnabled()
{
    for (Event<>* changed :
         {&CardEvents::EventDiscardsChanged, &CardEvents::ItemDiscardsChanged, &CardEvents::EncounterDiscardsChanged})
        _whileEnabled += changed->Subscribe(this, &DeckDiscardsUI::Init);
}

void InPlayCardsUI::Init()
{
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
    _trackedInPlayCards = cards;
    _count = static_cast<int>(cards.size());
}
}
