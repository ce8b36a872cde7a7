#include "liveops/stats_sync/statistics_sync_service.h"

#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "liveops/client/live_ops_sso.h"

namespace Crovask::FrontEnd::LiveOps
{
using namespace LiveOpsPlatformInterface;

namespace
{
bool NothingStored(const FailureCallback& fail)
{
    return fail.code == LiveOpsErrorCodes::NotFound || fail.code == LiveOpsErrorCodes::BadRequest;
}

std::vector<StatUpdate> ToUpdates(const std::vector<StatPair>& pairs)
{
    std::vector<StatUpdate> updates;
    for (const StatPair& pair : pairs)
        updates.push_back({pair.Name, pair.Value});
    return updates;
}
}

StatisticsSyncService::StatisticsSyncService(CvkStatisticsService& statistics, App::IStorage& storage,
                                             IPlayerDataService& playerData, IGameOpsService& gameOps,
                                             std::function<bool()> isConnected)
    : _statistics(statistics),
      _playerData(playerData),
      _gameOps(gameOps),
      _isConnected(std::move(isConnected)),
      _sync(statistics, storage),
      _savePoint(statistics.SavePoint.Subscribe([this](const Statistics& session) {
          Upload(_sync.GameEnded(session, _playerData.IsLoggedIn() && _isConnected()), nullptr);
      }))
{}

void StatisticsSyncService::Download()
{
    const int run = ++_run;
    _sync.Forget();
    _loaded = false;
    _gameOps.GetChallenges(
        [this, run](const Challenges& challenges) {
            const ResetTimes times(challenges);
            DownloadStatistics({times.Daily.lastReset, times.Weekly.lastReset, times.Monthly.lastReset}, run);
        },
        [this, run](const FailureCallback& fail) {
            // Without the server's periods, the timed records are left as they are and never written.
            LiveOpsDebug::LogError(fail, "GetChallenges");
            if (run == _run)
                DownloadStatistics({-1, -1, -1}, run);
        });
}

void StatisticsSyncService::DownloadStatistics(PeriodStarts periods, int run)
{
    if (run != _run)
        return;
    if (_generalWrites > 0)
    {
        _readWhenWritten = [this, periods, run] { DownloadStatistics(periods, run); };
        return;
    }
    _periods = periods;
    ReadBatch(0, std::make_shared<std::map<std::string, std::int32_t>>(), run);
}

void StatisticsSyncService::ReadBatch(std::size_t first, std::shared_ptr<std::map<std::string, std::int32_t>> read,
                                      int run)
{
    const std::size_t count = StatisticsKeys::Keys.size();
    if (first >= count)
    {
        // The challenges are measured on the server against what it holds: the totals go first.
        Upload(_sync.GeneralDownloaded(*read), [this, run] { DownloadCharacters(run); });
        return;
    }
    const std::size_t last = std::min(count, first + StatisticsSync::MaxBatchSize);
    std::vector<std::string> names(StatisticsKeys::Keys.begin() + static_cast<std::ptrdiff_t>(first),
                                   StatisticsKeys::Keys.begin() + static_cast<std::ptrdiff_t>(last));
    _playerData.GetStats(
        names,
        [this, last, read, run](const std::map<std::string, std::int32_t>& values) {
            if (run != _run)
                return;
            read->insert(values.begin(), values.end());
            ReadBatch(last, read, run);
        },
        [this, run](const FailureCallback& fail) {
            if (run == _run)
                Failed(fail, "GetStats");
        });
}

void StatisticsSyncService::DownloadCharacters(int run)
{
    const auto take = [this, run](std::optional<CharacterStatsCollection> stored) {
        if (run != _run)
            return;
        if (auto write = _sync.CharactersDownloaded(std::move(stored), CharacterNames()))
        {
            _playerData.SetCharacterStats(
                *write, [] { LiveOpsDebug::Log("Saved character specific stats to server"); },
                [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "SetCharacterStats"); });
        }
        DownloadTimed(run);
    };
    _playerData.GetCharacterStats([take](const CharacterStatsCollection& stored) { take(stored); },
                                  [take](const FailureCallback& fail) {
                                      if (NothingStored(fail))
                                          return take(std::nullopt);
                                      LiveOpsDebug::LogError(fail, "GetCharacterStats");
                                  });
}

