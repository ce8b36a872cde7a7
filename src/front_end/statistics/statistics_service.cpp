/*
 * Keeps named counters in three sets, for the lifetime, the previous session and the current one,
 * and answers sums over chosen sets. Counts in the current session reach the other two when
 * SaveStats merges them. Of the three, only the lifetime set is written to storage, and Initialize
 * reads it back. A change to a single counter goes through SetStatisticForKey, which also keeps
 * its hit count and time.
 */
#include "front_end/statistics/statistics_service.h"

#include "app/storage/storage.h"

#include <QDateTime>

#include <algorithm>

namespace Crovask::FrontEnd
{
namespace
{
const std::string GeneralStatisticsFilename = "statistics";

/// The totals come from a file, so they may be anything.
int SaturatedSum(std::int64_t a, std::int64_t b)
{
    // The sum is made in 64 bits and then clamped, so 2147483647 + 1 stays 2147483647 instead of
    // overflowing.
    return static_cast<int>(
        std::clamp<std::int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}

void Statistics::StatisticInfo::Describe(Archive& archive)
{
    archive.Member("Value", Value);
    archive.Member("HitCount", HitCount);
    archive.Member("LastAccessTimestamp", LastAccessTimestamp);
}

Statistics::StatisticInfo Statistics::GetStatisticInfoOrDefaultForKey(std::string_view key) const
{
    const auto found = std::ranges::find(_statistics, key, &Entries::value_type::first);
    return found == _statistics.end() ? StatisticInfo() : found->second;
}

void Statistics::SetStatisticForKey(std::string_view key, int value)
{
    const auto found = std::ranges::find(_statistics, key, &Entries::value_type::first);
    StatisticInfo& info =
        found == _statistics.end() ? _statistics.emplace_back(key, StatisticInfo()).second : found->second;
    // The right side is built in full before it is assigned, so the hit count grows from the old
    // one. A new entry starts at 0 and gets 1.
    info = {value, SaturatedSum(info.HitCount, 1),
            QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()};
}

void Statistics::Add(std::string_view key, int change)
{
    SetStatisticForKey(key, SaturatedSum(GetStatisticForKey(key), change));
}

void Statistics::Merge(const Statistics& other)
{
    for (const auto& [key, info] : other._statistics)
    {
        // Add makes this one hit on the target, whatever hit count the source had.
        if (info.Value > 0)
            Add(key, info.Value);
    }
}

void Statistics::WriteToStorage(App::IStorage& storage, const std::string& filename) const
{
    storage.SaveDictionary(_statistics, filename);
}

void Statistics::LoadFromStorage(const App::IStorage& storage, const std::string& filename)
{
    // A missing file empties the counters rather than leaving the old ones in place.
    _statistics = storage.Exists(filename) ? storage.LoadDictionary<Entries>(filename) : Entries();
}

void StatisticsService::Initialize()
{
    _generalStatistics.LoadFromStorage(_storage, GeneralStatisticsFilename);
}

int StatisticsService::GetGameSessionStatisticForKey(std::string_view key, SessionStatistics session) const
{
    using enum CombinedStatisticsSettings;
    return GetCombinedStatistic(key, session == SessionStatistics::Current ? CurrentSession : PrevSession);
}

int StatisticsService::GetCombinedStatistic(std::string_view key, CombinedStatisticsSettings combined) const
{
    using enum CombinedStatisticsSettings;
    const auto share = [&](CombinedStatisticsSettings part, const Statistics& statistics) -> std::int64_t {
        return HasFlags(combined, part) ? statistics.GetStatisticForKey(key) : 0;
    };
    // With 10 general, 4 previous and 3 current, asking for both sessions gives 7, and All gives
    // 17.
    return SaturatedSum(share(General, _generalStatistics), share(CurrentSession, _currentSessionStatistics) +
                                                                share(PrevSession, _previousSessionStatistics));
}

void StatisticsService::UpdateGameSessionStatistic(std::string_view key, int change, SessionStatistics session)
{
    Session(session).Add(key, change);
}

void StatisticsService::SaveStats()
{
    // The current session is emptied first, so a second call has nothing to count twice, and
    // listeners of SavePoint find it already empty. What they are handed is a local that ends with
    // this call.
    const Statistics session = std::exchange(_currentSessionStatistics, {});
    _previousSessionStatistics.Merge(session);
    _generalStatistics.Merge(session);
    _generalStatistics.WriteToStorage(_storage, GeneralStatisticsFilename);
    SavePoint.Raise(session);
}

Statistics& StatisticsService::Session(SessionStatistics session)
{
    return session == SessionStatistics::Current ? _currentSessionStatistics : _previousSessionStatistics;
}
}
