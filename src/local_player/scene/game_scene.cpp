/*
 * Runs one game from launch to exit, as the host that the game's runner reports to. `Start` takes
 * the game from the launcher, and `Launch` completes its services, creates the runner and sets it
 * going. A failure at any point of that is logged and shown in a box, after which the game is
 * left. Disabling the scene stops the runner.
 */
#include "local_player/scene/game_scene.h"

#include "app/platform/application.h"
#include "app/scene_loading/timeline_scene_loader.h"
#include "app/storage/player_prefs.h"
#include "content/game_content.h"
#include "engine/input/input.h"
#include "engine/stage.h"
#include "runtime/log.h"

#include <SDL_video.h>

namespace Crovask::Gameplay
{
void GameScene::OnEnabled()
{
    // Saved at once: a game that is killed, not quit, would otherwise welcome its player again at the next start.
    if (_playerPrefs->GetBool("DisplayWelcomeDialog", true))
    {
        _playerPrefs->SetBool("DisplayWelcomeDialog", false);
        _playerPrefs->Save();
    }
    SDL_DisableScreenSaver();
    _whileEnabled += _view->Mounted.Subscribe(this, &GameScene::Uncover);
}

void GameScene::OnDisabled()
{
    SDL_EnableScreenSaver();
    // The game's tasks unwind here, while every part of the view that they wait for is still whole.
    if (_runner)
        _runner->Stop();
}

void GameScene::Start()
{
    try
    {
        Launch(_launcher->TakeGame());
    }
    catch (const std::exception& fault)
    {
        ReportFailure(fault.what());
    }
}

void GameScene::Launch(GameLaunch launch)
{
    launch.Services.Host = this;
    // `_chance` is declared before `_runner` and so destroyed after it, which keeps this pointer
    // valid for the runner's whole life.
    if (!launch.Services.Chance)
        launch.Services.Chance = &_chance;
    // The lesson is loaded before the flow starts, which is when it begins to play.
    _tutorial->Begin(launch.Lesson);
    launch.Services.Tutorial = &_tutorial->Controller();
    // The host, the chance and the tutorial have to be set by now, as the services are handed over
    // here.
    _runner = std::make_unique<GameControllerRunner>(_content->Setup(), _view->Delegate(), launch.Services);

    // Only the record is moved out of the save, so its options can still be read further down.
    auto* saved = std::get_if<SavedGame>(&launch.Game);
    if (saved)
        _runner->Run(std::move(saved->Record), saved->Options);
    else
        _runner->RunController(std::get<GameConfig>(launch.Game));

    _view->dialogs()->AttachDebugTools(*_runner);
    // A new game is hurried through its replay too, but a save only if it asks for it; with
    // `LoadFast` off it replays at the normal pace.
    if (!saved || saved->Options.LoadFast)
        Engine::Stage::Current().HurryWhile([this] { return _runner->IsReplaying(); }).Forget();
}

void GameScene::Uncover()
{
    TimelineSceneLoading::TimelineSceneLoader::OnSceneMounted(*this);
}

void GameScene::ReportFailure(const std::string& message)
{
    Log::Error("{}", message);
    // A launch can fail before the view has mounted, and the box must not open on a scene that is
    // still covered.
    Uncover();
    // The message is copied, because the text of a caught exception is gone once its handler ends,
    // while the box is still open.
    Run([this, message] { return ShowFailure(message); });
}

Task<> GameScene::ShowFailure(std::string message)
{
    const LocaleParams reason{{"{reason}", message}};
    co_await _view->dialogs()->Ok().ShowOkDialog("game_failure_title", "game_failure_description", reason);
    // Without a runner the launch failed early, so the scene goes to the launcher directly instead
    // of through the game's events.
    if (_runner)
        GameEvents::RequestGameExit(GameEvents::ExitMode::Quit);
    else
        LeaveGame(GameEvents::ExitMode::Quit);
}

void GameScene::Update(double)
{
    // The keys do nothing during a replay.
    if (_runner && _runner->IsRunning() && !_runner->IsReplaying())
        CheckDebugKeys();
}

void GameScene::CheckDebugKeys()
{
    const Engine::Keyboard& keys = Engine::Input::Current().Keys();
    // Alt and Control together work in any build, Alt alone only in a debug build.
    const bool chord =
        keys.IsHeld(Qt::Key_Alt) && (keys.IsHeld(Qt::Key_Control) || App::Application::Current().IsDebugBuild);
    // At most one action is taken per update, the first that matches. The two that switch player
    // types need no chord.
    if (chord && keys.WasJustPressed(Qt::Key_S))
        _runner->SaveManually();
    else if (chord && keys.WasJustPressed(Qt::Key_R))
        _runner->ReloadGame();
    else if (keys.WasJustPressed(Qt::Key_Menu))
        _runner->SwitchPlayerTypes({0, 1, 2, 3});
    else if (keys.WasJustPressed(Qt::Key_F12))
        _runner->SwitchPlayerTypes({MorvaneSeat});
}
}
