/*
 * Starts the application on a data folder of its own, writes the given game there as a save, and
 * reopens it through the game launcher while timing both parts of the resume. `Resume` has to come
 * before `ComeToRest`, which looks for the board.
 */
#include "bench/table.h"

#include "app/scene_loading/load_scene_data.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "game_screen/map/art/board_sheet.h"
#include "state/events/game_events.h"

#include <QQuickWindow>

namespace Crovask::Bench
{
// `_dataFolder` is declared before `_application`, so the folder is there when the application
// starts and outlives it.
Table::Table(Core::PersistentGameState game, Core::PlayerType hunters, const std::filesystem::path& pictures)
    : _application(_dataFolder.path().toStdString(), {1280, 720}, game.Config.Seed)
{
    // Nothing is painted until a game is on the board.
    if (!pictures.empty())
        std::filesystem::create_directory_symlink(pictures, _dataFolder.path().toStdString() + "/pictures");
    Screen().RunUntil([this] { return _application.IsAt(TimelineSceneLoading::SceneNames::MainMenu); });
    // Qt paints a window afresh for a picture of it, which would be mistaken for a frame.
    Saves().SetCamera([] { return QImage(); });

    for (int seat = 0; seat < Core::HunterCount; ++seat)
        game.Config.Players[seat].Type = hunters;
    _save = Saves().SaveGame(game, Saves().LocalSavesDataPath() / "0").value().FullName;
}

Table::ResumeTimes Table::Resume()
{
    const Milliseconds start = ThreadTime();
    const Milliseconds wallStart = WallTime();
    // Empty until the start event marks the end of the replay, which the check below makes sure of
    // before it is read. With the start at 100 ms, the event at 400 and the live scene at 650, the
    // parts are 300 and 250.
    std::optional<std::pair<Milliseconds, Milliseconds>> replayed;
    const Subscription live =
        Core::GameEvents::Start.Subscribe([&](const Core::GameConfig&) { replayed.emplace(ThreadTime(), WallTime()); });
    Screen().Services().Get<Gameplay::IGameLauncher>().ReloadGame(_save);
    Screen().RunUntil([this] { return _application.LiveScene() != nullptr; });
    const Sim::Outcome position = _application.Position();
    Require(position.End == Sim::Ending::LogRanOut && !position.FirstMismatch && replayed, "The game does not resume");
    return {
        .ToReplayed = replayed->first - start,
        .Screen = ThreadTime() - replayed->first,
        .ToReplayedWall = replayed->second - wallStart,
        .ScreenWall = WallTime() - replayed->second,
    };
}

void Table::ComeToRest()
{
    Screen().Advance(8);
    Screen().Find<Gameplay::BoardSheet>().Sharpen();
    Screen().Advance(1);
}

void Table::ShowWindow()
{
    QQuickWindow& window = Screen().Stage().Window();
    // Connected before `show`, so that the first frame is counted and the wait below can end. A
    // second call would connect again and count each frame twice.
    QObject::connect(&window, &QQuickWindow::afterRendering, [this] { ++_framesPainted; });
    window.show();
    Screen().RunUntil([this] { return _framesPainted > 0; });
}

FrontEnd::CvkSaveGameUtils& Table::Saves()
{
    return Screen().Services().Get<FrontEnd::CvkSaveGameUtils>();
}
}
