#pragma once

#include "front_end/statistics/cvk_statistics_service.h"
#include "state/fwd.h"

#include <bitset>

namespace Crovask::FrontEnd
{
/// Turns the events of one game into statistics. Only people at this device count, and nothing counts in a tutorial.
/// What a resumed game replays goes into the previous session alone, having been counted when it was first played.
class PlayerStatisticsTracker
{
public:
    /// The state is used only while its game raises events.
    PlayerStatisticsTracker(CvkStatisticsService& statisticsService, const Core::GameState& state);

    /// Call it when a new action is logged. The view is mounted earlier, at times in the middle of the save's last
    /// action, which has been counted once already.
    void GameFullyLoaded() { _gameLoaded = true; }

private:
    using Key = std::string_view;

    void ListenToEveryone();
    void ListenToTheHunters();
    void ListenToMorvane();

    void OnPlayerDistanceTravelled(const Core::Player& player, float kilometres);
    void OnPlayerGameEndOutcome(bool playerVictory, bool hunterVictory, const Core::PlayerList& players);
    void OnCardPlayed(const Core::Player& player, const Core::CardData& card, bool playedAsAlly);
    void OnMorvaneKillPlayer(const Core::Player& morvane, const Core::Player& hunter);

    /// For the game alone; for the game and the character; once for a group and for each of its characters.
    void Count(const Core::Player& player, Key key, int change = 1);
    void CountWithCharacter(const Core::Player& player, Key key, int change = 1);
    void CountForGroup(const Core::PlayerList& players, Key key);

    void UpdateGameAndTimedStatistic(Key key, int change);
    void UpdateCharacterStatIfAppropriate(const Core::Player& player, Key key, int change);

    CvkStatisticsService& _statisticsService;
    const Core::GameState& _state;
    bool _gameLoaded = false;
    bool _isInTutorial = false;
    std::bitset<Core::SeatCount> _killCounted;
    Subscriptions _subscriptions;
};
}
