#include "sim/online/online_client.h"

#include "ai/chance.h"
#include "controller/game_controller.h"
#include "controller/game_controller_runner.h"
#include "controller/null_ui_delegate.h"
#include "online/core/connection_status_monitor.h"
#include "online/core/networking_settings.h"
#include "online/core/notification_bar_model.h"
#include "online/core/rejoin_record.h"
#include "online/core/relay_net_service.h"
#include "protocol/relay/relay_codes.h"
#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "state/game_state.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <csignal>
#include <fstream>
#include <utility>

namespace Crovask::Sim::Online
{
using namespace Crovask::Online;
using namespace Core;

namespace
{
constexpr Seconds FrameTime{60};
constexpr const char* DoneKey = "Done";
/// How long a finished machine waits for the others to finish before it leaves.
constexpr double WaitForOthers = 30;

double Now()
{
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

/// The machine's part: the room's set-up, then the game.
class Client final : IGameHost, ICvkRoomDelegate, IConnectionDelegate
{
public:
    Client(const GameSetupData& setup, const ClientOptions& options)
        : _setup(setup),
          _options(options),
          _chance(static_cast<std::uint64_t>(options.Seed) * 31 + static_cast<std::uint64_t>(options.Index)),
          _online([server = options.Server] { return server; }),
          _notices(_bar),
          _monitor(_online, _notices,
                   {.Text = [](const std::string& key) { return key; },
                    .RealTime = Now,
                    .Exit = [this] { OnConnectionGone(); }})
    {
        // Notices pace the attempts to reconnect; nobody reads them here.
        _bar.KeepAliveTime = 0.2;
        // Whoever leads the room sets the time-to-live of its game when he starts it.
        NetworkingSettings settings = NetworkingSettings::Inst();
        settings.NetPlayerTTL = options.MemberTimeToLive;
        NetworkingSettings::Set(settings);
        _hearing = _online.AddDelegate(*this);
        _online.SetCurrentSaveVersion(options.SaveVersion);
        if (!options.DataFolder.empty())
            _online.KeepRejoinRecord(options.DataFolder / RejoinRecordFileName);
        if (const std::optional<RejoinRecord> seat = _online.KeptSeat())
        {
            _report.Resumed = true;
            _joining = true;
            _online.ResumeSeat(*seat, _online.OnlineVersion());
            // A line that fails on the way back is won back as one lost in the game.
            _monitor.Enable();
        }
        else
        {
            _online.Connect(Name(), _online.OnlineVersion());
        }
    }

    ~Client() override
    {
        _runner.reset();
        _hearing.Reset();
    }

    ClientReport Run()
    {
        double lastProgress = Now();
        double lastFrame = lastProgress;
        int lastSize = 0;
        while (!_report.Problem.size() && !_leftRoom)
        {
            QCoreApplication::processEvents();
            _online.Tick();
            // Nobody reads the notices here, but whoever would have clicked a notice away does.
            if (_bar.ShowsCloseButton())
                _bar.OnDismiss();
            // By the clock, not by the loop, which goes round in a fraction of a millisecond while nothing happens:
            // counted by the loop, a server that was down was asked some thirty times a second to take the seat back.
            const double now = Now();
            _notices.Update(now - std::exchange(lastFrame, now));
            _monitor.Update();
            WatchTheLine();
            if (_runner)
                _scheduler.Step(FrameTime);

            const int size = _runner ? _runner->PersistentState().ActionLog.Size() : 0;
            if (size != lastSize)
            {
                lastSize = size;
                lastProgress = Now();
                Faults(size);
            }
            else
            {
                QThread::usleep(500);
            }
            if (_runner && _runner->Failure())
                Fail("the game failed");
            if (_runner && !_runner->IsRunning() && !_finishedAt)
                Finish();
            if (_finishedAt && (EveryoneIsDone() || Now() - *_finishedAt > WaitForOthers))
            {
                _online.LeaveRoom();
                _leftRoom = true;
            }
            if (!_finishedAt && Now() - lastProgress > _options.StuckAfter)
                Fail(fmt::format("nothing happened for {} seconds after {} entries", _options.StuckAfter, size));
        }
        if (_runner && !_finishedAt)
            _report.Record = _runner->PersistentState();
        // What is left to send goes before the connection ends.
        for (int frame = 0; frame < 20; ++frame)
        {
            QCoreApplication::processEvents();
            _online.Tick();
            QThread::msleep(5);
        }
        _online.Disconnect();
        return std::move(_report);
    }

private:
    std::string Name() const { return fmt::format("machine {}", _options.Index); }

    void Fail(std::string problem)
    {
        if (_report.Problem.empty())
            _report.Problem = std::move(problem);
    }

    /// Notes what this machine had to go on once its line went down; whatever it logs beyond that came from nowhere.
    void WatchTheLine()
    {
        if (!_runner || _finishedAt)
            return;
        if (_online.Client().InRoom())
            _report.LoggedAtLastDrop = -1;
        else if (_report.LoggedAtLastDrop < 0)
        {
            _report.LoggedAtLastDrop = _runner->PersistentState().ActionLog.Size();
            _report.WaitingAtLastDrop = static_cast<int>(_online.GameRoom().Messages.size());
        }
    }

    void Faults(int size)
    {
        if (_options.KillAt && size >= *_options.KillAt)
            std::raise(SIGKILL);
        if (_options.MarkAt && size >= *_options.MarkAt && !std::exchange(_marked, true))
            std::ofstream(_options.MarkFile) << size << "\n";
        if (_options.DropAt && size >= *_options.DropAt && !_dropped)
        {
            _dropped = true;
            Log::Warning("Breaking the connection after {} entries", size);
            _online.Client().Abort();
        }
    }

    void Finish()
    {
        _finishedAt = Now();
        // Taken now: a member who leaves the room after the end still turns his seats into computer seats of the
        // finished game, and the others leave in whatever order they finish.
        _report.Record = _runner->PersistentState();
        _report.Finished = _runner->Controller().EndGameCriteriaMet();
        if (!_report.Finished)
            Fail("the game stopped without a winner");
        _online.Client().SetLocalProperty(DoneKey, 1);
    }

    bool EveryoneIsDone() const
    {
        const auto& players = _online.Client().Players();
        return !players.empty() &&
               std::ranges::all_of(players, [](const RelayPlayer& p) { return p.Property(DoneKey).value_or(0) != 0; });
    }

    // The net service's news.
    void OnStatusChanged(OnlineStatus status) override
    {
        if (status == OnlineStatus::Online && !_online.Client().InRoom() && !_joining)
        {
            _joining = true;
            _online.CreateOrJoinSoakRoom(_options.Room);
        }
    }

    void RoomJoinError(int error, const std::string& result) override
    {
        _lastRefusal = error;
        // A machine on its way back into its seat is told by the watch, as a machine in the game is.
        if (!_joinedOnce && !_report.Resumed)
            Fail(fmt::format("the room refused this machine: {} {}", error, result));
    }

    /// The connection monitor has given up on the seat. Before the game, the room takes this machine back as a new
    /// member; in the game, it is out.
    void OnConnectionGone()
    {
        if (_runner || (_report.Resumed && !_joinedOnce))
        {
            // Without a refusal, the monitor gave up when the member's time-to-live and its grace had passed.
            _report.Told = _lastRefusal.value_or(Protocol::Relay::RelayCodes::ReconnectTooLate);
            return Fail("the connection could not be restored");
        }
        if (_lastRefusal == Protocol::Relay::RelayCodes::GameClosed)
        {
            // A member who drops out of a room being set up with others leaves it at once; the game went on without
            // him, and a started room takes nobody new.
            _report.LeftOut = true;
            return Fail("the game began without this machine");
        }
        Log::Warning("Joining the room again as a new member");
        _joining = false;
        if (_online.Status() == OnlineStatus::Online)
            OnStatusChanged(OnlineStatus::Online);
        else
            _online.Connect(Name(), _online.OnlineVersion());
    }

    void RoomJoined(CvkRelayRoom& room) override
    {
        if (_joinedOnce || _report.Resumed)
            ++_report.Rejoins;
        _joinedOnce = true;
        _hearingRoom = room.AddDelegate(*this);
        // From the room's set-up on, a lost connection is won back.
        _monitor.Enable();
        // What the leader sent to set the game up may have been lost with his connection. Sent again, it changes
        // nothing for whoever heard it: every machine plays the first start in the room's order.
        if (!_runner)
            _setUp = false;
        SetUpIfLeading();
    }

    void OnMemberList(const std::vector<CvkNetRoomMember>&) override { SetUpIfLeading(); }
    void OnMemberJoined(const CvkNetRoomMember&) override { SetUpIfLeading(); }

    /// Once everyone is in, the leader gives each machine its seats, in turn, and starts.
    void SetUpIfLeading()
    {
        CvkRelayRoom* room = _online.Room();
        if (_setUp || _runner || !room || !room->IsLocalLeader() ||
            room->CurrentState().PlayerCount() < _options.Clients)
            return;
        _setUp = true;
        const auto& members = room->CurrentState().Members;
        room->SendGameConfigOptions(_options.Rules);
        for (int seat = 0; seat < SeatCount; ++seat)
        {
            const CvkNetRoomMember& host = members[static_cast<std::size_t>(seat) % members.size()];
            room->SendPlayerConfigOptions({.Type = PlayerType::AI, .PlayerName = host.Name, .OnlineID = host.Id}, seat);
        }
        room->StartGame();
    }

    void OnGameStarted(const GameStartEvent& start) override
    {
        // A rejoin hears the start again from the room's cache.
        if (_runner)
            return;
        CvkRelayRoom& room = *_online.Room();
        GameConfig config;
        config.GameType = GameConfig::eGameType::Network;
        config.Seed = start.seed;
        config.GameID = fmt::format("SOAK{}", _options.Room);
        config.AdvancedRules = room.LastGameOptions().value_or(AdvancedRules{});
        for (int seat = 0; seat < SeatCount; ++seat)
        {
            if (!room.SeatConfig(seat))
                return Fail(fmt::format("the game started before seat {} was set", seat));
            config.Players[seat] = *room.SeatConfig(seat);
        }
        _runner.emplace(_setup, NullUIDelegate::Instance(),
                        GameServices{.Chance = &_chance, .Host = this, .Room = &_online.GameRoom()});
        _runner->RunController(config);
    }

    void ReportFailure(const std::string& message) override { Fail(message); }
    void LeaveGame(GameEvents::ExitMode) override {}
    void ReloadGame(const std::filesystem::path&) override {}

    const GameSetupData& _setup;
    ClientOptions _options;
    Scheduler _scheduler;
    AI::SeededChance _chance;
    CvkRelayNetService _online;
    NotificationBarModel _bar;
    CvkNotificationDelegate _notices;
    CvkConnectionStatusMonitor _monitor;
    std::optional<GameControllerRunner> _runner;
    ClientReport _report;
    bool _joining = false;
    std::optional<int> _lastRefusal;
    bool _joinedOnce = false;
    bool _setUp = false;
    bool _dropped = false;
    bool _marked = false;
    bool _leftRoom = false;
    std::optional<double> _finishedAt;
    Subscription _hearing;
    Subscription _hearingRoom;
};
}

void ClientReport::Describe(Archive& archive)
{
    archive.Member("Finished", Finished);
    archive.Member("LeftOut", LeftOut);
    archive.Member("Problem", Problem);
    archive.Member("Rejoins", Rejoins);
    archive.Member("Resumed", Resumed);
    archive.Member("Told", Told);
    archive.Member("LoggedAtLastDrop", LoggedAtLastDrop);
    archive.Member("WaitingAtLastDrop", WaitingAtLastDrop);
    archive.Member("Record", Record);
}

ClientReport RunClient(const GameSetupData& setup, const ClientOptions& options)
{
    Client client(setup, options);
    return client.Run();
}
}
