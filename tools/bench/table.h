#pragma once

#include "bench/gauges.h"
#include "playtest/running_game.h"

#include <QTemporaryDir>

namespace Crovask::FrontEnd
{
class CvkSaveGameUtils;
}

namespace Crovask::Bench
{
/// The real application at its main menu, in a window of 1280 by 720, with one saved game.
class Table
{
public:
    /// The hunters' seats are given to `hunters`, and Morvane stays the computer's. With `pictures`, the application
    /// keeps its pictures there rather than in its own fresh data folder, as one that has run before finds them.
    Table(Core::PersistentGameState game, Core::PlayerType hunters, const std::filesystem::path& pictures = {});

    /// Each part of a resume, in the main thread's processor time and by the wall clock.
    struct ResumeTimes
    {
        /// Reading the save, leaving the menu, making the game's scene and replaying the log.
        Milliseconds ToReplayed{};
        /// From the end of the replay to the live game.
        Milliseconds Screen{};
        Milliseconds ToReplayedWall{};
        Milliseconds ScreenWall{};
    };

    /// Reads the save and opens the game scene on it. Returns when the loading screen has gone.
    ResumeTimes Resume();
    /// Lets the opening announcements pass and the board sharpen.
    void ComeToRest();
    /// From now on a frame that changes anything is painted, by the software renderer.
    void ShowWindow();

    Tests::Screen& Screen() { return _application.Screen(); }
    FrontEnd::CvkSaveGameUtils& Saves();
    int FramesPainted() const { return _framesPainted; }
    int ActionsLogged() const { return _application.Record()->ActionLog.Size(); }

private:
    int _framesPainted = 0;
    QTemporaryDir _dataFolder;
    Playtest::RunningGame _application;
    std::filesystem::path _save;
};
}
