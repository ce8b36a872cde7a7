#include "bench/guarded.h"
#include "runtime/log.h"
#include "support/screen/offscreen_application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace Crovask;

    benchmark::SetDefaultTimeUnit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
#ifndef NDEBUG
    std::cerr << "This is a debug build. Measure with: scripts/build release programs\n";
#endif

    // The figures of a game that went wrong are worthless.
    int exitCode = EXIT_SUCCESS;
    const auto fail = [&exitCode](std::string_view reason) {
        std::cerr << "crovask-bench: " << reason << '\n';
        exitCode = EXIT_FAILURE;
    };
    const Subscription errors = Log::Listen(Log::Level::Error, [&](Log::Level, std::string_view line) { fail(line); });

    // Qt would put off each repaint for a few milliseconds of real time, which are many frames of the virtual clock.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    const Tests::OffscreenApplication qt;
    try
    {
        benchmark::RunSpecifiedBenchmarks();
    }
    catch (const std::exception& failure)
    {
        fail(failure.what());
    }
    if (Bench::AnyFailed)
        exitCode = EXIT_FAILURE;
    benchmark::Shutdown();
    return exitCode;
}
