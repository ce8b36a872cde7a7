#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <exception>
#include <iostream>

namespace Crovask::Bench
{
/// Whether a benchmark has failed, which makes the whole run fail.
inline std::atomic<bool> AnyFailed = false;

/// Runs `Body`, and turns what it throws (a server that will not start, a call that went wrong) into the benchmark's
/// error. Thrown on, it would end the whole run inside the benchmark library, and leave the benchmarks after it unrun
/// and the file of results unfinished. Either way the run fails.
template <void (*Body)(benchmark::State&)>
void Guarded(benchmark::State& run)
{
    try
    {
        Body(run);
    }
    catch (const std::exception& failure)
    {
        std::cerr << "crovask-bench: " << failure.what() << '\n';
        run.SkipWithError(failure.what());
    }
    // Thrown or given as the benchmark's error, a fault such as a lost echo makes its figures worthless.
    if (run.error_occurred())
        AnyFailed = true;
}
}

/// Registers a benchmark, as BENCHMARK does, that fails on its own when it throws; give it a name of its own.
#define CROVASK_BENCHMARK(function) BENCHMARK(::Crovask::Bench::Guarded<function>)
