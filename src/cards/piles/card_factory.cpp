/*
 * Builds the cards of a new game from the repository's definitions: first the six decks, then the
 * cards each character starts with. Both steps create cards through the same collections, where a
 * card's ID is its position in the index, so the order of the loops and calls here decides every
 * ID. The decks are filled first, and the starting cards then take the IDs that follow, without
 * entering a pile.
 */
#include "cards/piles/card_factory.h"

#include "runtime/error.h"
#include "state/players/character_sheet.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
namespace
{
template <class TCollection>
void FillDeck(TCollection& collection, const CardCounts<typename TCollection::DataType>& counts)
{
    int cards = 0;
    for (const auto& entry : counts)
        cards += entry.second;
    collection.Deck.Cards.reserve(static_cast<std::size_t>(cards));
    // The index sizes a new storage block by its unused capacity, with a minimum of 16. Reserving
    // 40 before the first card is made therefore puts a deck of 40 into one block.
    collection.Index.Reserve(static_cast<std::size_t>(cards));
    // In an empty collection, entries with counts 2 and 3 get the IDs 0 to 1 and 2 to 4, and ID 0
    // ends up on top of the pile.
    for (const auto& [data, count] : counts)
        for (int copy = 0; copy < count; ++copy)
            collection.Deck.AddToBack(collection.CreateCard(*data));
}

CardCounts<EncounterCardData> EncounterCounts(const CardRepository& repository, int saveVersion)
{
    // A copy, so that the override below leaves the repository's own counts alone. It changes only
    // an entry that is already listed: at save version 5 its count becomes 2, at version 6 it
    // keeps the repository's.
    CardCounts<EncounterCardData> counts = repository.EncounterCards;
    // Games saved by versions up to 5 were dealt two of these, whatever the card set says today.
    for (auto& [data, count] : counts)
        if (saveVersion <= 5 && data->Name == "Aristocratic Vampire")
            count = 2;
    return counts;
}

CardCounts<LocationCardData> LocationCounts(const CardRepository& repository, AdvancedRules::PowerCards powerCards)
{
    CardCounts<LocationCardData> counts;
    // Room for the locations at once; the power cards, when there are any, grow it once more.
    counts.reserve(repository.LocationCards.size());
    for (const LocationCardData* data : repository.LocationCards)
        counts.emplace_back(data, 1);
    // Each copy gets an entry of its own instead of one entry with a count, so that a definition
    // with count 2 shows up as a duplicate in the check below.
    for (const auto& [data, count] : repository.PowerCards)
        if (HasFlags(powerCards, data->PowerCardFlag))
            for (int copy = 0; copy < count; ++copy)
                counts.emplace_back(data, 1);

    // Sorted rather than searched for each card: every game deals the whole deck.
    std::vector<const LocationCardData*> dealt;
    dealt.reserve(counts.size());
    for (const auto& entry : counts)
        dealt.push_back(entry.first);
    // Sorting brings equal pointers side by side for adjacent_find. It works on a separate list
    // because the order of the counts decides the IDs. Definitions are compared by address, so two
    // that merely share a name pass.
    std::ranges::sort(dealt);
    const auto twice = std::ranges::adjacent_find(dealt);
    if (twice != dealt.end())
        Fail("The location deck cannot hold \"{}\" twice", (*twice)->Name);
    return counts;
}

/// One card for each entry. Saves rely on the entry's count being ignored.
template <class TCollection>
auto CreateStartingCards(TCollection& collection, const CardCounts<typename TCollection::DataType>& entries)
{
    std::vector<typename TCollection::RefType> cards;
    for (const auto& entry : entries)
        cards.push_back(collection.CreateCard(*entry.first));
    return cards;
}

template <class TSheet>
const TSheet& SheetAt(const CardRepository& repository, int seat)
{
    // Tested before the cast below, which would turn a seat of -1 into a huge index.
    Require(seat >= 0 && seat < std::ssize(repository.CharacterSheets), "Seat {} has no character sheet", seat);
    const CharacterSheetData& sheet = *repository.CharacterSheets[static_cast<std::size_t>(seat)];
    // The pointer form of the cast gives null for a sheet of the other kind, so the failure can
    // name both sheet and seat.
    const auto* typed = dynamic_cast<const TSheet*>(&sheet);
    Require(typed != nullptr, "The character sheet \"{}\" is of the wrong kind for seat {}", sheet.Name, seat);
    return *typed;
}
}

CardCollections CreateDecks(const CardRepository& repository, AdvancedRules::PowerCards powerCards, int saveVersion)
{
    // Each collection numbers its own cards from 0, so an item and an event can share an ID.
    CardCollections cards;
    FillDeck(cards.ItemCards, repository.ItemCards);
    FillDeck(cards.EncounterCards, EncounterCounts(repository, saveVersion));
    FillDeck(cards.EventCards, repository.EventCards);
    FillDeck(cards.LocationCards, LocationCounts(repository, powerCards));
    FillDeck(cards.MorvaneCombatCards, repository.MorvaneCombatCards);
    FillDeck(cards.RailTickets, repository.RailTickets);
    return cards;
}

StartingHand PlayerHandFactory::CreateHunterHand(int seat)
{
    const auto& sheet = SheetAt<HunterCharacterSheetData>(_repository, seat);
    // A sheet's tickets take up IDs but are never dealt: hunters start without any.
    for (const RailTicketData* ticket : sheet.StartingRailTickets)
        _cards.RailTickets.CreateCard(*ticket);
    return CreatePlayerHand(sheet);
}

StartingHand PlayerHandFactory::CreateMorvaneHand(int seat)
{
    const auto& sheet = SheetAt<MorvaneCharacterSheetData>(_repository, seat);
    StartingHand hand = CreatePlayerHand(sheet);
    // Only this hand gets encounter cards; a hunter's list stays empty.
    hand.EncounterCards = CreateStartingCards(_cards.EncounterCards, sheet.StartingEncounterCards);
    return hand;
}

StartingHand PlayerHandFactory::CreatePlayerHand(const CharacterSheetData& sheet)
{
    StartingHand hand;
    hand.ItemCards = CreateStartingCards(_cards.ItemCards, sheet.StartingItemCards);
    hand.EventCards = CreateStartingCards(_cards.EventCards, sheet.StartingEventCards);
    return hand;
}
}
