#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace Crovask::Bench
{
using Milliseconds = std::chrono::duration<double, std::milli>;

/// The processor time that the calling thread has had, which other work on the machine hardly disturbs.
Milliseconds ThreadTime();

/// Time as a wall clock tells it.
Milliseconds WallTime();

/// The most memory that a process has had resident. None once it has ended.
std::optional<double> PeakMegabytes(std::int64_t processId);

/// What this process has allocated and not freed.
std::int64_t HeapBytes();
}
