#pragma once

#include "runtime/enum.h"
#include "runtime/event.h"

#include <string>
#include <vector>

namespace Crovask
{
class Archive;
}

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::FrontEnd
{
/// Named counters. One that was never written is 0.
class Statistics
{
public:
    struct StatisticInfo
    {
        void Describe(Archive& archive);

        int Value = 0;
        /// How often it has been written, and when last, in UTC.
        int HitCount = 0;
        std::string LastAccessTimestamp;
    };

    int GetStatisticForKey(std::string_view key) const { return GetStatisticInfoOrDefaultForKey(key).Value; }
    StatisticInfo GetStatisticInfoOrDefaultForKey(std::string_view key) const;
    void SetStatisticForKey(std::string_view key, int value);
    void Add(std::string_view key, int change);

    /// Adds the other's counters. Only positive ones travel, so a merge never lowers a total.
    void Merge(const Statistics& other);
    void ResetAllStatistics() { _statistics.clear(); }

    void WriteToStorage(App::IStorage& storage, const std::string& filename) const;
    void LoadFromStorage(const App::IStorage& storage, const std::string& filename);

private:
    using Entries = std::vector<std::pair<std::string, StatisticInfo>>;

    Entries _statistics;
};

enum class SessionStatistics
{
    /// What the game counted before this sitting, and after a save point the whole game.
    Previous,
    Current
};

enum class CombinedStatisticsSettings
{
    General = 1,
    CurrentSession = 2,
    PrevSession = 4,
    All = 7
};
CROVASK_FLAGS(CombinedStatisticsSettings);

/// The player's lifetime totals, and the counters of the game being played.
class StatisticsService
{
public:
    explicit StatisticsService(App::IStorage& storage) : _storage(storage) {}

    /// Where the statistics, and the other records of this device, are kept.
    const App::IStorage& Storage() const { return _storage; }

    void Initialize();

    int GetGeneralStatisticForKey(std::string_view key) const { return _generalStatistics.GetStatisticForKey(key); }
    int GetGameSessionStatisticForKey(std::string_view key, SessionStatistics session) const;
    int GetCombinedStatistic(std::string_view key, CombinedStatisticsSettings combined) const;

    void SetGeneralStatistics(Statistics statistics) { _generalStatistics = std::move(statistics); }
    void UpdateGameSessionStatistic(std::string_view key, int change, SessionStatistics session);
    void ResetGameSessionStatistics(SessionStatistics session) { Session(session).ResetAllStatistics(); }

    /// Moves the current session into the previous one and into the totals, and stores the totals.
    void SaveStats();

    /// Raised by `SaveStats`, with what it moved.
    Event<const Statistics&> SavePoint;

private:
    Statistics& Session(SessionStatistics session);

    App::IStorage& _storage;
    Statistics _generalStatistics;
    Statistics _previousSessionStatistics;
    Statistics _currentSessionStatistics;
};
}
