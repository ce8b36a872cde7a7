#pragma once

#include "runtime/event.h"
#include "state/fwd.h"
#include "state/map/board_point.h"

namespace Crovask::Core
{
/// The life of a game, from the start of live play to leaving the table.
struct GameEvents
{
    enum class ExitMode
    {
        Complete,
        Quit,
    };

    /// The replay of the log is over and live play begins.
    static inline Event<const GameConfig&> Start;
    /// Once for each game, whether it was finished or quit.
    static inline Event<> End;
    /// The game runner answers with Exit, after End when the game is being quit.
    static inline Event<ExitMode> RequestExit;
    static inline Event<ExitMode> Exit;
    static inline Event<bool> RequestPause;
    static inline Event<> SetupComplete;

    static void OnGameStart(const GameConfig& config) { Start.Raise(config); }
    static void OnGameEnd() { End.Raise(); }
    static void RequestGameExit(ExitMode mode) { RequestExit.Raise(mode); }
    static void OnGameExit(ExitMode mode) { Exit.Raise(mode); }
    static void RequestGamePause(bool paused) { RequestPause.Raise(paused); }
    static void OnSetupComplete() { SetupComplete.Raise(); }
};

/// What players on other machines point out.
struct GameChatEvents
{
    /// A hunter's seat, and where that hunter suspects Morvane.
    static inline Event<int, BoardPoint> PlaceMorvaneLocationMarker;

    static void OnReceiveMorvaneLocationMarker(int seat, BoardPoint at) { PlaceMorvaneLocationMarker.Raise(seat, at); }
};
}
