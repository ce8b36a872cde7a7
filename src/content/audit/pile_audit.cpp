/*
 * Checks that the piles hold enough cards for the worst moment of a game, and that the set-up
 * agrees with the cards and the rules' constants. CheckPileSizes adds up what can be out of each
 * pile at once and compares it with the number of copies. CheckPiles calls it and then tests the
 * set-up and Morvane's sheets.
 */
#include "cards/definitions/combat_card_data.h"
#include "cards/definitions/encounter_card_data.h"
#include "content/audit/auditor.h"
#include "state/game_config.h"
#include "state/players/character_sheet.h"
#include "state/sequences.h"

namespace Crovask::Audit
{
using namespace Core;

namespace
{
constexpr int MostLairs = 3;
/// Besides the one that is laid on arrival, a hideout can gain an encounter from an event or on becoming a lair.
constexpr int EncountersOnAHideout = 2;
/// The most cards that an effect takes from a deck at once.
constexpr int LongestSearch = 6;

template <class TData>
int Copies(const CardCounts<TData>& pile)
{
    // A pile pairs each card with its number of copies, so its own size would count only the
    // different cards.
    int copies = 0;
    for (const auto& [card, count] : pile)
        copies += count;
    return copies;
}

void CheckPileSizes(Auditor& audit, const CardRepository& repository)
{
    int heldItems = 0;
    int heldEvents = 0;
    for (const CharacterSheetData* sheet : repository.CharacterSheets)
    {
        heldEvents += sheet->MaxEventCardHand;
        if (const auto* hunter = dynamic_cast<const HunterCharacterSheetData*>(sheet))
            heldItems += hunter->MaxItemCardHand;
    }

    const auto expect = [&](std::string_view name, const auto& pile, int needed) {
        audit.Expect(Copies(pile) >= needed, repository, "{} could run out: it has {} cards and needs {}", name,
                     Copies(pile), needed);
    };
    // Assumes that all hands are full when the longest search comes. If the hunters can hold 12
    // items together, the pile needs 12 + 6 = 18 cards, and 17 are reported.
    expect("ItemCards", repository.ItemCards, heldItems + LongestSearch);
    expect("EventCards", repository.EventCards, heldEvents + LongestSearch);
    // The last 1 leaves a ticket to draw when every hunter already holds the most he may.
    expect("RailTickets", repository.RailTickets, HunterCount * GameConfig::MAX_RAILTICKET_COUNT + 1);
    expect("MorvaneCombatCards", repository.MorvaneCombatCards,
           GameConfig::MORVANE_COMBAT_HAND_SIZE + GameConfig::MAX_MORVANE_COMBAT_CARDS_PLAYED + 1);
    // A full hand, plus two encounters for each place on the trail, for one place more and for
    // each of the three lairs.
    expect("EncounterCards", repository.EncounterCards,
           GameConfig::MAX_MORVANE_ENCOUNTER_CARD_HAND +
               (GameConfig::MAX_MORVANE_TRAIL_COUNT + 1 + MostLairs) * EncountersOnAHideout);
}
}

void CheckPiles(Auditor& audit)
{
    const GameSetupData& setup = audit.Content.Setup();
    CheckPileSizes(audit, *setup.Repo);
    audit.Expect(Copies(setup.DefaultHunterCombatCards) >= 2, setup,
                 "hunters need two default combat cards, as none may be played twice running");

    for (const auto& [card, count] : setup.Repo->EncounterCards)
    {
        const bool isVampire = dynamic_cast<const VampireEncounterCardData*>(card) != nullptr;
        // Catches both mistakes: a vampire that is not listed, and a listed card that is no
        // vampire.
        audit.Expect(isVampire == Contains(setup.VampireEncounterCards, card), setup,
                     "VampireEncounterCards is wrong about \"{}\"", card->Name);
    }
    for (const auto* sheet : audit.Content.All<MorvaneCharacterSheetData>())
    {
        audit.Expect(sheet->MaxNodeTrailCount == GameConfig::MAX_MORVANE_TRAIL_COUNT, *sheet,
                     "MaxNodeTrailCount must be the length of the trail");
    }
}
}
