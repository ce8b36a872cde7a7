#include "bench/sample_games.h"
#include "bench/table.h"
#include "front_end/saves/cvk_save_game_utils.h"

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
BENCHMARK(Autosave)->Name("Saves/Autosave")->ArgName("new_picture")->Arg(0)->Arg(1)->Iterations(100);

/// From the main menu of a freshly started application to the live game: reading, replaying, making the scene and
/// painting the board. The loading screen's time passes on the virtual clock. The CPU column counts every thread.
void Resume(benchmark::State& run)
{
    std::optional<Table> table;
    for ([[maybe_unused]] auto iteration : run)
    {
        run.PauseTiming();
        table.emplace(LongGame(), Core::PlayerType::Human);
        run.ResumeTiming();

        table->Resume();
        table->Screen().Grab();
    }
    run.counters["actions"] = table->ActionsLogged();
}
BENCHMARK(Resume)->Name("Saves/Resume")->Iterations(3)->MeasureProcessCPUTime();
}
}
