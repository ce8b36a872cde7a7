#pragma once

#include "front_end/achievements/achievement_event_listener.h"
#include "front_end/statistics/player_statistics_tracker.h"
#include "local_player/scene/game_launcher.h"

namespace Crovask::Online
{
class INetService;
}

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;
class GameConfigManagementService;

/// Gives the game scene the game that the menus prepared, with its save slot, statistics and achievements, and takes
/// the player on from it.
class GameLauncher final : public Gameplay::IGameLauncher, private Core::IGameObserver
{
public:
    /// `online` gives an online game its room; none in a program that plays offline only.
    GameLauncher(GameConfigManagementService& handOver, CvkSaveGameUtils& saves, CvkStatisticsService& statistics,
                 App::AchievementService& achievements, Online::INetService* online = nullptr);

    /// Changes to the game scene, which then takes what has been handed over.
    static void LoadGameScene();

    Gameplay::GameLaunch TakeGame() override;
    void LeaveGame(Core::GameEvents::ExitMode mode) override;
    void ReloadGame(const std::filesystem::path& file) override;

private:
    void Init(Core::GameState& state, Core::GameController& controller) override;
    Task<bool> CanQueueAction(Core::ActionPtr action) override;
    void ProcessAction(const Core::IGameAction& action) override;
    void StopObserving();

    GameConfigManagementService& _handOver;
    CvkSaveGameUtils& _saves;
    CvkStatisticsService& _statistics;
    App::AchievementService& _achievements;
    Online::INetService* _online;

    // Only while a game runs: they hear the hubs of any game, and look at the state of theirs.
    std::optional<PlayerStatisticsTracker> _tracker;
    std::optional<AchievementEventListener> _listener;
};
}
