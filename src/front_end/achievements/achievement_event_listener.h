#pragma once

#include "front_end/achievements/cvk_achievement.h"
#include "runtime/subscription.h"

#include <functional>

namespace Crovask::FrontEnd
{
/// Shows one game to the achievements that are still to be earned, and tells the service what came of it.
class AchievementEventListener
{
public:
    /// The state is used only while its game raises events.
    AchievementEventListener(App::AchievementService& achievements, const StatisticsService& statistics,
                             const Core::GameState& state);

    void ProcessAchievementEvent(const Core::IGameAction& action);

private:
    void ShowToAll(const std::function<bool(CvkAchievement&)>& isEarned);

    App::AchievementService& _achievementService;
    AchievementContext _context;
    bool _isTutorial;
    Subscriptions _subscriptions;
};
}
