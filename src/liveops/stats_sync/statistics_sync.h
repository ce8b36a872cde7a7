#pragma once

#include "front_end/statistics/statistics_records.h"
#include "front_end/statistics/statistics_service.h"
#include "protocol/backend/backend_rules.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::App
{
class IStorage;
}

namespace Crovask::FrontEnd
{
class CvkStatisticsService;
}

namespace Crovask::LiveOps
{
/// The start of the running day, week and month on the server, in Unix seconds.
struct PeriodStarts
{
    std::int64_t Daily = 0;
    std::int64_t Weekly = 0;
    std::int64_t Monthly = 0;
};

/// What to write to the account after a game.
struct StatisticsUpload
{
    bool IsEmpty() const { return General.empty() && !Characters && !Timed; }

    /// Whole totals, in the order of the statistic keys.
    std::vector<FrontEnd::StatPair> General;
    /// What the account has not heard of yet; hand it back to `GeneralWritten` once it has.
    FrontEnd::Statistics Unsent;
    std::optional<FrontEnd::CharacterStatsCollection> Characters;
    std::optional<FrontEnd::TimedStats> Timed;
};

/// Keeps the statistics on this machine and those of the account in step. The account's records are written back only
/// once they have been read in this run, and then with every game finished since added to them: a write never puts a
/// total that this machine has not seen in place of the account's.
///
/// Games that the account has not heard of (played offline, or whose upload failed) wait in the file
/// "statistics_unsent" until a write of theirs succeeds, so they reach the account at the next sign-in.
class StatisticsSync
{
public:
    /// The most statistics that one request of the backend carries.
    static constexpr int MaxBatchSize = static_cast<int>(Protocol::Backend::MaxStatistics);

    StatisticsSync(FrontEnd::CvkStatisticsService& statistics, App::IStorage& storage);

    /// A different account, or none: nothing of it has been read.
    void Forget();

    /// The account's totals have been read. They become the totals here, with the games it has not heard of; the
    /// answer is what to write back: those games' totals, and every key that the account lacks.
    StatisticsUpload GeneralDownloaded(const std::map<std::string, std::int32_t>& account);
    /// The account's characters have been read, or it had none (`account` empty). The answer is what to write back.
    std::optional<FrontEnd::CharacterStatsCollection> CharactersDownloaded(
        std::optional<FrontEnd::CharacterStatsCollection> account, const std::vector<std::string>& characterNames);
    /// The account's periods have been read, or it had none (`account` empty). Periods that have ended since are
    /// emptied; the answer is what to write back.
    std::optional<FrontEnd::TimedStats> TimedDownloaded(std::optional<FrontEnd::TimedStats> account,
                                                        const PeriodStarts& server);

    bool HasDownloadedGeneral() const { return _general; }

    /// At every save point, signed in or not, after the game has been added to the totals. The answer is what to
    /// write to the account now: nothing that was not read from it in this run.
    StatisticsUpload GameEnded(const FrontEnd::Statistics& session, bool canSync);
    /// The account has the totals of these games now.
    void GeneralWritten(const FrontEnd::Statistics& sent);

    /// The games the account has not heard of.
    const FrontEnd::Statistics& Unsent() const { return _unsent; }
    bool HasUnsent() const;

    /// In batches of at most 25, in order.
    static std::vector<std::vector<FrontEnd::StatPair>> Batches(const std::vector<FrontEnd::StatPair>& updates);

private:
    /// The totals of every unsent game, and of the keys that the account lacks.
    StatisticsUpload GeneralUpload(const std::vector<std::string_view>& missing) const;
    void SaveUnsent();

    FrontEnd::CvkStatisticsService& _statistics;
    App::IStorage& _storage;
    FrontEnd::Statistics _unsent;
    std::optional<PeriodStarts> _periodStarts;
    bool _general = false;
    bool _characters = false;
    bool _timed = false;
};
}
