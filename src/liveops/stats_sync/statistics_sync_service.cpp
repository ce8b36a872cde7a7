/*
 * Downloads and uploads of player statistics are run here, with the decision of what to write left
 * to the `StatisticsSync` object. A sign-in starts a download that reads the server's periods,
 * then the totals, and, once the totals have been written back or that write has failed, the
 * character and timed records. A save point starts an upload of whatever the sync object hands
 * back. Writes of totals run one at a time through a queue, and a download holds back its read of
 * the totals until that queue is empty. Each download carries a run number, compared with `_run`
 * after a wait, so that a newer sign-in ends an older download.
 */
#include "liveops/stats_sync/statistics_sync_service.h"

#include "front_end/statistics/cvk_statistics_service.h"
#include "front_end/statistics/statistics_keys.h"
#include "liveops/backend/live_ops_services.h"
#include "liveops/client/live_ops_debug.h"
#include "liveops/client/live_ops_error_codes.h"
#include "liveops/client/live_ops_sso.h"
#include "runtime/completion_source.h"

namespace Crovask::LiveOps
{
using namespace LiveOps::Backend;

namespace
{
// Either code is taken as an account without such a record, and the download goes on with an empty
// one. Another failure stops the download instead, or records that merely could not be read would
// be replaced by those of this machine.
bool NothingStored(const FailureCallback& fail)
{
    return fail.code == LiveOpsErrorCodes::NotFound || fail.code == LiveOpsErrorCodes::BadRequest;
}

std::vector<StatUpdate> ToUpdates(const std::vector<FrontEnd::StatPair>& pairs)
{
    std::vector<StatUpdate> updates;
    for (const FrontEnd::StatPair& pair : pairs)
        updates.push_back({pair.Name, pair.Value});
    return updates;
}
}

StatisticsSyncService::StatisticsSyncService(FrontEnd::CvkStatisticsService& statistics, App::IStorage& storage,
                                             IPlayerDataService& playerData, IGameOpsService& gameOps,
                                             std::function<bool()> isConnected)
    : _statistics(statistics),
      _playerData(playerData),
      _gameOps(gameOps),
      _isConnected(std::move(isConnected)),
      _sync(statistics, storage),
      _savePoint(statistics.SavePoint.Subscribe([this](const FrontEnd::Statistics& session) {
          // The sync object hears of the game even when signed out or offline, so that it can keep
          // it as unsent; the flag only decides whether there is something to write now.
          Upload(_sync.GameEnded(session, _playerData.IsLoggedIn() && _isConnected()), nullptr);
      }))
{}

void StatisticsSyncService::Download()
{
    // Raising the number is what cancels a download still waiting for an answer: it finds its own
    // number outdated and returns without touching the shared state.
    const int run = ++_run;
    _sync.Forget();
    _loaded = false;
    // Set before the task runs, so that a call of `Sent` right after this one already waits for
    // unsent games.
    _readingTotals = true;
    _tasks.Run([this, run] { return DownloadAll(run); }).Forget();
}

Task<> StatisticsSyncService::DownloadAll(int run)
{
    // Without the server's periods, the timed records are left as they are and never written.
    PeriodStarts periods{-1, -1, -1};
    if (const Answer<Challenges> challenges = co_await _gameOps.GetChallenges())
    {
        const ResetTimes times(*challenges);
        periods = {times.Daily.lastReset, times.Weekly.lastReset, times.Monthly.lastReset};
    }
    else
        LiveOpsDebug::LogError(challenges.Failure(), "GetChallenges");
    if (run != _run)
        co_return;
    while (_generalWrites > 0)
    {
        CompletionSource<> written;
        // An earlier download may still wait here. It is woken before its source is replaced,
        // finds its run outdated and ends; otherwise nothing would wake it.
        if (_readWhenWritten)
            _readWhenWritten->Complete();
        _readWhenWritten = written;
        co_await written.Wait();
        if (run != _run)
            co_return;
    }
    _periods = periods;

    std::map<std::string, std::int32_t> read;
    const std::size_t count = FrontEnd::StatisticsKeys::Keys.size();
    // With batches of 25 and 60 keys, the requests cover 0 to 24, 25 to 49 and 50 to 59.
    for (std::size_t first = 0; first < count; first += StatisticsSync::MaxBatchSize)
    {
        const std::size_t last = std::min(count, first + StatisticsSync::MaxBatchSize);
        const std::vector<std::string> names(
            FrontEnd::StatisticsKeys::Keys.begin() + static_cast<std::ptrdiff_t>(first),
            FrontEnd::StatisticsKeys::Keys.begin() + static_cast<std::ptrdiff_t>(last));
        const Answer<std::map<std::string, std::int32_t>> values = co_await _playerData.GetStats(names);
        if (run != _run)
            co_return;
        // One failed batch gives up the whole read. Keys missing from a partial result would pass
        // for keys that the account lacks, and would be written back as such.
        if (!values)
        {
            TotalsRead(run);
            co_return Failed(values.Failure(), "GetStats");
        }
        read.insert(values->begin(), values->end());
    }
    // The challenges are measured on the server against what it holds: the totals go first.
    Upload(_sync.GeneralDownloaded(read),
           [this, run] { _tasks.Run([this, run] { return DownloadRecords(run); }).Forget(); });
    // Comes after `Upload`, which has already counted its write. The other way round, `Sending`
    // could be false for a moment and release those waiting in `Sent` too early.
    TotalsRead(run);
}

Task<> StatisticsSyncService::DownloadRecords(int run)
{
    std::optional<CharacterStatsCollection> characters;
    if (Answer<CharacterStatsCollection> stored = co_await _playerData.GetCharacterStats())
        characters = std::move(*stored);
    else if (!NothingStored(stored.Failure()))
        co_return LiveOpsDebug::LogError(stored.Failure(), "GetCharacterStats");
    if (run != _run)
        co_return;
    if (auto write = _sync.CharactersDownloaded(std::move(characters), CharacterNames()))
        _tasks
            .Run([&] {
                return LiveOpsDebug::LogWhenDone(_playerData.SetCharacterStats(*write),
                                                 "Saved character specific stats to server", "SetCharacterStats");
            })
            .Forget();

    std::optional<TimedStats> timed;
    if (Answer<TimedStats> stored = co_await _playerData.GetTimedStats())
        timed = std::move(*stored);
    else if (!NothingStored(stored.Failure()))
        co_return Failed(stored.Failure(), "GetTimedStats");
    if (run != _run)
        co_return;
    if (const std::optional<TimedStats> write = _sync.TimedDownloaded(std::move(timed), _periods))
    {
        // Awaited, unlike the write of the characters above, so the statistics count as loaded
        // only once the server has taken the periods.
        const Answer<> updated = co_await _playerData.UpdateTimedStats(*write);
        if (!updated)
            co_return Failed(updated.Failure(), "UpdateTimedStats");
        LiveOpsDebug::Log("Updated time stats on server side");
    }
    if (run != _run || std::exchange(_loaded, true))
        co_return;
    OnStatsLoaded.Raise();
}

void StatisticsSyncService::Upload(StatisticsUpload upload, std::function<void()> afterGeneral)
{
    if (!upload.General.empty())
    {
        auto write = [this, batches = StatisticsSync::Batches(upload.General), unsent = std::move(upload.Unsent),
                      afterGeneral = std::move(afterGeneral)] {
            _tasks.Run([&] { return WriteGeneral(batches, unsent, afterGeneral); }).Forget();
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
        _tasks
            .Run([&] {
                return LiveOpsDebug::LogWhenDone(_playerData.SetCharacterStats(*upload.Characters), "Updated stats",
                                                 "SetCharacterStats");
            })
            .Forget();
    if (upload.Timed)
        _tasks
            .Run([&] {
                return LiveOpsDebug::LogWhenDone(_playerData.UpdateTimedStats(*upload.Timed), "Saved timed stats",
                                                 "UpdateTimedStats");
            })
            .Forget();
}

// The arguments are taken by value because the stored write that passes them can be destroyed
// while a batch is still waiting for its answer.
Task<> StatisticsSyncService::WriteGeneral(std::vector<std::vector<FrontEnd::StatPair>> batches,
                                           FrontEnd::Statistics unsent, std::function<void()> done)
{
    // The batches go one after another; a failed one keeps its games unsent for the next upload.
    for (const std::vector<FrontEnd::StatPair>& batch : batches)
    {
        const Answer<> written = co_await _playerData.UpdateStats(ToUpdates(batch));
        if (!written)
        {
            LiveOpsDebug::LogError(written.Failure(), "UpdateStats");
            GeneralWriteEnded();
            if (done)
                done();
            co_return;
        }
    }
    // Must come before `GeneralWriteEnded`, which may let a waiting download read the totals.
    // Games still listed as unsent by then would be added again to totals that already hold them.
    _sync.GeneralWritten(unsent);
    LiveOpsDebug::Log("Saved new stats on game end");
    GeneralWriteEnded();
    if (done)
        done();
}

void StatisticsSyncService::GeneralWriteEnded()
{
    // The count includes queued writes. After three uploads in a row it is 3 with two queued; the
    // first to end makes it 2 and starts the second, and the waiting download goes on only at 0.
    --_generalWrites;
    if (!_queuedWrites.empty())
    {
        const std::function<void()> next = std::move(_queuedWrites.front());
        _queuedWrites.erase(_queuedWrites.begin());
        return next();
    }
    if (_generalWrites == 0 && _readWhenWritten)
        std::exchange(_readWhenWritten, std::nullopt)->Complete();
    SendingMayHaveEnded();
}

void StatisticsSyncService::TotalsRead(int run)
{
    // A later sign-in's download reads them now.
    if (run != _run)
        return;
    _readingTotals = false;
    SendingMayHaveEnded();
}

bool StatisticsSyncService::Sending() const
{
    return _generalWrites > 0 || (_readingTotals && _sync.HasUnsent());
}

void StatisticsSyncService::SendingMayHaveEnded()
{
    // The member is emptied before the waiters are woken, so one that has to wait again gets a new
    // source and not the completed one.
    if (!Sending() && _sendingChanged)
        std::exchange(_sendingChanged, std::nullopt)->Complete();
}

Task<> StatisticsSyncService::Sent()
{
    // Another write may begin before a waiter told of the last one's end goes on.
    while (Sending())
    {
        if (!_sendingChanged)
            _sendingChanged.emplace();
        co_await _sendingChanged->Wait();
    }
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
    // Subscribed before the check below, which covers a sign-in that was complete before this
    // component started.
    _login = _signIn->OnLogin.Subscribe([this](const LoggedInUser&) { _sync->Download(); });
    if (_signIn->IsLoggedIn())
        _sync->Download();
}
}
