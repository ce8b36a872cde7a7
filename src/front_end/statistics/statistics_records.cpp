/*
 * Finds counters by a linear search on their names, and clears a period's list once its last reset
 * falls behind the server's.
 */
#include "front_end/statistics/statistics_records.h"

#include <algorithm>

namespace Crovask::FrontEnd
{
int StatList::Get(std::string_view name) const
{
    const auto found = std::ranges::find(Stats, name, &StatPair::Name);
    return found == Stats.end() ? 0 : found->Value;
}

void StatList::Update(std::string_view name, int change, bool createStatIfNoneExisting)
{
    if (const auto found = std::ranges::find(Stats, name, &StatPair::Name); found != Stats.end())
        found->Value += change;
    else if (createStatIfNoneExisting)
        Stats.push_back({std::string(name), change});
}

bool ResettableStats::ResetStatIfNeeded(std::int64_t lastServerResetTime)
{
    // With 100 stored, a call with 200 clears the list and stores 200, so a second call with 200
    // changes nothing.
    if (LastReset >= lastServerResetTime)
        return false;
    Stats.clear();
    LastReset = lastServerResetTime;
    return true;
}
}
