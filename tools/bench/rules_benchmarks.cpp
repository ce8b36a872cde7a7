#include "bench/gauges.h"
#include "bench/sample_games.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>

namespace Crovask::Bench
{
using Core::PersistentGameState;

namespace
{
benchmark::Counter PerSecond(double count)
{
    return {count, benchmark::Counter::kIsRate};
}

/// A game each iteration, from setting it up to freeing it.
void ReplayWithHashing(benchmark::State& run)
{
    const std::vector<PersistentGameState>& games = SampleGames();
    std::size_t replayed = 0;
    double actions = 0;
    for ([[maybe_unused]] auto iteration : run)
    {
        const PersistentGameState& game = games[replayed++ % games.size()];
        Replay(game);
        actions += game.ActionLog.Size();
    }
    run.counters["actions"] = PerSecond(actions);
}
BENCHMARK(ReplayWithHashing)->Name("Rules/ReplayWithHashing");

void ComputerPlay(benchmark::State& run)
{
    ShippedSetup();
    int seed = 0;
    double actions = 0;
    for ([[maybe_unused]] auto iteration : run)
        actions += PlaySample(++seed).Record.ActionLog.Size();
    run.counters["actions"] = PerSecond(actions);
}
BENCHMARK(ComputerPlay)->Name("Rules/ComputerPlay");

/// The longest of the sample games.
void ReadAndReplaySave(benchmark::State& run)
{
    const PersistentGameState& game =
        *std::ranges::max_element(SampleGames(), {}, [](const auto& sample) { return sample.ActionLog.Size(); });
    const std::string save = game.ToJson();
    for ([[maybe_unused]] auto iteration : run)
        Replay(PersistentGameState::FromJson(save));
    run.counters["actions"] = game.ActionLog.Size();
    run.counters["save_kB"] = static_cast<double>(save.size()) / 1024;
}
BENCHMARK(ReadAndReplaySave)->Name("Rules/ReadAndReplaySave");

/// The first quarter of the long game against its last.
void EarlyAndLateInALog(benchmark::State& run)
{
    constexpr int Quarter = LongGameActions / 4;
    const PersistentGameState& game = LongGame();
    Milliseconds early{};
    Milliseconds late{};
    for ([[maybe_unused]] auto iteration : run)
    {
        std::vector<Milliseconds> marks;
        int done = 0;
        Replay(game, {.OnAction = [&](const Core::IGameAction&, const Core::GameState&) {
                   if (done++ % Quarter == 0)
                       marks.push_back(ThreadTime());
               }});
        early += marks.at(1) - marks.at(0);
        late += marks.at(4) - marks.at(3);
    }
    const auto microsecondsEach = [](Milliseconds total) {
        return benchmark::Counter(total.count() * 1000 / Quarter, benchmark::Counter::kAvgIterations);
    };
    run.counters["early_us"] = microsecondsEach(early);
    run.counters["late_us"] = microsecondsEach(late);
}
BENCHMARK(EarlyAndLateInALog)->Name("Rules/EarlyAndLateInALog");

/// Qt's libraries alone outweigh the rules, so this watches the simulator play, save and replay that many games.
void PeakMemory(benchmark::State& run)
{
    constexpr int PollMilliseconds = 5;
    double peak = 0;
    for ([[maybe_unused]] auto iteration : run)
    {
        QProcess simulator;
        simulator.start(QCoreApplication::applicationDirPath() + "/crovask-sim",
                        {"play", "--games", QString::number(run.range()), "--seed", "1", "--rules", "advanced"});
        Require(simulator.waitForStarted(), "crovask-sim does not start");
        do
            peak = PeakMegabytes(simulator.processId()).value_or(peak);
        while (!simulator.waitForFinished(PollMilliseconds));
        Require(simulator.exitStatus() == QProcess::NormalExit && simulator.exitCode() == 0, "crovask-sim fails");
    }
    run.counters["peak_MB"] = peak;
}
BENCHMARK(PeakMemory)->Name("Rules/PeakMemory")->ArgName("games")->Arg(100)->Arg(1'000)->Iterations(1);

/// Finer than the peak: the bytes that a thousand games leave behind, once the samples have filled every cache.
void HeapGrowth(benchmark::State& run)
{
    int seed = static_cast<int>(SampleGames().size());
    const std::int64_t before = HeapBytes();
    for ([[maybe_unused]] auto iteration : run)
        PlaySample(++seed);
    run.counters["growth_kB"] = static_cast<double>(HeapBytes() - before) / 1024;
}
BENCHMARK(HeapGrowth)->Name("Rules/HeapGrowth")->Iterations(1'000);
}
}
