/*
 * Turns game events into calls to the statistics service. The constructor subscribes by side, and
 * the handlers pick one of three ways to count: Count for the game and the periods,
 * CountWithCharacter for the character as well, and CountForGroup for several players at once.
 * These end in UpdateGameAndTimedStatistic and UpdateCharacterStatIfAppropriate, where
 * _isInTutorial and _gameLoaded decide what is kept. Changes before GameFullyLoaded reach the
 * previous session's figures alone.
 */
#include "front_end/statistics/player_statistics_tracker.h"

#include "controller/view_events.h"
#include "front_end/statistics/statistics_keys.h"
#include "state/events/hunter_events.h"
#include "state/events/morvane_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

#include <algorithm>
#include <cmath>

namespace Crovask::FrontEnd
{
using namespace Core;
using namespace StatisticsKeys;

PlayerStatisticsTracker::PlayerStatisticsTracker(CvkStatisticsService& statisticsService, const GameState& state)
    : _statisticsService(statisticsService), _state(state)
{
    _subscriptions += TutorialEvents::Started.Subscribe([this](const std::string&) { _isInTutorial = true; });
    _subscriptions +=
        TutorialEvents::Completed.Subscribe([this](const std::string&, double) { _isInTutorial = false; });
    ListenToEveryone();
    ListenToTheHunters();
    ListenToMorvane();
}

void PlayerStatisticsTracker::ListenToEveryone()
{
    using Events = PlayerEvents;
    _subscriptions += Events::PlayerMovementConfirmed.Subscribe(
        [this](Player& player, int moves) { CountWithCharacter(player, TOTAL_MOVES, moves); });
    _subscriptions +=
        Events::PlayerDistanceTravelled.Subscribe(this, &PlayerStatisticsTracker::OnPlayerDistanceTravelled);
    _subscriptions += Events::PlayerDamageDealt.Subscribe([this](Player& attacker, int damage) {
        CountWithCharacter(attacker, TOTAL_DAMAGE_DEALT, damage);
        // A hunter's hit counts under two keys: 3 damage adds 3 to the total and 3 to the hunters'
        // own figure.
        if (attacker.IsHunter())
            CountWithCharacter(attacker, HUNTERS_TOTAL_DAMAGE_GIVEN, damage);
    });
    _subscriptions += Events::SelfDamageDealt.Subscribe(
        [this](Player& player, int damage) { CountWithCharacter(player, TOTAL_SELF_DAMAGE_DEALT, damage); });
    _subscriptions += Events::PlayerDeath.Subscribe([this](Player& player) {
        // Morvane's deaths are not entered under his character, while a hunter's are.
        if (player.IsMorvane())
            Count(player, MORVANE_TOTAL_DEATHS);
        else
            CountWithCharacter(player, HUNTERS_TOTAL_DEATHS);
    });
    _subscriptions += Events::PlayersEnteredCombat.Subscribe(
        [this](const PlayerList& players) { CountForGroup(players, TOTAL_COMBATS); });
    _subscriptions += Events::PlayerGameEndOutcome.Subscribe(
        [this](bool playerVictory, bool hunterVictory, const PlayerList& players, const GameConfig&) {
            OnPlayerGameEndOutcome(playerVictory, hunterVictory, players);
        });
}

void PlayerStatisticsTracker::ListenToTheHunters()
{
    using Events = HunterEvents;
    _subscriptions += Events::HunterCardPlayed.Subscribe(
        [this](Player& hunter, const CardData& card) { OnCardPlayed(hunter, card, false); });
    _subscriptions += Events::HunterEventCardPlayed.Subscribe(this, &PlayerStatisticsTracker::OnCardPlayed);
    _subscriptions += Events::HunterRailTicketReserved.Subscribe(
        [this](Player& hunter) { CountWithCharacter(hunter, HUNTERS_TICKETS_RESERVED); });
    _subscriptions += Events::HospitalVisited.Subscribe(
        [this](Player& hunter) { CountWithCharacter(hunter, HUNTERS_HOSPITAL_VISITS); });
    _subscriptions += Events::VampireEncountered.Subscribe(
        [this](const PlayerList& hunters) { CountForGroup(hunters, HUNTERS_VAMPIRES_ENCOUNTERED); });
    // Once revived, the hunter can be defeated anew, and that kill must count again.
    _subscriptions += Events::HunterRevive.Subscribe([this](Player& hunter) { _killCounted.reset(hunter.Seat); });
}

void PlayerStatisticsTracker::ListenToMorvane()
{
    using Events = MorvaneEvents;
    // The handler returns a task; counting is done at once, so it hands back a finished one.
    _subscriptions += PlayerEvents::PlayerRevealed.Subscribe([this](Player& morvane) {
        Count(morvane, MORVANE_REVEAL_COUNT);
        return Task<>::Completed();
    });
    _subscriptions += Events::MorvaneKill.Subscribe(this, &PlayerStatisticsTracker::OnMorvaneKillPlayer);
    // One bite makes two statistics, one for each side, and each is kept only if that player is a
    // person at this device.
    _subscriptions += Events::MorvaneBite.Subscribe([this](Player& hunter) {
        Count(_state.MorvanePlayer(), MORVANE_TOTAL_BITES);
        CountWithCharacter(hunter, HUNTERS_TOTAL_TIMES_BITTEN);
    });
    _subscriptions +=
        Events::MorvaneSuicide.Subscribe([this](Player& morvane) { Count(morvane, MORVANE_TOTAL_SUICIDES); });
    // Morvane's events give the card first, so the arguments are turned round for OnCardPlayed.
    _subscriptions += Events::MorvaneCardPlayed.Subscribe(
        [this](const CardData& card, Player& morvane) { OnCardPlayed(morvane, card, false); });
    _subscriptions += Events::MorvaneEventCardPlayed.Subscribe(
        [this](const CardData& card, Player& morvane, bool asAlly) { OnCardPlayed(morvane, card, asAlly); });
    _subscriptions +=
        Events::VampireMatured.Subscribe([this](Player& morvane) { Count(morvane, MORVANE_VAMPIRES_MATURED); });
}

void PlayerStatisticsTracker::OnPlayerDistanceTravelled(const Player& player, float kilometres)
{
    // Rounds instead of cutting off: 12.6 gives 13. In the default rounding mode halves go to the
    // even number, so 2.5 gives 2 and 3.5 gives 4.
    const int distance = static_cast<int>(std::nearbyint(kilometres));
    if (player.IsMorvane())
        Count(player, MORVANE_DISTANCE_TRAVELLED, distance);
    else
        CountWithCharacter(player, HUNTERS_DISTANCE_TRAVELLED, distance);
    // The total shared by both sides skips the character's counters, unlike the hunters' own
    // distance above.
    Count(player, TOTAL_DISTANCE_TRAVELED, distance);
}

void PlayerStatisticsTracker::OnPlayerGameEndOutcome(bool playerVictory, bool hunterVictory, const PlayerList& players)
{
    // An outcome is told once, so it is new even in a resumed game that ends without a further action.
    if (!_state.Preloading)
        GameFullyLoaded();

    if (!playerVictory)
    {
        // The loss goes to the whole list, whichever side won, so hunterVictory is not looked at
        // here.
        CountForGroup(players, TOTAL_LOSSES);
    }
    else if (hunterVictory)
    {
        // Takes the hunters from the front of the list, so they must come first and the list must
        // hold at least HunterCount players.
        const PlayerList hunters(players.begin(), players.begin() + HunterCount);
        CountForGroup(hunters, TOTAL_WINS);
        CountForGroup(hunters, HUNTERS_VICTORIES);
    }
    else
    {
        Count(_state.MorvanePlayer(), TOTAL_WINS);
        Count(_state.MorvanePlayer(), MORVANE_VICTORIES);
    }
}

void PlayerStatisticsTracker::OnCardPlayed(const Player& player, const CardData& card, bool playedAsAlly)
{
    // Both methods have the same signature, so one pointer serves both counts below. A call
    // through it cannot use the default argument, hence the explicit 1.
    const auto count =
        player.IsMorvane() ? &PlayerStatisticsTracker::Count : &PlayerStatisticsTracker::CountWithCharacter;
    (this->*count)(player, player.IsMorvane() ? MORVANE_TOTAL_CARDS_PLAYED : HUNTERS_TOTAL_CARDS_PLAYED, 1);

    const std::string key =
        _statisticsService.GetStatNameFromCardData(card.Name, playedAsAlly ? PlayedType::Ally : PlayedType::Normal);
    // A card without a statistic of its own still counts in the side's total.
    if (!key.empty())
        (this->*count)(player, key, 1);
}

void PlayerStatisticsTracker::OnMorvaneKillPlayer(const Player& morvane, const Player& hunter)
{
    // The rules tell of one defeat twice: at the blow, and again when the piece leaves the board.
    if (!_killCounted.test(hunter.Seat))
        Count(morvane, MORVANE_TOTAL_KILLS);
    // At the blow the bit is clear, so the kill counts and the bit is set; when the piece leaves
    // the board the bit is found set and nothing is added.
    _killCounted.set(hunter.Seat);
}

void PlayerStatisticsTracker::Count(const Player& player, Key key, int change)
{
    if (player.IsLocalHuman())
        UpdateGameAndTimedStatistic(key, change);
}

void PlayerStatisticsTracker::CountWithCharacter(const Player& player, Key key, int change)
{
    Count(player, key, change);
    UpdateCharacterStatIfAppropriate(player, key, change);
}

void PlayerStatisticsTracker::CountForGroup(const PlayerList& players, Key key)
{
    // With two people at this device among three hunters, the game gets 1 and each of those two
    // characters gets 1.
    if (std::ranges::any_of(players, &Player::IsLocalHuman))
        UpdateGameAndTimedStatistic(key, 1);
    for (const Player* player : players)
        UpdateCharacterStatIfAppropriate(*player, key, 1);
}

void PlayerStatisticsTracker::UpdateGameAndTimedStatistic(Key key, int change)
{
    if (_isInTutorial)
        return;
    // A replayed change reaches Previous and no timed list; a new one reaches Current and all
    // three lists.
    if (_gameLoaded)
        _statisticsService.UpdateTimedStat(key, change, CvkStatisticsService::Period::AllTimed);
    _statisticsService.UpdateGameSessionStatistic(
        key, change, _gameLoaded ? SessionStatistics::Current : SessionStatistics::Previous);
}

void PlayerStatisticsTracker::UpdateCharacterStatIfAppropriate(const Player& player, Key key, int change)
{
    // A replayed change is dropped here outright, since the characters' counters have no previous
    // session to hold it.
    if (player.IsLocalHuman() && _gameLoaded && !_isInTutorial)
        _statisticsService.UpdateStatForCharacter(player.CharacterSheetData().Name, key, change);
}
}
