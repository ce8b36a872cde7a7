/*
 * Holds one game's changing state and gives checked access to seats, shuffles, a hash and the
 * computer's fading knowledge. The shuffles here draw from the one Random seeded by Config, so a
 * replay has to make them in the same order. GetHash folds seats, trail, lairs, tracks and card
 * states into one number for comparing runs. Changes are written before their events are raised,
 * so a handler reads the new values.
 */
#include "state/game_state.h"

#include "cards/card_events.h"
#include "state/events/debugging_events.h"
#include "state/sequences.h"

namespace Crovask::Core
{
namespace
{
constexpr std::uint32_t HashSeed = 1234;
constexpr int DaysALocationStaysUseful = 12;
constexpr int DaysABondStaysUseful = 6;

// A braced list is evaluated left to right, so seat 0 is built first. The state is still under
// construction here: members declared after Players do not exist yet.
template <std::size_t... Seat>
std::array<Player, SeatCount> SeatPlayers(GameState& state, std::array<PlayerSetup, SeatCount>& setups,
                                          std::index_sequence<Seat...>)
{
    return {Player(state, Seat, std::move(setups[Seat]))...};
}

int CheckedSeat(int seat)
{
    Require<std::out_of_range>(seat >= 0 && seat < SeatCount, "There is no seat {}", seat);
    return seat;
}

int CheckedHunterSeat(int seat)
{
    Require<std::out_of_range>(seat >= 0 && seat < HunterCount, "No hunter sits in seat {}", seat);
    return seat;
}

// Falls in a straight line: 3 days of 12 give 0.75. The clamp keeps a negative age at 1 and an
// outdated one at 0.
float Confidence(int ageInDays, int usefulDays)
{
    return 1 - std::clamp(static_cast<float>(ageInDays) / static_cast<float>(usefulDays), 0.0F, 1.0F);
}
}

// Members are initialised in the header's order, not this list's: Config comes before Random,
// which reads its seed, and the cards and Pathfinding before the Players.
GameState::GameState(GameConfig config, std::shared_ptr<const MapLayout> map, CardCollections&& cards,
                     std::array<PlayerSetup, SeatCount> players)
    : Config(std::move(config)),
      Random(Config.Seed),
      ItemCards(std::move(cards.ItemCards)),
      EncounterCards(std::move(cards.EncounterCards)),
      EventCards(std::move(cards.EventCards)),
      LocationCards(std::move(cards.LocationCards)),
      MorvaneCombatCards(std::move(cards.MorvaneCombatCards)),
      RailTickets(std::move(cards.RailTickets)),
      Pathfinding(std::move(map)),
      Players(SeatPlayers(*this, players, std::make_index_sequence<SeatCount>())),
      RumourTokenPoolCount(Config.AdvancedRules.RumourTokens ? 1 : 0)
{
    RNGDebug::RNGUsedCount = 0;
    // For all the seats at once rather than a subscription each: every game makes them.
    _seatSubscriptions += DebuggingEvents::PlayerDebuggingOptionsUpdated.Subscribe([this](PlayerDebugging::Options) {
        for (Player& player : Players)
            player.UpdateFollowerVisibility();
    });
    PlayerAIState::ListenForNews(*this, _seatSubscriptions);
}

GameState::~GameState() = default;

Player& GameState::PlayerAt(int seat)
{
    return Players[CheckedSeat(seat)];
}

const Player& GameState::PlayerAt(int seat) const
{
    return Players[CheckedSeat(seat)];
}

Player& GameState::HunterAt(int seat)
{
    return Players[CheckedHunterSeat(seat)];
}

const Player& GameState::HunterAt(int seat) const
{
    return Players[CheckedHunterSeat(seat)];
}

void GameState::SetSetupPhase(bool isSetupPhase)
{
    _isSetupPhase = isSetupPhase;
    OnSetupPhaseStateChanged.Raise(isSetupPhase);
}

bool GameState::IsResolving(CardRef card) const
{
    return std::ranges::find(_resolvingCards, card) != _resolvingCards.end();
}

// Only the first card in and the last one out are announced: add A, add B, remove A, remove B
// raises true once and false once.
void GameState::AddResolvingCard(CardRef card)
{
    _resolvingCards.push_back(card);
    if (_resolvingCards.size() == 1)
        CardEvents::OnResolvingCards(true);
}

void GameState::RemoveResolvingCard(CardRef card)
{
    RemoveFirst(_resolvingCards, card);
    if (_resolvingCards.empty())
        CardEvents::OnResolvingCards(false);
}

void GameState::ShuffleAll()
{
    RNGDebug::Log("GameState::ShuffleAll");
    // Each shuffle advances the same Random, so swapping two of these lines would deal different
    // cards from the same seed.
    ItemCards.Shuffle(Random);
    EncounterCards.Shuffle(Random);
    EventCards.Shuffle(Random);
    MorvaneCombatCards.Shuffle(Random);
    RailTickets.Shuffle(Random);
}

void GameState::ShuffleEncounterDiscardIntoDeck()
{
    EncounterCards.ShuffleDiscardIntoDeck(Random);
}

void GameState::ShuffleItemDiscardIntoDeck()
{
    ItemCards.ShuffleDiscardIntoDeck(Random);
}

void GameState::ShuffleHunterEventDiscardIntoDeck()
{
    ShuffleEventDiscardIntoDeck(EventCardType::Hunter);
}

void GameState::ShuffleMorvaneEventDiscardIntoDeck()
{
    ShuffleEventDiscardIntoDeck(EventCardType::Morvane);
}

void GameState::ShuffleEventDiscardIntoDeck(EventCardType side)
{
    EventCards.ShuffleConditionalFromDiscardIntoDeck(
        [&](EventCardRef card) { return card.Data(*this).EventType == side; }, Random);
}

std::uint32_t GameState::GetHash() const
{
    Hasher hasher(HashSeed);
    CalculateHash(hasher);
    return hasher.Digest();
}

// The order of these calls is part of the hash; moving or adding one changes the result for an
// unchanged state.
void GameState::CalculateHash(Hasher& hasher) const
{
    for (const Player& player : Players)
        player.CalculateHash(hasher);
    BlockingManager.CalculateHash(hasher);
    for (const HideoutPtr& hideout : LocationTrail)
        hideout->CalculateHash(hasher);
    for (const HideoutPtr& lair : Lairs)
        lair->CalculateHash(hasher);
    hasher.Add({Influence, Despair});
    HashCardOrNull(hasher, HunterAlly, *this);
    hasher.Add(_hunterAllyPlayerIndex);
    HashCardOrNull(hasher, MorvaneAlly, *this);
    CombatState.CalculateHash(hasher, *this);
    EncounterState.CalculateHash(hasher);
    EventState.CalculateHash(hasher);
    hasher.Add(RumourTokenPoolCount);
}

// With day 5 held, reports for day 4 or 5 are dropped and one for day 6 replaces it. The initial
// -1 lets day 0 in.
void GameState::UpdateLocationRevealedForAI(int locationNodeIndex, int adjustedTurnLocationVisited)
{
    if (adjustedTurnLocationVisited <= LastKnownMorvaneLocationVisitedTurnCount)
        return;
    LastKnownMorvaneLocationNodeIndex = locationNodeIndex;
    LastKnownMorvaneLocationVisitedTurnCount = adjustedTurnLocationVisited;
    OnLastKnownMorvaneLocationUpdated.Raise();
}

const CVKNode* GameState::LastKnownMorvaneLocationNode() const
{
    return LastKnownMorvaneLocationNodeIndex < 0 ? nullptr : &RequireNode(LastKnownMorvaneLocationNodeIndex);
}

float GameState::ConfidenceInLastKnownLocationData() const
{
    // Without this test the -1 would count as a day: on day 3 the age would be 4 and the
    // confidence 0.67 for a place never reported.
    if (LastKnownMorvaneLocationVisitedTurnCount == -1)
        return 0;
    return Confidence(Turn.DayNum - LastKnownMorvaneLocationVisitedTurnCount, DaysALocationStaysUseful);
}

float GameState::ConfidenceInPsychicBondData() const
{
    // The region index marks a missing bond, because PsychicBondTurnCount starts at 0 and would
    // pass for a day. A bond 3 days old gives 0.5.
    if (PsychicBondRegionIndex == -1)
        return 0;
    return Confidence(Turn.DayNum - PsychicBondTurnCount, DaysABondStaysUseful);
}
}
