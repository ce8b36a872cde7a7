#pragma once

#include "controller/game_services.h"
#include "controller/log/action_pipeline.h"
#include "controller/log/persistent_game_state.h"
#include "runtime/event.h"
#include "runtime/task.h"
#include "runtime/task_scope.h"
#include "state/fwd.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Crovask::Core
{
class GameSetupData;

struct ReplayOptions
{
    /// Replays without showing anything. Otherwise the live view shows the whole game again.
    bool LoadFast = true;
    HashLoadMode HashMode = HashLoadMode::Check;
    /// The file that the record came from. The first autosave replaces it.
    std::optional<std::filesystem::path> ResumedSave{};
};

/// Owns one game: builds it from a configuration or a save, replays its log, hands it over to the live view, and
/// unwinds all of its tasks before freeing it. A scene, a test or a tool steps the scheduler; while `IsReplaying`, a
/// scene should step it many times for each frame that it draws.
class GameControllerRunner
{
public:
    /// The live view has been mounted.
    static inline TaskEvent<> OnGameLoadCompleted;

    /// The set-up and the view must outlive the runner.
    GameControllerRunner(const GameSetupData& setup, IUIDelegate& uiDelegate, GameServices services);
    ~GameControllerRunner();

    /// Starts a new game.
    void RunController(GameConfig config);
    /// Resumes a game. A record from which none can be built throws; a log that does not replay ends in `Failure`.
    void Run(PersistentGameState record, ReplayOptions options = {});
    /// Writes any save that is due and unwinds the game's tasks. The state stays, so a view may be taken down next.
    void Stop();

    GameState& State() const;
    GameController& Controller() const;
    const PersistentGameState& PersistentState() const { return _record; }
    /// Stops the game and hands over its record, which spares a copy of the log to a caller that is done with the
    /// game. The runner holds an empty record from then on.
    PersistentGameState TakeRecord();

    /// From the start until the game ends, is quit or fails.
    bool IsRunning() const { return _running; }
    bool IsReplaying() const;
    /// Why the game could not go on; null if nothing went wrong.
    std::exception_ptr Failure() const { return _failure; }

    /// Runs a step between two turns, as part of the game: it is unwound with it, and its failure is the game's.
    void Interject(Step step);

    // The developer's keys.

    /// Logs and runs a debug edit. False unless the live game is idle between two turns.
    bool InjectActionIntoGameController(ActionPtr action);
    void SaveManually();
    /// Saves manually, and has the host resume the last autosave, if there is one.
    void ReloadGame();
    /// Each of the seats changes between human and computer. Not in a public build.
    void SwitchPlayerTypes(const Seats& seats);

private:
    void SetupGameController();
    Task<> PreloadGame(ReplayOptions options);
    Task<> Remount(std::optional<std::filesystem::path> resumedSave);
    Task<> ShowRemoteMarkers();
    Task<> Guard(Task<> task);
    void ProcessExit(GameEvents::ExitMode exitMode);
    static void OnExitRequested(GameEvents::ExitMode exitMode);

    const GameSetupData& _setup;
    IUIDelegate& _uiDelegate;
    GameServices _services;
    PersistentGameState _record;
    std::unique_ptr<GameState> _state;
    std::unique_ptr<GameController> _controller;
    bool _running = false;
    std::exception_ptr _failure;
    Subscriptions _subscriptions;
    TaskScope _scope;
};
}
