/*
 * Turns card and difficulty repositories, settings and a map into a complete GameState, or throws
 * before one exists. Control runs from checking that cards and map agree, through making the
 * decks, to giving each seat a sheet, a hand and a difficulty. The decks must stay in place until
 * the hands are made, because the state takes them over at the end. Sheets, player settings and
 * setups are all indexed by seat, so their orders have to match.
 */
#include "state/game_state_factory.h"

#include "ai/framework/difficulty.h"
#include "state/game_state.h"

namespace Crovask::Core
{
namespace
{
// Three failures end in the same message: a list too short for the seat, a null entry and a sheet
// of the wrong kind, since dynamic_cast gives null for the last two. The result refers to the
// repository's own sheet, not a copy.
template <class SheetData>
const SheetData& SheetAt(int seat, const CardRepository& repository)
{
    const auto& sheets = repository.CharacterSheets;
    const auto* sheet = seat < std::ssize(sheets) ? dynamic_cast<const SheetData*>(sheets[seat]) : nullptr;
    // The kind's name is written out only when it is missing, not for every seat of every game.
    if (!sheet)
        Fail("Seat {} needs a {}", seat, ShortTypeName(typeid(SheetData)));
    return *sheet;
}

// Runs for human seats too, so an index of 2 among two difficulties throws whoever sits there.
const AI::Difficulty* DifficultyOf(const PlayerConfig& seat, const AI::DifficultyRepository& repository)
{
    const int index = seat.AIDifficultyIndex;
    Require<std::out_of_range>(index >= 0 && index < std::ssize(repository.Difficulties),
                               "There is no difficulty {} in \"{}\"", index, repository.Name);
    return repository.Difficulties[index];
}

std::array<PlayerSetup, SeatCount> CreatePlayers(PlayerHandFactory hands, const CardRepository& repository,
                                                 const GameConfig& config,
                                                 const AI::DifficultyRepository& hunterDifficulties,
                                                 const AI::DifficultyRepository& morvaneDifficulties)
{
    std::array<PlayerSetup, SeatCount> players;
    for (int seat = 0; seat < HunterCount; ++seat)
    {
        const auto& sheet = SheetAt<HunterCharacterSheetData>(seat, repository);
        const StartingHand hand = hands.CreateHunterHand(seat);
        players[seat] = {std::make_unique<HunterCharacterSheet>(seat, sheet),
                         std::make_unique<HunterHand>(hand.ItemCards, hand.EventCards),
                         DifficultyOf(config.Players[seat], hunterDifficulties)};
    }

    // Morvane needs other types of sheet and hand, and his hand alone takes encounter cards, so
    // his seat stays out of the loop.
    const auto& sheet = SheetAt<MorvaneCharacterSheetData>(MorvaneSeat, repository);
    const StartingHand hand = hands.CreateMorvaneHand(MorvaneSeat);
    players[MorvaneSeat] = {std::make_unique<MorvaneCharacterSheet>(MorvaneSeat, sheet),
                            std::make_unique<MorvaneHand>(hand.ItemCards, hand.EventCards, hand.EncounterCards),
                            DifficultyOf(config.Players[MorvaneSeat], morvaneDifficulties)};
    return players;
}
}

// Builds a new layout on each call; a caller that makes many games on one map can pass a shared
// layout to the other overload instead.
std::unique_ptr<GameState> GameStateFactory::Create(const CardRepository& repository, const GameConfig& config,
                                                    int saveVersion, const MapData& map,
                                                    const AI::DifficultyRepository& hunterDifficulties,
                                                    const AI::DifficultyRepository& morvaneDifficulties)
{
    return Create(repository, config, saveVersion, std::make_shared<const MapLayout>(map), hunterDifficulties,
                  morvaneDifficulties);
}

std::unique_ptr<GameState> GameStateFactory::Create(const CardRepository& repository, const GameConfig& config,
                                                    int saveVersion, std::shared_ptr<const MapLayout> map,
                                                    const AI::DifficultyRepository& hunterDifficulties,
                                                    const AI::DifficultyRepository& morvaneDifficulties)
{
    // Compares by position as well as by length, so the same locations in a different order fail
    // too. The map is dereferenced here and must not be null.
    Require(std::ranges::equal(repository.LocationCards, map->Map.Locations, {}, &LocationCardData::MetaData),
            "The location cards of \"{}\" do not follow the locations of the map \"{}\"", repository.Name,
            map->Map.Name);

    CardCollections cards = CreateDecks(repository, config.AdvancedRules.PowerCardsConfig, saveVersion);
    RNGDebug::Log("Creating urand with seed: {}", config.Seed);
    auto players = CreatePlayers(PlayerHandFactory(repository, cards), repository, config, hunterDifficulties,
                                 morvaneDifficulties);
    return std::make_unique<GameState>(config, std::move(map), std::move(cards), std::move(players));
}
}
