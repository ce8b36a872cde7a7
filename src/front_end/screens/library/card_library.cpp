/*
 * Builds the cards of every deck once, from the setup data, and hands them out as lists of
 * pointers. The constructor fills the collections and the character sheets; Copies then picks a
 * deck. The lists own nothing, so they hold only as long as the library does.
 */
#include "front_end/screens/library/card_library.h"

#include "content/game_content.h"
#include "controller/log/persistent_game_state.h"

namespace Crovask::FrontEnd
{
using namespace Core;
using Gameplay::CardList;

namespace
{
CardList AllOf(const auto& collection)
{
    CardList cards;
    for (int id = 0; id < collection.Index.Count(); ++id)
        cards.push_back(&collection.Index[id]);
    return cards;
}

std::unique_ptr<CharacterSheet> MakeSheet(int seat, const CharacterSheetData& data)
{
    if (const auto* morvane = dynamic_cast<const MorvaneCharacterSheetData*>(&data))
        return std::make_unique<MorvaneCharacterSheet>(seat, *morvane);
    // The cast to a reference throws std::bad_cast on data of neither kind, where a pointer cast
    // would give null.
    return std::make_unique<HunterCharacterSheet>(seat, dynamic_cast<const HunterCharacterSheetData&>(data));
}
}

CardLibrary::CardLibrary(const GameSetupData& setup)
    : _collections(CreateDecks(*setup.Repo, PowerCardFlags::All, PersistentGameState::CurrentSaveVersion))
{
    // These lie in no deck, but every hunter fights with them.
    for (const auto& [card, count] : setup.DefaultHunterCombatCards)
        for (int copy = 0; copy < count * HunterCount; ++copy)
            _collections.ItemCards.CreateCard(*card);

    // The seat is the number of sheets made so far: 0 for the first, 1 for the second.
    for (const CharacterSheetData* sheet : setup.Repo->CharacterSheets)
        _characterSheets.push_back(MakeSheet(static_cast<int>(_characterSheets.size()), *sheet));
}

CardList CardLibrary::Copies(LibraryDeck deck) const
{
    switch (deck)
    {
    case LibraryDeck::EventCards: return AllOf(_collections.EventCards);
    case LibraryDeck::LocationCards: return LocationDeck(false);
    case LibraryDeck::EncounterCards: return AllOf(_collections.EncounterCards);
    case LibraryDeck::MorvaneCombatCards: return AllOf(_collections.MorvaneCombatCards);
    case LibraryDeck::ItemCards: return AllOf(_collections.ItemCards);
    case LibraryDeck::PowerCards: return LocationDeck(true);
    case LibraryDeck::CharacterSheets: break;
    }
    CardList sheets;
    for (const auto& sheet : _characterSheets)
        sheets.push_back(sheet.get());
    return sheets;
}

CardList CardLibrary::LocationDeck(bool powers) const
{
    CardList cards = AllOf(_collections.LocationCards);
    // One collection holds both kinds. With `powers` false a power card gives true != false and
    // goes; with it true, the others go. Those left keep their order.
    std::erase_if(cards,
                  [=](const ICard* card) { return (dynamic_cast<const PowerCard*>(card) != nullptr) != powers; });
    return cards;
}
}
