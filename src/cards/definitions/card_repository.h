#pragma once

#include "cards/card_data.h"

namespace Crovask::Core
{
class CharacterSheetData;
}

namespace Crovask::Core::Cards
{
/// The card set's table of contents. Every list's order decides card IDs, which saved games name cards by.
class CardRepository : public Definition
{
public:
    CardCounts<EventCardData> EventCards;
    /// One for each map node, in node order from node 1.
    std::vector<const LocationCardData*> LocationCards;
    CardCounts<EncounterCardData> EncounterCards;
    CardCounts<ItemCardData> ItemCards;
    CardCounts<PowerCardData> PowerCards;
    CardCounts<MorvaneCombatCardData> MorvaneCombatCards;
    CardCounts<RailTicketData> RailTickets;
    /// By seat.
    std::vector<const CharacterSheetData*> CharacterSheets;

    void Describe(Archive& archive) override;
};
}
