/*
 * Carries a game from the menus into the game scene and the player out of it again. `TakeGame`
 * empties the hand-over slots into a launch, naming this object as the game's observer. `Init`
 * then sets up the statistics tracker and the achievement listener, which the other callbacks
 * feed. Leaving, reloading and starting a lesson all drop those two before the scene changes,
 * because they were built on the old game's state.
 */
#include "front_end/saves/game_launcher.h"

#include "app/platform/build_version.h"
#include "app/scene_loading/load_scene_data.h"
#include "engine/services.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/saves/game_config_management_service.h"
#include "front_end/screens/learn/load_tutorial.h"
#include "front_end/statistics/cvk_statistics_service.h"
#include "game_screen/map/art/board_survey.h"
#include "online/core/net_contracts.h"

namespace Crovask::FrontEnd
{
using namespace TimelineSceneLoading;

namespace
{
/// The board's shapes are worked out on a thread of their own while the game and its scene are read.
void SurveyBoardAhead()
{
    // A program without a surveyor goes on without this head start.
    if (auto* surveyor = Engine::Services::Current().Find<Gameplay::BoardSurveyor>())
        surveyor->Begin();
}
}

GameLauncher::GameLauncher(GameConfigManagementService& handOver, CvkSaveGameUtils& saves,
                           CvkStatisticsService& statistics, App::AchievementService& achievements,
                           LoadTutorial& tutorials, Online::INetService* online)
    : _handOver(handOver),
      _saves(saves),
      _statistics(statistics),
      _achievements(achievements),
      _tutorials(tutorials),
      _online(online)
{}

void GameLauncher::LoadGameScene()
{
    SurveyBoardAhead();
    LoadSceneData::To("GameScene", LoadSceneData::Until::Mounted).LoadScene();
}

Gameplay::GameLaunch GameLauncher::TakeGame()
{
    Core::GameServices services{
        .Saves = &_saves,
        .Room = _online ? &_online->GameRoom() : nullptr,
        .Statistics = this,
        .CurrentSlot = _handOver.CurrentSlot,
        .IsPublicBuild = App::BuildVersion::IsPublic(),
        .ShouldSaveDevGame = App::BuildVersion::IsDevelopment(),
    };
    // Taken before the branch below, so that a new game also clears it and no later game is told
    // to replace this file.
    const std::optional<App::SaveFileInfo> resumed = _handOver.TakeCurrentSlotPreviousSave();
    std::optional<Core::PersistentGameState> record = _handOver.TakeLoadedPersistentState();
    std::string lesson = _handOver.TakeTutorial().value_or("");
    if (!record)
    {
        // With nothing handed over, the scene still gets a playable default game.
        Core::GameConfig config = _handOver.TakeConfig().value_or(Core::GameConfig::DefaultConfig());
        // An online game is never saved.
        if (config.GameType == Core::GameConfig::eGameType::Network)
            services.CurrentSlot.clear();
        return {std::move(config), services, std::move(lesson)};
    }

    // `LoadFast` is a plain flag that taking the record does not reset; it is read only here,
    // beside the record it was pushed with.
    Core::ReplayOptions options{.LoadFast = _handOver.LoadFast};
    if (resumed)
        options.ResumedSave = resumed->FullName;
    return {Gameplay::SavedGame{std::move(*record), options}, services, std::move(lesson)};
}

void GameLauncher::LeaveGame(Core::GameEvents::ExitMode mode)
{
    StopObserving();
    // The saves that a finished lesson read for the next one; the menus read them afresh.
    _tutorials.ForgetSaves();
    // Only a completed game goes on to the results; every other way of leaving leads to the main
    // menu.
    const bool isComplete = mode == Core::GameEvents::ExitMode::Complete;
    LoadSceneData::To(isComplete ? "ResultsScene" : SceneNames::MainMenu).LoadScene();
}

void GameLauncher::ReloadGame(const std::filesystem::path& file)
{
    // Begun before the save is read, so that both run side by side. `LoadGameScene` asks for the
    // survey again, so `Begin` is called twice on this path.
    SurveyBoardAhead();
    // The record and its file must both be in their slots before the scene changes, since
    // `TakeGame` picks them up there. The `true` has the log replayed unseen.
    _handOver.PushLoadedPersistentState(_saves.LoadGame(file.filename(), file.parent_path()), true);
    _handOver.PushCurrentSlotPreviousSave({file});
    StopObserving();
    LoadGameScene();
}

void GameLauncher::StartLesson(const std::string& lesson)
{
    StopObserving();
    _tutorials.OnLoadTutorial(lesson);
}

void GameLauncher::Init(Core::GameState& state, Core::GameController&)
{
    // Both sessions are cleared before the tracker is built on them, so no figures of an earlier
    // game are counted in this one.
    _statistics.ResetGameSessionStatistics(SessionStatistics::Current);
    _statistics.ResetGameSessionStatistics(SessionStatistics::Previous);
    _tracker.emplace(_statistics, state);
    _listener.emplace(_achievements, _statistics, state);
}

// Holds no action back: the answer is a finished task with true. The call serves as the sign that
// the game is loaded, and the tracker hears it for each action, not just the first.
Task<bool> GameLauncher::CanQueueAction(Core::ActionPtr)
{
    if (_tracker)
        _tracker->GameFullyLoaded();
    return Task<bool>::FromResult(true);
}

void GameLauncher::ProcessAction(const Core::IGameAction& action)
{
    if (_listener)
        _listener->ProcessAchievementEvent(action);
}

// Harmless when nothing is observed; the callbacks above check for the empty optionals.
void GameLauncher::StopObserving()
{
    _tracker.reset();
    _listener.reset();
}
}
