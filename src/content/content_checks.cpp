/*
 * Checks rules that span several records or that reading alone does not enforce, such as counts,
 * seat order and the match between map and location cards. CheckContent starts with the setup, its
 * map and its repository, then goes through the power cards, vampires and difficulties by type.
 * Each check knows only its rule and throws a plain message; Blame catches it and throws a
 * DataError that adds where the record stands. The first failure therefore ends the whole check.
 */
#include "content/content_checks.h"

#include "ai/framework/difficulty.h"
#include "cards/definitions/card_repository.h"
#include "controller/game_setup_data.h"
#include "state/map/map_data.h"
#include "state/players/character_sheet.h"
#include "state/sequences.h"

#include <bit>

namespace Crovask
{
using namespace Core;

namespace
{
// Zero copies are accepted; only a negative count fails. The member's name is passed in for the
// message alone.
template <class TData>
void CheckCounts(std::string_view member, const CardCounts<TData>& counts)
{
    for (const auto& [card, count] : counts)
        Require(count >= 0, "{}.{}: a number of copies cannot be negative", member, card->Name);
}

void CheckSetup(const GameSetupData& setup)
{
    for (const LocationData* start : setup.DefaultLocations)
    {
        // Both halves are needed: a location can be land yet belong to another map, or be on this
        // map and not be land.
        Require(Contains(setup.Map->Locations, start) && start->IsLand(),
                "DefaultLocations: each hunter needs a city of the map");
    }

    CheckCounts("DefaultHunterCombatCards", setup.DefaultHunterCombatCards);
    // This applies to each listed card, even one with zero copies.
    for (const auto& [card, count] : setup.DefaultHunterCombatCards)
        Require(card->AsCombatCard() != nullptr, "DefaultHunterCombatCards: \"{}\" is no combat card", card->Name);
}

void CheckLocationCards(const CardRepository& repository, const MapData& map)
{
    // The sizes must agree before the loop, which uses one index for both lists.
    Require(repository.LocationCards.size() == map.Locations.size(), "LocationCards: {} cards for {} locations",
            repository.LocationCards.size(), map.Locations.size());
    for (std::size_t i = 0; i < map.Locations.size(); ++i)
    {
        // The same cards in another order fail, since position i must mean the same location in
        // both lists.
        Require(repository.LocationCards[i]->MetaData == map.Locations[i],
                "LocationCards[{}]: expected the card of \"{}\", as the cards follow the map's order", i,
                map.Locations[i]->Name);
    }
}

void CheckSeats(const CardRepository& repository)
{
    const auto& sheets = repository.CharacterSheets;
    Require(sheets.size() == SeatCount, "CharacterSheets: expected {} sheets, found {}", SeatCount, sheets.size());
    for (std::size_t seat = 0; seat < sheets.size(); ++seat)
    {
        const bool isMorvanes = dynamic_cast<const MorvaneCharacterSheetData*>(sheets[seat]) != nullptr;
        // Comparing the two booleans catches both mistakes: another sheet in Morvane's seat, and
        // Morvane's sheet in any other seat.
        Require(isMorvanes == (seat == MorvaneSeat), "CharacterSheets[{}]: the four hunters come first, then Morvane",
                seat);
    }
}

void CheckRepository(const CardRepository& repository, const MapData& map)
{
    CheckCounts("EventCards", repository.EventCards);
    CheckCounts("EncounterCards", repository.EncounterCards);
    CheckCounts("ItemCards", repository.ItemCards);
    CheckCounts("PowerCards", repository.PowerCards);
    CheckCounts("MorvaneCombatCards", repository.MorvaneCombatCards);
    CheckCounts("RailTickets", repository.RailTickets);
    // Together with the check for negative counts above, this leaves 0 or 1 copies.
    for (const auto& [card, count] : repository.PowerCards)
        Require(count <= 1, "PowerCards.{}: a power card has at most one copy", card->Name);
    CheckLocationCards(repository, map);
    CheckSeats(repository);
}

void CheckPowerCard(const PowerCardData& card)
{
    // The value is a bit mask: 0 fails as no kind, 3 fails as two kinds, and 4 passes. The cast is
    // needed because std::has_single_bit takes unsigned types only.
    Require(std::has_single_bit(static_cast<unsigned>(card.PowerCardFlag)), "PowerCardFlag: expected exactly one kind");
}

void CheckVampire(const VampireEncounterCardData& vampire)
{
    Require(vampire.StartingHealth > 0, "StartingHealth: must be above 0");
}

void CheckDifficulties(const AI::DifficultyRepository& repository)
{
    Require(!repository.Difficulties.empty(), "Difficulties: every seat needs one, so there must be at least one");
}

/// Runs a check, and blames its failure on the record.
template <class T, class Check>
void Blame(const DefinitionStore& definitions, const T& record, Check check)
{
    try
    {
        // std::invoke lets a check be a free function, a lambda or a member function such as
        // MapData::Validate.
        std::invoke(check, record);
    }
    catch (const std::exception& failure)
    {
        Fail<DataError>("{}: {}", definitions.PlaceOf(record), failure.what());
    }
}

// T appears in no parameter that could reveal it, so the caller must name it; the check's type is
// deduced.
template <class T, class Check>
void CheckAll(const DefinitionStore& definitions, Check check)
{
    for (const T* record : definitions.All<T>())
        Blame(definitions, *record, check);
}
}

void CheckContent(const DefinitionStore& definitions, const GameSetupData& setup)
{
    Blame(definitions, setup, CheckSetup);
    Blame(definitions, *setup.Map, &MapData::Validate);
    // Blame hands a check nothing but the record, so the lambda brings the map along.
    Blame(definitions, *setup.Repo, [&](const CardRepository& repository) { CheckRepository(repository, *setup.Map); });
    CheckAll<PowerCardData>(definitions, CheckPowerCard);
    CheckAll<VampireEncounterCardData>(definitions, CheckVampire);
    CheckAll<AI::DifficultyRepository>(definitions, CheckDifficulties);
}
}
