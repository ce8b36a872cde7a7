#pragma once

#include "cards/definitions/card_repository.h"
#include "cards/piles/card_collection.h"

namespace Crovask::Core::Cards
{
/// The six collections of a new game, unshuffled.
struct CardCollections
{
    ItemCardCollection ItemCards;
    EncounterCardCollection EncounterCards;
    EventCardCollection EventCards;
    LocationCardCollection LocationCards;
    MorvaneCombatCardCollection MorvaneCombatCards;
    RailTicketCollection RailTickets;
};

/// Makes and numbers every card of the decks in the repository's order, the enabled power cards after the locations.
CardCollections CreateDecks(const CardRepository& repository, AdvancedRules::PowerCards powerCards, int saveVersion);

struct StartingHand
{
    std::vector<ItemCardRef> ItemCards;
    std::vector<EventCardRef> EventCards;
    /// Morvane's only.
    std::vector<EncounterCardRef> EncounterCards;
};

/// Makes the cards that the characters start with. They take the IDs after the decks', so make the hands once, in
/// seat order, after `CreateDecks`.
class PlayerHandFactory
{
public:
    PlayerHandFactory(const CardRepository& repository, CardCollections& cards) : _repository(repository), _cards(cards)
    {}

    /// Both fail when the seat's sheet is of the other kind.
    StartingHand CreateHunterHand(int seat);
    StartingHand CreateMorvaneHand(int seat);

private:
    StartingHand CreatePlayerHand(const CharacterSheetData& sheet);

    const CardRepository& _repository;
    CardCollections& _cards;
};
}
