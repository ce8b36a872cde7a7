#include "bench/gauges.h"
#include "bench/guarded.h"
#include "bench/sample_games.h"

#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace Crovask::Bench
{
using Core::PersistentGameState;

namespace
{
benchmark::Counter PerSecond(double count)
{
    return {count, benchmark::Counter::kIsRate};
}

/// A game each iteration, from setting it up to freeing it. The replay takes the record over, so each gets a copy,
/// made off the clock.
void ReplayWithHashing(benchmark::State& run)
{
    const std::vector<PersistentGameState>& games = SampleGames();
    std::size_t replayed = 0;
    double actions = 0;
    for ([[maybe_unused]] auto iteration : run)
    {
        run.PauseTiming();
        PersistentGameState game = games[replayed++ % games.size()];
        actions += game.ActionLog.Size();
        run.ResumeTiming();
        Replay(std::move(game));
    }
    run.counters["actions"] = PerSecond(actions);
}
CROVASK_BENCHMARK(ReplayWithHashing)->Name("Rules/ReplayWithHashing");

void ComputerPlay(benchmark::State& run)
{
    ShippedSetup();
    int seed = 0;
    double actions = 0;
    for ([[maybe_unused]] auto iteration : run)
        actions += PlaySample(++seed).Record.ActionLog.Size();
    run.counters["actions"] = PerSecond(actions);
}
CROVASK_BENCHMARK(ComputerPlay)->Name("Rules/ComputerPlay");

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
CROVASK_BENCHMARK(ReadAndReplaySave)->Name("Rules/ReadAndReplaySave");

/// The first quarter of the long game against its last, like with like. The two quarters play different things
/// (supplies and placements early, combat late), and a combat action costs several times a supply, so their plain
/// averages differ even though no kind of action costs more for coming late. So each kind is timed on its own in each
/// quarter, and each quarter's figure is the average of those costs weighted by one mix: how often the two quarters
/// together play each kind that both of them play. `like_share` is the part of their actions that this mix covers;
/// `early_mix_us` and `late_mix_us` are the plain averages, each of its own mix. An action is timed from the end of
/// the one before it, so its answers count as actions of their own. A reading of the clock, timed in a loop of its
/// own (`clock_us`), is taken off each action; within a replay it costs somewhat more, so the figures stand a little
/// above those of a replay that is not timed action by action. Compare the two quarters with each other, not with
/// another bench.
void EarlyAndLateInALog(benchmark::State& run)
{
    constexpr int Quarter = LongGameActions / 4;
    struct Cost
    {
        Milliseconds Spent{};
        int Count = 0;
    };
    /// The early quarter and the late one, by the action's class.
    std::unordered_map<const std::type_info*, std::array<Cost, 2>> byKind;
    const PersistentGameState& game = LongGame();
    constexpr int Readings = 10'000;
    const Milliseconds calibrated = ThreadTime();
    for (int reading = 1; reading < Readings; ++reading)
        benchmark::DoNotOptimize(ThreadTime());
    const double readingUs = (ThreadTime() - calibrated).count() * 1000 / Readings;
    for ([[maybe_unused]] auto iteration : run)
    {
        int done = 0;
        Milliseconds last{};
        Replay(game, {.OnAction = [&](const Core::IGameAction& action, const Core::GameState&) {
                   const Milliseconds now = ThreadTime();
                   // The first action also pays for setting up the game.
                   const int quarter = done++ / Quarter;
                   if (done > 1 && (quarter == 0 || quarter == 3))
                   {
                       Cost& cost = byKind[&typeid(action)][quarter == 0 ? 0 : 1];
                       cost.Spent += now - last;
                       ++cost.Count;
                   }
                   last = now;
               }});
    }

    std::array<double, 2> weighted{};
    std::array<Milliseconds, 2> spent{};
    std::array<int, 2> counted{};
    double weights = 0;
    for (const auto& [kind, quarters] : byKind)
    {
        for (int quarter : {0, 1})
        {
            spent[quarter] += quarters[quarter].Spent;
            counted[quarter] += quarters[quarter].Count;
        }
        if (quarters[0].Count == 0 || quarters[1].Count == 0)
            continue;
        const double weight = quarters[0].Count + quarters[1].Count;
        for (int quarter : {0, 1})
            weighted[quarter] += weight * quarters[quarter].Spent.count() / quarters[quarter].Count;
        weights += weight;
    }
    Require(weights > 0, "The two quarters of the long game have no kind of action in common");
    run.counters["early_us"] = weighted[0] * 1000 / weights - readingUs;
    run.counters["late_us"] = weighted[1] * 1000 / weights - readingUs;
    run.counters["like_share"] = weights / (counted[0] + counted[1]);
    run.counters["early_mix_us"] = spent[0].count() * 1000 / counted[0] - readingUs;
    run.counters["late_mix_us"] = spent[1].count() * 1000 / counted[1] - readingUs;
    run.counters["clock_us"] = readingUs;
}
CROVASK_BENCHMARK(EarlyAndLateInALog)->Name("Rules/EarlyAndLateInALog");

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
CROVASK_BENCHMARK(PeakMemory)->Name("Rules/PeakMemory")->ArgName("games")->Arg(100)->Arg(1'000)->Iterations(1);

/// Finer than the peak: the bytes that a thousand games leave behind, once the samples have filled every cache.
void HeapGrowth(benchmark::State& run)
{
    int seed = static_cast<int>(SampleGames().size());
    const std::int64_t before = HeapBytes();
    for ([[maybe_unused]] auto iteration : run)
        PlaySample(++seed);
    run.counters["growth_kB"] = static_cast<double>(HeapBytes() - before) / 1024;
}
CROVASK_BENCHMARK(HeapGrowth)->Name("Rules/HeapGrowth")->Iterations(1'000);
}
}
