#pragma once

#include "engine/objects/component.h"
#include "engine/objects/property.h"
#include "engine/services.h"
#include "liveops/client/live_ops_sso.h"
#include "liveops/stats_sync/statistics_sync.h"
#include "runtime/completion_source.h"
#include "runtime/event.h"
#include "runtime/task_scope.h"

#include <functional>
#include <memory>
#include <vector>

namespace Crovask::LiveOps::Backend
{
class IPlayerDataService;
class IGameOpsService;
struct FailureCallback;
}

namespace Crovask::LiveOps
{
/// Reads the signed-in account's statistics into the game's, and writes them back at the end of every game. It lives
/// as long as the application, so an upload at a game's end uses what the menus read.
class StatisticsSyncService
{
public:
    /// `isConnected`: whether the device has a network at all; a game that ends without one is kept here, unsent, and
    /// goes with the next upload.
    StatisticsSyncService(
        FrontEnd::CvkStatisticsService& statistics, App::IStorage& storage,
        LiveOps::Backend::IPlayerDataService& playerData, LiveOps::Backend::IGameOpsService& gameOps,
        std::function<bool()> isConnected = [] { return true; });

    /// After every sign-in: the server's periods, then the totals, the characters and the periods of the account.
    void Download();

    const StatisticsSync& Sync() const { return _sync; }

    /// Ends once the account holds the totals that are on their way to it, or their write has failed; at once when
    /// none are. On their way are those being written, and the unsent games that a download under way adds to the
    /// totals it reads and writes back. The server may answer a read sent meanwhile ahead of the write, so whatever
    /// ranks the player among others waits for this first, or it would leave out his last games.
    Task<> Sent();

    /// The account's statistics are in place, for a new account too.
    Event<> OnStatsLoaded;
    Event<const LiveOps::Backend::FailureCallback&> OnStatsFailedToLoad;

private:
    Task<> DownloadAll(int run);
    Task<> DownloadRecords(int run);
    /// `afterGeneral` runs once the totals are written, or their write has failed.
    void Upload(StatisticsUpload upload, std::function<void()> afterGeneral);
    Task<> WriteGeneral(std::vector<std::vector<FrontEnd::StatPair>> batches, FrontEnd::Statistics unsent,
                        std::function<void()> done);
    void GeneralWriteEnded();
    /// The download of `run` has read the account's totals and begun writing them back, or failed to read them.
    void TotalsRead(int run);
    bool Sending() const;
    void SendingMayHaveEnded();
    void Failed(const LiveOps::Backend::FailureCallback& fail, std::string_view method);
    std::vector<std::string> CharacterNames() const;

    FrontEnd::CvkStatisticsService& _statistics;
    LiveOps::Backend::IPlayerDataService& _playerData;
    LiveOps::Backend::IGameOpsService& _gameOps;
    std::function<bool()> _isConnected;
    StatisticsSync _sync;
    PeriodStarts _periods;
    /// Answers of an earlier sign-in's download are dropped.
    int _run = 0;
    bool _loaded = false;
    /// Writes of totals under way. The server may answer a read sent after one of them with the value it held before;
    /// once the write is answered those games are no longer kept here, so they would be counted nowhere. A download
    /// reads the totals only when no write is under way.
    int _generalWrites = 0;
    /// Writes of totals waiting for the one under way, in the order they were made.
    std::vector<std::function<void()>> _queuedWrites;
    /// The download that waits for them to end.
    std::optional<CompletionSource<>> _readWhenWritten;
    /// The latest download is still to read the totals, to which it adds the unsent games before writing them back.
    bool _readingTotals = false;
    /// Those who wait for `Sent`, told whenever a write or a download's read of the totals ends.
    std::optional<CompletionSource<>> _sendingChanged;
    Subscription _savePoint;
    TaskScope _tasks;
};

/// Starts the download at every sign-in of the scene's sign-in component.
class LiveOpsStats : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::LiveOps::LiveOpsSSO*, signIn)

public:
    using Component::Component;

protected:
    void Start() override;

private:
    Engine::Injected<StatisticsSyncService> _sync;
    Subscription _login;
};
}
