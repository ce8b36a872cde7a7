/*
 * Passes actions, the outcome and the end of a game to each achievement that is still open. Every
 * route ends in ShowToAll, which asks the achievement whether it is now earned, stores the answer
 * in its data and reports progress or completion to the service.
 */
#include "front_end/achievements/achievement_event_listener.h"

#include "app/social/achievement_service.h"
#include "state/events/game_events.h"
#include "state/events/player_events.h"
#include "state/game_state.h"

namespace Crovask::FrontEnd
{
using namespace Core;

AchievementEventListener::AchievementEventListener(App::AchievementService& achievements,
                                                   const StatisticsService& statistics, const GameState& state)
    : _achievementService(achievements),
      _context{state, statistics},
      _isTutorial(state.Config.GameType == GameConfig::eGameType::Tutorial)
{
    _subscriptions += PlayerEvents::PlayerGameEndOutcome.Subscribe([this](bool playerVictory, bool hunterVictory,
                                                                          const PlayerList&, const GameConfig&) {
        ShowToAll([&](CvkAchievement& kind) { return kind.OnGameOutcome(_context, {playerVictory, hunterVictory}); });
    });
    _subscriptions += GameEvents::End.Subscribe(
        [this] { ShowToAll([this](CvkAchievement& kind) { return kind.OnGameEnd(_context); }); });
}

void AchievementEventListener::ProcessAchievementEvent(const IGameAction& action)
{
    ShowToAll([&](CvkAchievement& kind) { return kind.OnActionTriggered(_context, action); });
}

void AchievementEventListener::ShowToAll(const std::function<bool(CvkAchievement&)>& isEarned)
{
    for (const App::AchievementStateData& entry : _achievementService.GetAchievements())
    {
        // The cast to a reference throws std::bad_cast if the service holds an achievement of
        // another family.
        auto& achievement = dynamic_cast<CvkAchievement&>(*entry.currentState);
        App::AchievementData& data = achievement.Data;
        // Skipping completed ones keeps an achievement from being reported as earned twice.
        if (data.IsComplete || (_isTutorial && !achievement.AllowTutorialProgress))
            continue;

        // Has to be read before isEarned runs, because a recount overwrites currentCount.
        const std::optional<int> countBefore = data.currentCount;
        data.IsComplete = isEarned(achievement);
        const auto* countable = dynamic_cast<const CvkCountableAchievement*>(&achievement);
        // An empty optional compares less than any number, so a first count is a rise, even a
        // count of 0. A reset from 5 to 0 is not, and goes unreported.
        if (countable && countable->ReportsProgress() && data.currentCount > countBefore)
            _achievementService.AchievementProgressed(achievement, *data.currentCount, countable->TargetCount);
        if (data.IsComplete)
            _achievementService.AchievementEarned(achievement);
    }
}
}
