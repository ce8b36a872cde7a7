/*
 * Takes each reading afresh from a clock, /proc or the allocator, so elapsed time is the
 * difference between two calls.
 */
#include "bench/gauges.h"

#include <fmt/format.h>
#include <malloc.h>

#include <ctime>
#include <fstream>
#include <string>

namespace Crovask::Bench
{
Milliseconds ThreadTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

Milliseconds WallTime()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

std::optional<double> PeakMegabytes(std::int64_t processId)
{
    // getrusage would count the parent's memory in a child's.
    std::ifstream status(fmt::format("/proc/{}/status", processId));
    double kilobytes = 0;
    for (std::string word; status >> word;)
    {
        // The value follows its label in kB: `VmHWM: 2048 kB` gives 2.
        if (word == "VmHWM:" && status >> kilobytes)
            return kilobytes / 1024;
    }
    // An exited process not yet reaped still has the file, but without that line.
    return std::nullopt;
}

std::int64_t HeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    // `uordblks` leaves out large blocks mapped on their own; `hblkhd` adds them.
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}
}
