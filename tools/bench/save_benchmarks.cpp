#include "bench/gauges.h"
#include "bench/guarded.h"
#include "bench/sample_games.h"
#include "bench/table.h"
#include "front_end/saves/cvk_save_game_utils.h"
#include "front_end/screens/load/load_dialog.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace Crovask::Bench
{
namespace
{
/// The main thread's share, beyond the screen grab. Most autosaves keep the picture of the one before.
void Autosave(benchmark::State& run)
{
    Core::PersistentGameState game = LongGame();
    Table table(game, Core::PlayerType::Human);
    table.Resume();
    table.ComeToRest();
    FrontEnd::CvkSaveGameUtils& saves = table.Saves();
    saves.SetCamera([grab = table.Screen().Grab()] { return grab; });

    const std::string slot = "1";
    std::filesystem::path last = saves.SaveGameWithScreenshot(game, slot).value();
    for ([[maybe_unused]] auto iteration : run)
    {
        run.PauseTiming();
        // Listing the saves waits for the disk.
        Require(saves.GetAvailableSaves(last.parent_path()).size() == 1, "The autosave is not on the disk");
        if (run.range() != 0)
            game.Thumbnail.clear();
        run.ResumeTiming();

        saves.DeleteGame(std::exchange(last, saves.SaveGameWithScreenshot(game, slot).value()));
    }
    run.counters["actions"] = game.ActionLog.Size();
}
CROVASK_BENCHMARK(Autosave)->Name("Saves/Autosave")->ArgName("new_picture")->Arg(0)->Arg(1)->Iterations(100);

/// From the main menu of a freshly started application to the live game: reading, replaying, making the scene and
/// painting the board. The loading screen's time passes on the virtual clock; with `shown`, the window is on show and
/// paints its frames meanwhile, as a player's does. The CPU column counts every thread. The counters split the time at
/// the end of the replay, by the main thread's processor time and by the wall clock (the first frame falls in the
/// second part), and give beside them the replay of the same save by the rules alone. The application finds the
/// pictures that it keeps from one run to the next as an earlier run left them; `first_run_wall_ms` is the wall time
/// of that earlier run's resume, which had none.
void Resume(benchmark::State& run)
{
    const Core::PersistentGameState& game = LongGame();
    const QTemporaryDir pictures;
    std::optional<Table> table;
    table.emplace(game, Core::PlayerType::Human, pictures.path().toStdString());
    if (run.range() != 0)
        table->ShowWindow();
    const Milliseconds firstStart = WallTime();
    table->Resume();
    table->Screen().Grab();
    const Milliseconds firstRun = WallTime() - firstStart;

    Table::ResumeTimes sum;
    Milliseconds replay{};
    for ([[maybe_unused]] auto iteration : run)
    {
        run.PauseTiming();
        // The rules alone, away from the application, which runs a clock of its own.
        table.reset();
        const Milliseconds rulesStart = ThreadTime();
        Replay(game);
        replay += ThreadTime() - rulesStart;
        table.emplace(game, Core::PlayerType::Human, pictures.path().toStdString());
        if (run.range() != 0)
            table->ShowWindow();
        run.ResumeTiming();

        const Table::ResumeTimes times = table->Resume();
        const Milliseconds grabStart = ThreadTime();
        const Milliseconds grabWallStart = WallTime();
        table->Screen().Grab();
        sum.ToReplayed += times.ToReplayed;
        sum.Screen += times.Screen + (ThreadTime() - grabStart);
        sum.ToReplayedWall += times.ToReplayedWall;
        sum.ScreenWall += times.ScreenWall + (WallTime() - grabWallStart);
    }
    const auto millisecondsEach = [](Milliseconds total) {
        return benchmark::Counter(total.count(), benchmark::Counter::kAvgIterations);
    };
    run.counters["actions"] = table->ActionsLogged();
    run.counters["to_replayed_ms"] = millisecondsEach(sum.ToReplayed);
    run.counters["screen_ms"] = millisecondsEach(sum.Screen);
    run.counters["to_replayed_wall_ms"] = millisecondsEach(sum.ToReplayedWall);
    run.counters["screen_wall_ms"] = millisecondsEach(sum.ScreenWall);
    run.counters["rules_replay_ms"] = millisecondsEach(replay);
    run.counters["first_run_wall_ms"] = firstRun.count();
}
CROVASK_BENCHMARK(Resume)
    ->Name("Saves/Resume")
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
/// From a press on "Local Game" at the title to the load dialog listing every one of `saves` copies of the long game,
/// each in a slot of its own with a picture, as a player who has saved that many finds them. The time is the wall
/// clock's; `longest_frame_ms` is the longest that the screen stood still meanwhile, and `shown_ms` when the dialog
/// was first on screen.
void OpenLoadDialog(benchmark::State& run)
{
    Core::PersistentGameState game = LongGame();
    Table table(game, Core::PlayerType::Human);
    Tests::Screen& screen = table.Screen();
    // A player's frames go on while the saves are read.
    screen.AwaitBackgroundWork(false);
    QBuffer jpeg;
    screen.Grab()
        .scaled(screen.Grab().size() / FrontEnd::CvkSaveGameUtils::THUMB_SCALE)
        .save(&jpeg, "JPEG", FrontEnd::CvkSaveGameUtils::JPEG_QUALITY);
    game.Thumbnail.assign(jpeg.data().begin(), jpeg.data().end());
    FrontEnd::CvkSaveGameUtils& saves = table.Saves();
    for (const App::SaveFileInfo& file : saves.GetAvailableSaves(saves.LocalSavesDataPath()))
        saves.DeleteGame(file);
    const auto count = static_cast<int>(run.range());
    for (int save = 0; save < count; ++save)
    {
        game.Config.Seed = 1000 + save;
        game.Config.GameID = fmt::format("Game {}", save);
        saves.SaveGame(game, saves.LocalSavesDataPath() / fmt::format("{}", save % 9));
    }
    if (screen.Shows("Close"))
    {
        screen.Click("Close");
        screen.Advance(0.5);
    }
    screen.Click("Play");
    screen.Advance(0.5);

    Milliseconds longestFrame{};
    Milliseconds shown{};
    for ([[maybe_unused]] auto iteration : run)
    {
        const Milliseconds start = WallTime();
        screen.Click("Local Game");
        for (int frame = 0, listed = 0; !listed; ++frame)
        {
            Require(frame < 10'000, "The load dialog does not list the {} games", count);
            const Milliseconds frameStart = WallTime();
            screen.Step();
            longestFrame = std::max(longestFrame, WallTime() - frameStart);
            const auto open = screen.Stage().Window().contentItem()->findChildren<FrontEnd::LoadDialog*>();
            const auto dialog = std::ranges::find_if(open, &FrontEnd::LoadDialog::IsEnabled);
            if (dialog == open.end())
                continue;
            if (shown == Milliseconds{})
                shown = WallTime() - start;
            listed = (*dialog)->entries().size() == count;
        }
        run.PauseTiming();
        screen.Advance(0.5);
        screen.Click("Back");
        screen.Advance(0.5);
        run.ResumeTiming();
    }
    run.counters["longest_frame_ms"] = longestFrame.count();
    run.counters["shown_ms"] = benchmark::Counter(shown.count());
}
CROVASK_BENCHMARK(OpenLoadDialog)
    ->Name("Saves/OpenLoadDialog")
    ->ArgName("saves")
    ->Arg(1)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
}
}