void StatisticsSyncService::DownloadTimed(int run)
{
    const auto take = [this, run](std::optional<TimedStats> stored) {
        if (run != _run)
            return;
        const std::optional<TimedStats> write = _sync.TimedDownloaded(std::move(stored), _periods);
        const auto loaded = [this, run] {
            if (run != _run || std::exchange(_loaded, true))
                return;
            OnStatsLoaded.Raise();
        };
        if (!write)
            return loaded();
        _playerData.UpdateTimedStats(
            *write,
            [loaded] {
                LiveOpsDebug::Log("Updated time stats on server side");
                loaded();
            },
            [this](const FailureCallback& fail) { Failed(fail, "UpdateTimedStats"); });
    };
    _playerData.GetTimedStats([take](const TimedStats& stored) { take(stored); },
                              [this, take](const FailureCallback& fail) {
                                  if (NothingStored(fail))
                                      return take(std::nullopt);
                                  Failed(fail, "GetTimedStats");
                              });
}

void StatisticsSyncService::Upload(StatisticsUpload upload, std::function<void()> afterGeneral)
{
    if (!upload.General.empty())
    {
        auto batches = std::make_shared<std::vector<std::vector<StatPair>>>(StatisticsSync::Batches(upload.General));
        auto write = [this, batches, unsent = std::move(upload.Unsent), afterGeneral = std::move(afterGeneral)] {
            WriteGeneral(batches, 0, unsent, afterGeneral);
        };
        // The totals are whole values: a write that the server took after a later one would put back the older ones.
        if (_generalWrites++ > 0)
            _queuedWrites.push_back(std::move(write));
        else
            write();
    }
    else if (afterGeneral)
        afterGeneral();
    if (upload.Characters && !upload.Characters->empty())
    {
        _playerData.SetCharacterStats(
            *upload.Characters, [] { LiveOpsDebug::Log("Updated stats"); },
            [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "SetCharacterStats"); });
    }
    if (upload.Timed)
    {
        _playerData.UpdateTimedStats(
            *upload.Timed, [] { LiveOpsDebug::Log("Saved timed stats"); },
            [](const FailureCallback& fail) { LiveOpsDebug::LogError(fail, "UpdateTimedStats"); });
    }
}

void StatisticsSyncService::WriteGeneral(std::shared_ptr<std::vector<std::vector<StatPair>>> batches, std::size_t next,
                                         Statistics unsent, std::function<void()> done)
{
    if (next == batches->size())
    {
        _sync.GeneralWritten(unsent);
        LiveOpsDebug::Log("Saved new stats on game end");
        GeneralWriteEnded();
        if (done)
            done();
        return;
    }
    // The batches go one after another; a failed one keeps its games unsent for the next upload.
    _playerData.UpdateStats(
        ToUpdates((*batches)[next]),
        [this, batches, next, unsent = std::move(unsent), done] { WriteGeneral(batches, next + 1, unsent, done); },
        [this, done](const FailureCallback& fail) {
            LiveOpsDebug::LogError(fail, "UpdateStats");
            GeneralWriteEnded();
            if (done)
                done();
        });
}

void StatisticsSyncService::GeneralWriteEnded()
{
    --_generalWrites;
    if (!_queuedWrites.empty())
    {
        const std::function<void()> next = std::move(_queuedWrites.front());
        _queuedWrites.erase(_queuedWrites.begin());
        return next();
    }
    if (_generalWrites == 0 && _readWhenWritten)
        std::exchange(_readWhenWritten, nullptr)();
}

void StatisticsSyncService::Failed(const FailureCallback& fail, std::string_view method)
{
    LiveOpsDebug::LogError(fail, method);
    OnStatsFailedToLoad.Raise(fail);
}

std::vector<std::string> StatisticsSyncService::CharacterNames() const
{
    std::vector<std::string> names;
    if (_statistics.CharacterStats())
    {
        for (const CharacterStat& character : *_statistics.CharacterStats())
            names.push_back(character.CharacterName);
    }
    return names;
}

void LiveOpsStats::Start()
{
    if (!_sync)
        return;
    _login = _signIn->OnLogin.Subscribe([this](const LoggedInUser&) { _sync->Download(); });
    if (_signIn->IsLoggedIn())
        _sync->Download();
}
}
