/*
 * Passes the eight lists of the card set to an archive, each under the name of its field; unlike
 * the card types, it calls no base class's Describe first.
 */
#include "cards/definitions/card_repository.h"

#include "cards/card.h"
#include "state/players/character_sheet.h"

namespace Crovask::Core::Cards
{
void CardRepository::Describe(Archive& archive)
{
    archive.Member("EventCards", EventCards);
    archive.Member("LocationCards", LocationCards);
    archive.Member("EncounterCards", EncounterCards);
    archive.Member("ItemCards", ItemCards);
    archive.Member("PowerCards", PowerCards);
    archive.Member("MorvaneCombatCards", MorvaneCombatCards);
    archive.Member("RailTickets", RailTickets);
    archive.Member("CharacterSheets", CharacterSheets);
}
}
