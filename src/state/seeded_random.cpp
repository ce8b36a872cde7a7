/*
 * Turns a seed into a repeatable series of whole numbers, with its own scaling of the generator's
 * raw output.
 */
#include "state/seeded_random.h"

#include "runtime/error.h"
#include "runtime/log.h"

#include <cstdint>
#include <limits>

namespace Crovask::Core
{
SeededRandom::SeededRandom(int seed) : _generator(static_cast<std::uint32_t>(seed)) {}

int SeededRandom::Range(int minValue, int maxValue)
{
    // Taken in 64 bits because the difference of two ints may not fit in one.
    const std::int64_t span = std::int64_t{maxValue} - minValue;
    Require<std::out_of_range>(span >= 0 && span <= std::numeric_limits<int>::max(), "Cannot draw from {} to {}",
                               minValue, maxValue);
    if (span <= 1)
        return minValue;
    // Range(2, 5) has a span of 3; a fraction of 0.7 gives 2.1, cut to 2, so the result is 4.
    return minValue + static_cast<int>(NextFraction() * static_cast<double>(span));
}

/// 53 random bits in [0, 1). The standard distributions differ from one library to the next, so they cannot serve.
double SeededRandom::NextFraction()
{
    // Each fraction takes two draws, the upper 27 bits first and then the lower 26. Swapping these
    // lines would change every result that follows from a seed.
    const auto high = static_cast<double>(_generator() >> 5);
    const auto low = static_cast<double>(_generator() >> 6);
    return (high * 0x1p26 + low) * 0x1p-53;
}

void RNGDebug::Log(std::string_view message)
{
    Log::Info("{}", message);
}
}
