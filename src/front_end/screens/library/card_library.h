#pragma once

#include "cards/piles/card_factory.h"
#include "dialogs/cards/card_list.h"
#include "state/players/character_sheet.h"

namespace Crovask::Core
{
class GameSetupData;
}

namespace Crovask::FrontEnd
{
enum class LibraryDeck
{
    CharacterSheets,
    EventCards,
    LocationCards,
    EncounterCards,
    MorvaneCombatCards,
    ItemCards,
    PowerCards
};

/// All the cards of the box, outside any game.
class CardLibrary
{
public:
    explicit CardLibrary(const Core::GameSetupData& setup);

    /// Every copy, in the order of the IDs.
    Gameplay::CardList Copies(LibraryDeck deck) const;

private:
    Gameplay::CardList LocationDeck(bool powers) const;

    Core::CardCollections _collections;
    std::vector<std::unique_ptr<Core::CharacterSheet>> _characterSheets;
};
}
