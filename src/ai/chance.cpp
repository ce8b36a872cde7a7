/*
 * Draws pseudo-random numbers from a 64-bit counter; equal states give equal sequences.
 */
#include "ai/chance.h"

#include <chrono>

namespace Crovask::Core::AI
{
int IChance::Range(int min, int max)
{
    // The upper bound is excluded: Range(3, 7) gives 3 to 6. With at most one candidate, min is
    // returned without using up a draw.
    if (max - min <= 1)
        return min;
    return min + static_cast<int>(Next() % static_cast<std::uint32_t>(max - min));
}

SeededChance SeededChance::FromClock()
{
    return SeededChance(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint32_t SeededChance::Next()
{
    // SplitMix64: a counter passed through an avalanche.
    std::uint64_t bits = _state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return static_cast<std::uint32_t>((bits ^ (bits >> 31)) >> 32);
}
}
