/*
 * Starts the application on a data folder and stands between it and the real launcher, so that
 * games are taken and left through here. Taking a game clears `Left`; leaving one fills it before
 * the launcher acts. The queries look the scene up anew at each call.
 */
#include "playtest/running_game.h"

#include "app/platform/application.h"
#include "app/scene_loading/load_scene_data.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "local_player/scene/game_scene.h"

namespace Crovask::Playtest
{
using namespace Core;
using Gameplay::GameScene;
namespace SceneNames = TimelineSceneLoading::SceneNames;

RunningGame::RunningGame(const std::filesystem::path& dataFolder, QSize window, std::int64_t seed)
    : _seed(seed), _chance(static_cast<std::uint64_t>(seed))
{
    App::Application& application = App::Application::Current();
    application.IsDebugBuild = false;
    application.SystemLanguage = App::ZVSystemLanguage::English;
    application.PersistentDataPath = dataFolder;
    application.RealTime = [] { return Scheduler::Current().Now(); };

    _screen.emplace();
    _screen->Resize(window);
    _screen->Load(SceneNames::Boot);

    Engine::Services& services = _screen->Services();
    // Fetched before this object takes the launcher's place; afterwards the lookup would give this
    // object, and its calls would go round in a circle.
    _launcher = &services.Get<IGameLauncher>();
    services.Provide<IGameLauncher>(*this);
    // `painted` is set only once a live scene is there, so an earlier request does not use up the
    // one painting. Later requests get an empty image.
    services.Get<FrontEnd::CvkSaveGameUtils>().SetCamera([this, painted = false]() mutable {
        return LiveScene() && !std::exchange(painted, true) ? _screen->Stage().Window().grabWindow() : QImage();
    });
}

bool RunningGame::IsAt(const QString& scene) const
{
    const Engine::SceneManager& scenes = _screen->Stage().Scenes();
    return scenes.Find(scene) && !scenes.Find(SceneNames::Loading);
}

GameControllerRunner* RunningGame::Runner() const
{
    const auto* scene = qobject_cast<GameScene*>(_screen->Stage().Scenes().Find(GameScene::SceneName));
    return scene ? scene->Runner() : nullptr;
}

GameScene* RunningGame::LiveScene() const
{
    // A game that was left is no longer live even while its scene still stands; `TakeGame` ends
    // that by clearing `Left`.
    const bool isLive = IsAt(GameScene::SceneName) && Runner() && !Runner()->IsReplaying() && !Left;
    return isLive ? qobject_cast<GameScene*>(_screen->Stage().Scenes().Find(GameScene::SceneName)) : nullptr;
}

const PersistentGameState* RunningGame::Record() const
{
    return Runner() ? &Runner()->PersistentState() : nullptr;
}

Sim::Outcome RunningGame::Position() const
{
    using enum Sim::Ending;
    // Needs a runner, so callers must know that a game scene stands, as `LeaveGame` checks first.
    const GameControllerRunner& runner = *Runner();
    const GameState& state = runner.State();
    const Sim::Ending victory = state.Influence >= GameConfig::MAX_INFLUENCE ? MorvaneWon : HuntersWon;
    // A failure outranks a victory, and a game that simply stops midway counts as `LogRanOut`.
    return {.End = runner.Failure()                           ? Failed
                   : runner.Controller().EndGameCriteriaMet() ? victory
                                                              : LogRanOut,
            .FirstMismatch = runner.Controller().Pipeline().FirstHashMismatch(),
            .Days = state.Turn.DayNum,
            .FinalHash = state.GetHash(),
            .Record = runner.PersistentState()};
}

Gameplay::GameLaunch RunningGame::TakeGame()
{
    Gameplay::GameLaunch launch = _launcher->TakeGame();
    // An online game's seed is the room's, the same on every machine.
    auto* config = std::get_if<GameConfig>(&launch.Game);
    // A launch that holds no `GameConfig` comes this way too: it gets the seeded chance but has no
    // seed to set.
    if (!config || config->GameType != GameConfig::eGameType::Network)
    {
        // Lent, not copied: later games draw on from where the last one stopped.
        launch.Services.Chance = &_chance;
        // A game of its own has a seed of the command line, which a game's seed holds; only a machine of an online game
        // has a wider one, and plays the room's.
        if (config)
            config->Seed = static_cast<int>(_seed);
    }
    Left.reset();
    return launch;
}

void RunningGame::LeaveGame(GameEvents::ExitMode mode)
{
    if (Runner())
        Left = Position();
    _launcher->LeaveGame(mode);
}
}
