#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The statistics that are kept by character and by period.

namespace Crovask::FrontEnd
{
struct StatPair
{
    std::string Name;
    int Value = 0;
};

/// Counters in the order in which they first appeared.
struct StatList
{
    int Get(std::string_view name) const;
    void Update(std::string_view name, int change, bool createStatIfNoneExisting = true);

    std::vector<StatPair> Stats;
};

struct CharacterStat : StatList
{
    /// The name of the character's sheet.
    std::string CharacterName;
};

using CharacterStatsCollection = std::vector<CharacterStat>;

struct ResettableStats : StatList
{
    /// Starts afresh, and answers true, when a new period has begun since the last reset.
    bool ResetStatIfNeeded(std::int64_t lastServerResetTime);

    /// In Unix seconds.
    std::int64_t LastReset = 0;
};

struct TimedStats
{
    ResettableStats Daily;
    ResettableStats Weekly;
    ResettableStats Monthly;
};
}
