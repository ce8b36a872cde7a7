/*
 * Owns one game from its record to its end. `Run` builds the state and controller, then starts the
 * replay of the log inside `_scope`; when the log runs out, the controller calls back into
 * `Remount`, which switches to the live view. The controller holds references to `_record` and
 * `_state`, so both must outlast it. Steps from outside enter through `Interject`, under the same
 * `Guard` as the main flow, and `Stop` ends everything.
 */
#include "controller/game_controller_runner.h"

#include "controller/game_controller.h"
#include "controller/game_setup_data.h"
#include "controller/log/autosave.h"
#include "controller/morvane_markers.h"
#include "controller/null_ui_delegate.h"
#include "controller/remote/remote_play.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "runtime/scope_exit.h"
#include "state/game_state.h"
#include "state/game_state_factory.h"

#include <utility>

namespace Crovask::Core
{
namespace
{
// A vetoed action is not in the log, and processing regardless would run whatever entry came next.
Task<> EnqueueAndProcess(ActionPtr action, GameController& controller)
{
    if (co_await controller.EnqueueAction(std::move(action)))
        co_await controller.ProcessActionImmediate();
}
}

GameControllerRunner::GameControllerRunner(const GameSetupData& setup, IUIDelegate& uiDelegate, GameServices services)
    : _setup(setup), _uiDelegate(uiDelegate), _services(std::move(services))
{
    _subscriptions += GameEvents::RequestExit.Subscribe(&OnExitRequested);
    _subscriptions += GameEvents::Exit.Subscribe(this, &GameControllerRunner::ProcessExit);
}

GameControllerRunner::~GameControllerRunner()
{
    Stop();
}

void GameControllerRunner::RunController(GameConfig config)
{
    PersistentGameState record;
    record.Config = std::move(config);
    if (record.Config.GameType == GameConfig::eGameType::Network && _services.Room)
    {
        // The lower version wins: a record at 6 in a room that allows 5 is played as 5, while a
        // room that allows 8 leaves it at 6.
        record.SaveVersion = std::min(record.SaveVersion, _services.Room->GetMaximumSaveVersion());
        Log::Info("Playing with v{}", record.SaveVersion);
    }
    Run(std::move(record));
}

void GameControllerRunner::Run(PersistentGameState record, ReplayOptions options)
{
    Require(!_controller, "A runner plays one game only");
    record.Validate();
    // The record must be in its final place before the set-up, which gives the controller a
    // reference to it.
    _record = std::move(record);
    _record.ActionLog = std::move(_record.ActionLog).CloneForEdit();
    SetupGameController();
    _scope.Run([&] {
        Guard(PreloadGame(std::move(options))).Forget();
        if (_controller->Remote())
            ShowRemoteMarkers().Forget();
    });
}

void GameControllerRunner::SetupGameController()
{
    _state = GameStateFactory::Create(*_setup.Repo, _record.Config, _record.SaveVersion, _setup.SharedMapLayout(),
                                      *_setup.HunterDifficultyRepository, *_setup.MorvaneDifficultyRepository);
    // Saves rely on these shuffles being the first draws, and on the controller making its cards after them.
    _state->ShuffleAll();
    _controller = std::make_unique<GameController>(*_state, _record, _setup, _services);

    if (IGameObserver* statistics = _services.Statistics)
    {
        statistics->Init(*_state, *_controller);
        _controller->Pipeline().AddActionHandler(*statistics);
    }
    if (IGameObserver* tutorial = _services.Tutorial)
    {
        // The tutorial observer is initialised in every game that has one, but handles actions
        // only in a tutorial game.
        tutorial->Init(*_state, *_controller);
        if (_record.Config.GameType == GameConfig::eGameType::Tutorial)
            _controller->Pipeline().AddActionHandler(*tutorial);
    }
}

Task<> GameControllerRunner::PreloadGame(ReplayOptions options)
{
    _running = true;
    // Resets the flag however the coroutine ends, by return or by exception.
    const ScopeExit stopped([this] { _running = false; });
    IUIDelegate& replayView = options.LoadFast ? NullUIDelegate::Instance() : _uiDelegate;
    co_await _controller->PreloadGame(replayView, options.HashMode,
                                      [this, resumed = options.ResumedSave] { return Remount(resumed); });
}

Task<> GameControllerRunner::Remount(std::optional<std::filesystem::path> resumedSave)
{
    // A game that was quit during the replay must stop here, before it is announced as started or
    // mounted on the live view.
    _controller->Pipeline().ThrowIfShouldExitGame();
    GameEvents::OnGameStart(_state->Config);
    // Ends `IsReplaying`, and comes before the mount so that the live view builds itself from a
    // game already marked as live.
    _state->Preloading = false;
    if (!_services.CurrentSlot.empty())
        _controller->Saves().LastSave = std::move(resumedSave);
    _controller->Saves().Request();
    co_await _controller->SetDelegate(_uiDelegate);
    co_await OnGameLoadCompleted.Raise();
}

// The loop has no end of its own and runs until `_scope` is cancelled.
Task<> GameControllerRunner::ShowRemoteMarkers()
{
    while (true)
    {
        co_await NextFrame();
        _controller->Markers().ShowReceivedMarker();
    }
}

Task<> GameControllerRunner::Guard(Task<> task)
{
    try
    {
        co_await task;
    }
    catch (const ExitGameException&)
    {
        co_return;
    }
    catch (const std::exception& fault)
    {
        // The log may now end in the very entry that broke the game, so the last good save stays as it is.
        _failure = std::current_exception();
        // Has to come before `Destroy`, which begins by flushing any save that is due.
        _controller->Saves().Close();
        _controller->Destroy();
        const std::string message =
            fmt::format("The game cannot go on after {} of {} logged actions: {}", _record.ActionLog.LogPosition(),
                        _record.ActionLog.Size(), fault.what());
        if (_services.Host)
            _services.Host->ReportFailure(message);
        else
            Log::Error("{}", message);
    }
}

void GameControllerRunner::Stop()
{
    if (_controller)
        _controller->Destroy();
    _scope.Cancel();
}

PersistentGameState GameControllerRunner::TakeRecord()
{
    // Stopping first lets any save that is due be written from the whole record, and closes the saves after it.
    Stop();
    return std::move(_record);
}

GameState& GameControllerRunner::State() const
{
    return Controller().State();
}

GameController& GameControllerRunner::Controller() const
{
    Require(_controller != nullptr, "No game has been started");
    return *_controller;
}

bool GameControllerRunner::IsReplaying() const
{
    // `_running` is tested first because `_state` is null until a game has been set up.
    return _running && _state->Preloading;
}

void GameControllerRunner::Interject(Step step)
{
    _scope.Run([&] { Guard(Controller().Road().Interject(std::move(step))).Forget(); });
}

bool GameControllerRunner::InjectActionIntoGameController(ActionPtr action)
{
    // An unread entry must not be waiting, because processing takes the next entry in the log,
    // which would then run in place of the injected one. True means only that the step was handed
    // over: a handler may still veto the action.
    if (!_running || IsReplaying() || !_controller->Road().IsBetweenTurns() || !_record.ActionLog.IsEmpty())
        return false;
    Interject([this, action] { return EnqueueAndProcess(action, *_controller); });
    return true;
}

void GameControllerRunner::SaveManually()
{
    Controller().Saves().SaveGame("");
}

void GameControllerRunner::ReloadGame()
{
    SaveManually();
    Autosave& saves = _controller->Saves();
    // Forces the save out now, so that `LastSave` can name it. Without a save or a host the
    // present game simply goes on.
    saves.Flush();
    if (!saves.LastSave || !_services.Host)
        return;
    _controller->Destroy();
    _services.Host->ReloadGame(*saves.LastSave);
}

void GameControllerRunner::SwitchPlayerTypes(const Seats& seats)
{
    if (_services.IsPublicBuild)
        return;
    // Any seat that is not the computer's goes to the computer. A seat listed twice ends up as it
    // began.
    for (const int seat : seats)
        Controller().ReassignSeat(seat, State().PlayerAt(seat).IsAI() ? PlayerType::Human : PlayerType::AI);
}

// Only announces the exit; the game itself is taken down in `ProcessExit`.
void GameControllerRunner::OnExitRequested(GameEvents::ExitMode exitMode)
{
    if (exitMode == GameEvents::ExitMode::Quit)
        GameEvents::OnGameEnd();
    GameEvents::OnGameExit(exitMode);
}

void GameControllerRunner::ProcessExit(GameEvents::ExitMode exitMode)
{
    const bool quits = exitMode == GameEvents::ExitMode::Quit;
    // Checked before anything is torn down, so another mode fails with the game untouched.
    Require(quits || exitMode == GameEvents::ExitMode::Complete, "No exit mode specified");
    if (_controller)
        _controller->Destroy();
    if (quits && _services.Room)
        _services.Room->LeaveRoom();
    // The host is told last, once the game has been ended and, on quitting, the room left.
    if (_services.Host)
        _services.Host->LeaveGame(exitMode);
}
}
