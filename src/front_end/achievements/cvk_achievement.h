#pragma once

#include "app/social/achievement.h"
#include "state/fwd.h"

namespace Crovask::App
{
class AssetBundleService;
}

namespace Crovask::FrontEnd
{
class StatisticsService;

/// What an achievement is judged on.
struct AchievementContext
{
    const Core::GameState& State;
    const StatisticsService& Statistics;
};

struct GameOutcome
{
    /// Someone at this device is on the winning side.
    bool PlayerVictory = false;
    bool HunterVictory = false;
};

/// A kind of achievement. It is shown the moments of a game until it answers true to one: that earns it.
class CvkAchievement : public App::Achievement
{
public:
    static const TypeTable& Types();

    void Describe(Archive& archive) override;

    virtual bool OnActionTriggered(const AchievementContext&, const Core::IGameAction&) { return false; }
    virtual bool OnGameOutcome(const AchievementContext&, GameOutcome) { return false; }

    /// The game is over or has been left.
    virtual bool OnGameEnd(const AchievementContext&) { return false; }

    bool AllowTutorialProgress = false;
};

/// Earned when a statistic reaches a target, in one game or over a lifetime.
class CvkCountableAchievement : public CvkAchievement
{
public:
    CvkCountableAchievement() { Data.currentCount = 0; }

    void Describe(Archive& archive) override;
    bool OnActionTriggered(const AchievementContext& context, const Core::IGameAction& action) override;

    /// Whether a rise of the count is stored and told to the platform.
    virtual bool ReportsProgress() const { return !SingleGame; }

    std::string StatisticKey;
    bool SingleGame = false;
    int TargetCount = 1;

protected:
    /// Whether the count is looked at after this action of a local player's.
    virtual bool CountsAfter(const Core::IGameAction&) const { return true; }
    virtual int GetStatisticValue(const StatisticsService& statistics) const;
    bool Recount(const StatisticsService& statistics);
};

/// Reads the "achievements" bundle.
App::AchievementRepo LoadAchievementRepo(const App::AssetBundleService& assets);
}
