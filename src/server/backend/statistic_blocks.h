#pragma once

#include <cstdint>

namespace Crovask::Server::Backend
{
// A leaderboard is the statistic's rows in the order of the index statistics_by_rank: the highest value first, equal
// values by the time they were reached, then by player id. So no two rows share a position. How many players hold
// each value, and each block of values, is kept beside it.
// Statistics writes keep those counts, and leaderboards read them.

inline constexpr std::int64_t BlockSize = 256;

inline std::int64_t BlockOf(std::int64_t value)
{
    return value >= 0 ? value / BlockSize : -((-value - 1) / BlockSize) - 1;
}
}
