#include "playtest/online_game.h"

#include "fault_proxy.h"
#include "playtest/online_plan.h"
#include "playtest/tester.h"
#include "runtime/enum.h"
#include "runtime/files.h"
#include "sim/online/own_server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <fstream>
#include <iostream>
#include <sstream>

namespace Crovask::Playtest
{
namespace
{
using Tools::Proxy::FaultPlan;
using Tools::Proxy::FaultProxy;

// On the wall clock. A short game needs far less; a machine that takes longer is stuck.
constexpr int LongestGame = 40 * 60'000;
constexpr int LongestShortGame = 8 * 60'000;
/// Once the game is under way, the lines through the proxy are cut once after this long, and troubled at random.
constexpr qint64 FirstCut = 3'000;
/// A machine that still tries to come back when the server is started again without its room is told within this
/// long: its next rejoin fails for good, on a busy machine too.
constexpr qint64 ToldAfterRestart = 30'000;

/// What the faults of the command line do to one game, from its seed: on the wall clock from the game's start, when
/// the server stops, how, and whether it comes back, and which machine is killed, when, and whether it comes back.
struct Mishaps
{
    static Mishaps For(const Options& options, int seed)
    {
        Core::AI::SeededChance chance(static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ULL + 7);
        Mishaps mishaps;
        if (options.StopServer)
        {
            mishaps.StopAt = 1'000 * chance.Range(20, 90);
            // A server that dies says nothing, so the machines go on trying to come back while it is away, and one
            // started again meets them without their room. One stopped tells them at once; it comes back while they
            // still read that. The machines count their time to come back by their own frames, which a playtest steps
            // faster than the wall clock, so the server comes back soon after a crash.
            mishaps.Crash = chance.Range(0, 2) == 0;
            if (chance.Range(0, 2) == 0)
                mishaps.RestartAt =
                    *mishaps.StopAt + 1'000 * (mishaps.Crash ? chance.Range(3, 20) : chance.Range(1, 4));
        }
        if (options.KillClient)
        {
            mishaps.Killed = 1 + chance.Range(0, options.Online - 1);
            mishaps.KillAt = 1'000 * chance.Range(20, 90);
            // Well within the time that the room holds his seat, with the start of a program on a busy machine.
            if (chance.Range(0, 2) == 0)
                mishaps.ReviveAt = mishaps.KillAt + 1'000 * chance.Range(5, 60);
        }
        return mishaps;
    }

    std::optional<qint64> StopAt;
    /// Killed, rather than stopped with SIGTERM.
    bool Crash = false;
    std::optional<qint64> RestartAt;
    int Killed = -1;
    qint64 KillAt = 0;
    std::optional<qint64> ReviveAt;
};

/// What one machine saw, as it left it in the meeting folder.
struct Sighting
{
    bool Reported = false;
    bool Finished = false;
    std::map<Fault, int> Faults;
    int Drops = 0;
    int Told = 0;
    Ending End = Ending::None;
    bool BackInSeats = false;
    /// When it was told that the room was gone for good, in milliseconds since the epoch; 0 if it never was.
    qint64 ToldAt = 0;
    /// What the game had to go on when its line went down for the last time, if it was down at the end.
    std::optional<Sim::LastLineDown> LastLineDown;
    std::optional<Core::PersistentGameState> Record;
    /// When and why it left the game screen, in milliseconds since the epoch and as the machine saw it.
    qint64 LeftAt = 0;
    std::string WayOut;
};

std::filesystem::path ReportFile(const std::filesystem::path& meeting, int member)
{
    return meeting / fmt::format("machine-{}.report", member);
}

std::filesystem::path SaveFile(const std::filesystem::path& meeting, int member)
{
    return meeting / fmt::format("machine-{}.save", member);
}

Sighting ReadSighting(const std::filesystem::path& meeting, int member)
{
    Sighting seen;
    std::ifstream report(ReportFile(meeting, member));
    int finished = 0;
    if (!(report >> finished))
        return seen;
    seen.Reported = true;
    seen.Finished = finished != 0;
    for (const Fault fault : {Fault::Stuck, Fault::Leak, Fault::Error, Fault::ReplayMismatch})
        report >> seen.Faults[fault];
    std::string ending;
    int backInSeats = 0;
    Sim::LastLineDown lineDown{-1, 0};
    report >> seen.Drops >> seen.Told >> ending >> backInSeats >> lineDown.Logged >> lineDown.Waiting >> seen.ToldAt >>
        seen.LeftAt;
    std::getline(report >> std::ws, seen.WayOut);
    seen.End = ReadEnding(ending);
    seen.BackInSeats = backInSeats != 0;
    if (lineDown.Logged >= 0)
        seen.LastLineDown = lineDown;
    std::ifstream save(SaveFile(meeting, member));
    const std::string text{std::istreambuf_iterator<char>(save), {}};
    if (!text.empty())
        seen.Record = Core::PersistentGameState::FromJson(text);
    return seen;
}

void PrintLog(const QString& file, int member)
{
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly))
        return;
    while (!log.atEnd())
        std::cout << fmt::format("  machine {}: {}", member + 1, log.readLine().toStdString());
}

/// Whether the machines that are still there ended the game alike, as the faults allow: each finished it, or each
/// was told that it was over and went back to the title screen. Says what is amiss.
std::vector<std::string> CheckEndings(const std::vector<Sighting>& sightings, const Mishaps& mishaps, bool revived,
                                      bool serverStopped)
{
    std::vector<std::string> amiss;
    std::vector<std::string> endings;
    std::optional<Ending> first;
    bool alike = true;
    for (size_t member = 0; member < sightings.size(); ++member)
    {
        const Sighting& seen = sightings[member];
        if (!seen.Reported)
            continue;
        endings.push_back(fmt::format("machine {} {}", member + 1, NameOf(seen.End)));
        alike = alike && (!first || *first == seen.End);
        first = first.value_or(seen.End);
        if (seen.End == Ending::None)
            amiss.push_back(fmt::format("machine {} neither finished the game nor was told that it was over and taken "
                                        "back to the title screen",
                                        member + 1));
    }
    if (!alike)
        amiss.push_back(fmt::format("the machines ended the game differently: {}", fmt::join(endings, ", ")));
    // With the server stopped, the room may be gone by the time it comes back: it ends as the others do, which is
    // checked above.
    if (revived && !serverStopped && mishaps.Killed >= 0 && static_cast<size_t>(mishaps.Killed) < sightings.size())
    {
        const Sighting& back = sightings[static_cast<size_t>(mishaps.Killed)];
        if (back.Reported && !back.BackInSeats)
            amiss.push_back(fmt::format("machine {}, started again on its data folder, was not back in its own seats",
                                        mishaps.Killed + 1));
    }
    return amiss;
}

/// The machines that were still in the game when the server came back, by their indices: those not yet told then.
std::vector<int> InTheGameAt(const std::vector<Sighting>& sightings, qint64 restartedAt)
{
    std::vector<int> members;
    for (size_t member = 0; member < sightings.size(); ++member)
    {
        const Sighting& seen = sightings[member];
        if (seen.Reported && seen.End != Ending::Finished && (seen.ToldAt == 0 || seen.ToldAt > restartedAt))
            members.push_back(static_cast<int>(member));
    }
    return members;
}

/// A server started again has none of the rooms of the last: each machine that still tried to come back must be told
/// so at once, as its rejoin fails for good, rather than try on until its time runs out.
std::vector<std::string> ToldLate(const std::vector<Sighting>& sightings, const std::vector<int>& inTheGame,
                                  qint64 restartedAt)
{
    std::vector<std::string> late;
    for (const int member : inTheGame)
    {
        const qint64 toldAt = sightings.at(static_cast<size_t>(member)).ToldAt;
        if (toldAt == 0)
            late.push_back(
                fmt::format("machine {} was never told, though the server came back without its room", member + 1));
        else if (toldAt - restartedAt > ToldAfterRestart)
            late.push_back(fmt::format("machine {} was told {} s after the server came back without its room",
                                       member + 1, (toldAt - restartedAt) / 1000));
    }
    return late;
}

/// The machines that went on after their line went down for good: they applied what the relay never echoed. A log
/// longer than the others' is no sign of it by itself, since the relay's last messages may reach some members only.
std::vector<std::string> PlayedOnAlone(const std::vector<Sighting>& sightings)
{
    std::vector<std::string> alone;
    for (size_t member = 0; member < sightings.size(); ++member)
    {
        const Sighting& seen = sightings[member];
        if (!seen.Reported || !seen.Record || !seen.LastLineDown)
            continue;
        if (const auto went = Sim::PlayedOnAlone(*seen.Record, *seen.LastLineDown))
            alone.push_back(fmt::format("machine {} played on alone: {}", member + 1, *went));
    }
    return alone;
}

void PlayOnlineGame(const Options& options, int seed, const std::string& server, Sim::Online::OwnServer* own,
                    Tally& tally)
{
    std::cout << "Playing " << options.ToRepeat(seed) << std::endl;
    QTemporaryDir meeting;
    const std::filesystem::path meetingFolder = meeting.path().toStdString();
    const RoomPlan plan = RoomPlan::For(seed, options.Online);
    // Rooms of another run on the same server are not met.
    const std::string room = RoomName(seed, options.Online);

    // The troubled machines differ from seed to seed; never the first, who leads and must start the game.
    const QUrl address(QString::fromStdString(server));
    std::vector<std::unique_ptr<FaultProxy>> proxies;
    std::vector<std::string> relays(static_cast<size_t>(options.Online), server);
    for (int faulty = 0; faulty < options.Faults; ++faulty)
    {
        const int member = 1 + (seed + faulty) % (options.Online - 1);
        auto& proxy = *proxies.emplace_back(std::make_unique<FaultProxy>(
            address.host().toStdString(), static_cast<std::uint16_t>(address.port()), FaultPlan{}));
        proxy.Start();
        relays.at(static_cast<size_t>(member)) = fmt::format("ws://127.0.0.1:{}", proxy.Port());
        std::cout << fmt::format("Machine {} goes through the fault proxy\n", member + 1);
    }

    // A machine started again keeps the pictures of its second life apart, where those of screens that it showed in
    // its first would otherwise stand for them.
    const auto commandFor = [&](int member, bool revived) {
        // In the meeting folder, so that a machine killed in the game can be started again on it.
        const QString data = meeting.filePath(QString("machine-%1-data").arg(member));
        QDir().mkpath(data);
        QStringList words{"--member",  QString::number(member),
                          "--meeting", meeting.path(),
                          "--relay",   QString::fromStdString(relays.at(static_cast<size_t>(member))),
                          "--room",    QString::fromStdString(room),
                          "--data",    data,
                          "--online",  QString::number(options.Online),
                          "--faults",  QString::number(options.Faults),
                          "--seed",    QString::number(seed),
                          "--input",   NameOf(options.Input),
                          "--size",    QString("%1x%2").arg(options.Size.width()).arg(options.Size.height())};
        if (options.Days)
            words << "--days" << QString::number(*options.Days);
        if (options.Shots)
            words << "--shots"
                  << QString::fromStdString(
                         (*options.Shots / fmt::format("machine-{}{}", member + 1, revived ? "-again" : "")).string());
        if (options.Verbose)
            words << "--verbose";
        if (options.StopServer)
            words << "--stop-server";
        if (options.KillClient)
            words << "--kill-client";
        if (revived)
            words << "--revived";
        return words;
    };
    std::vector<std::unique_ptr<QProcess>> machines;
    const auto start = [&](int member, QStringList words) {
        auto& machine =
            *(machines.size() > static_cast<size_t>(member) ? machines[static_cast<size_t>(member)]
                                                            : machines.emplace_back(std::make_unique<QProcess>()));
        machine.setProcessChannelMode(QProcess::MergedChannels);
        machine.setStandardOutputFile(meeting.filePath(QString("machine-%1.log").arg(member)), QIODevice::Append);
        Sim::Online::DiesWithUs(machine);
        machine.start(QCoreApplication::applicationFilePath(), words);
    };
    for (int member = 0; member < options.Online; ++member)
        start(member, commandFor(member, false));

    const Mishaps mishaps = Mishaps::For(options, seed);
    bool stopped = false;
    qint64 stoppedAt = 0;
    bool restarted = false;
    qint64 restartedAt = 0;
    bool killedOne = false;
    bool revived = false;
    const auto isPlaying = [&](int member) {
        return machines.at(static_cast<size_t>(member))->state() != QProcess::NotRunning;
    };
    // The game is still on everywhere: every machine plays but the one that the playtest killed, until it is started
    // again. Either fault may come first, and the other still comes to a game that is on, as in the soak.
    const auto firstGone = [&]() -> std::optional<int> {
        for (int member = 0; member < options.Online; ++member)
            if (!isPlaying(member) && !(killedOne && member == mishaps.Killed && !revived))
                return member;
        return std::nullopt;
    };
    // The first machine that was gone while another still played, and when, on the clock of the game under way; -1
    // before it was under way. The faults wait for a game that is on everywhere.
    std::optional<int> wentFirst;
    qint64 wentFirstAt = -1;

    // Waits for every machine, within bounds, and troubles the lines once the game is under way.
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer underWay;
    const int longest = options.Days ? LongestShortGame : LongestGame;
    bool cut = false;
    // A machine that the playtest had to kill was stuck, whatever its exit looks like.
    bool killed = false;
    while (std::ranges::any_of(machines, [](const auto& machine) { return machine->state() != QProcess::NotRunning; }))
    {
        machines.front()->waitForFinished(100);
        for (auto& machine : machines)
            machine->waitForFinished(0);
        if (!underWay.isValid() && std::filesystem::exists(meetingFolder / "started-0"))
        {
            underWay.start();
            for (size_t index = 0; index < proxies.size(); ++index)
                proxies[index]->SetPlan({.Seed = static_cast<std::uint64_t>(seed) * 31 + index,
                                         .MaxDelay = std::chrono::milliseconds(30),
                                         .StallChance = 0.001,
                                         .CutChance = 0.002,
                                         .SparedPieces = 8});
        }
        if (underWay.isValid() && underWay.elapsed() > FirstCut && !std::exchange(cut, true))
            for (auto& proxy : proxies)
                proxy->CutAll();
        // The faults come only to a game that is still on everywhere.
        const std::optional<int> gone = firstGone();
        const bool stillOn = !gone;
        if (gone && !wentFirst)
        {
            wentFirst = gone;
            wentFirstAt = underWay.isValid() ? underWay.elapsed() : -1;
        }
        if (own && mishaps.StopAt && underWay.isValid() && underWay.elapsed() > *mishaps.StopAt && stillOn &&
            !std::exchange(stopped, true))
        {
            std::cout << fmt::format("The server is {} {} s into the game\n", mishaps.Crash ? "killed" : "stopped",
                                     underWay.elapsed() / 1000);
            stoppedAt = QDateTime::currentMSecsSinceEpoch();
            own->Stop(mishaps.Crash);
        }
        if (own && stopped && mishaps.RestartAt && underWay.elapsed() > *mishaps.RestartAt &&
            !std::exchange(restarted, true))
        {
            const bool up = own->Restart();
            if (up)
                restartedAt = QDateTime::currentMSecsSinceEpoch();
            std::cout << fmt::format("The server is started again {} s into the game{}\n", underWay.elapsed() / 1000,
                                     up ? "" : ", but it did not start");
        }
        if (mishaps.Killed >= 0 && underWay.isValid() && underWay.elapsed() > mishaps.KillAt && stillOn &&
            !std::exchange(killedOne, true))
        {
            std::cout << fmt::format("Machine {} is killed {} s into the game\n", mishaps.Killed + 1,
                                     underWay.elapsed() / 1000);
            machines.at(static_cast<size_t>(mishaps.Killed))->kill();
            machines.at(static_cast<size_t>(mishaps.Killed))->waitForFinished(10'000);
        }
        if (killedOne && mishaps.ReviveAt && underWay.elapsed() > *mishaps.ReviveAt && !isPlaying(mishaps.Killed) &&
            std::ranges::any_of(machines,
                                [](const auto& machine) { return machine->state() != QProcess::NotRunning; }) &&
            !std::exchange(revived, true))
        {
            std::cout << fmt::format("Machine {} is started again on its data folder {} s into the game{}\n",
                                     mishaps.Killed + 1, underWay.elapsed() / 1000,
                                     stopped && !restarted ? ", while the server is down" : "");
            start(mishaps.Killed, commandFor(mishaps.Killed, true));
        }
        if (waited.elapsed() > longest)
        {
            std::cout << fmt::format("Stuck: the machines are still playing after {} minutes\n", longest / 60'000);
            killed = true;
            for (auto& machine : machines)
                machine->kill();
            for (auto& machine : machines)
                machine->waitForFinished(10'000);
        }
    }
    // A fault that the seed gave this game and that never came is said too, with what it waited for.
    const qint64 overAt = underWay.isValid() ? underWay.elapsed() : 0;
    const auto heldBack = [&](std::string_view fault, qint64 due) {
        if (!underWay.isValid())
            return std::string("the game never got under way");
        if (overAt <= due || !wentFirst)
            return fmt::format("the game was over before {} s", due / 1000);
        return fmt::format("machine {}{} had left {}, and the {} at {} s waits for a game that is on everywhere",
                           *wentFirst + 1, revived && *wentFirst == mishaps.Killed ? ", started again," : "",
                           wentFirstAt < 0 ? std::string("before the game got under way")
                                           : fmt::format("{} s into the game", wentFirstAt / 1000),
                           fault, due / 1000);
    };
    if (own && mishaps.StopAt && !stopped)
        std::cout << fmt::format("The server was not stopped: {}\n", heldBack("stop", *mishaps.StopAt));
    if (mishaps.Killed >= 0 && !killedOne)
        std::cout << fmt::format("Machine {} was not killed: {}\n", mishaps.Killed + 1,
                                 heldBack("kill", mishaps.KillAt));
    else if (killedOne && mishaps.ReviveAt && !revived)
        std::cout << fmt::format("Machine {} was not started again: the game was over everywhere before {} s\n",
                                 mishaps.Killed + 1, *mishaps.ReviveAt / 1000);
    else if (killedOne && !mishaps.ReviveAt)
        std::cout << fmt::format("Machine {} is not started again in this game\n", mishaps.Killed + 1);
    // The next game needs the server.
    if (own && stopped && !own->Restart())
        std::cout << "The server could not be started again\n";
    for (size_t index = 0; index < proxies.size(); ++index)
    {
        const auto counts = proxies[index]->Counts();
        std::cout << fmt::format("The fault proxy took {} connections, stalled {} and cut {}\n", counts.Connections,
                                 counts.Stalled, counts.Cut);
        proxies[index]->Stop();
    }

    // Every machine must have seen the same game, entry by entry and hash by hash.
    std::map<Fault, bool> faults;
    bool finished = true;
    std::optional<Sighting> longestLog;
    std::vector<Sighting> sightings;
    for (int member = 0; member < options.Online; ++member)
    {
        Sighting& seen = sightings.emplace_back(ReadSighting(meetingFolder, member));
        // The machine that the playtest killed and left dead has nothing to say.
        const bool isGone = killedOne && member == mishaps.Killed && !revived;
        const bool crashed =
            !killed && !isGone && machines.at(static_cast<size_t>(member))->exitStatus() == QProcess::CrashExit;
        if (isGone)
            continue;
        if (!seen.Reported)
        {
            std::cout << fmt::format("{}: machine {} left no report{}\n", EnumName(Fault::Stuck), member + 1,
                                     crashed ? ": it crashed" : "");
            faults[crashed ? Fault::Error : Fault::Stuck] = true;
        }
        for (const auto& [fault, count] : seen.Faults)
            faults[fault] = faults[fault] || count > 0;
        finished = finished && seen.Finished && seen.End == Ending::Finished;
        if (seen.ToldAt != 0 && stoppedAt != 0)
            std::cout << fmt::format(
                "Machine {} was told that the game was over {} s after the server went{}\n", member + 1,
                (seen.ToldAt - stoppedAt) / 1000,
                restartedAt == 0 || seen.ToldAt < restartedAt
                    ? std::string()
                    : fmt::format(", {} s after it came back", (seen.ToldAt - restartedAt) / 1000));
        if (seen.LeftAt != 0 && seen.End != Ending::Finished)
            std::cout << fmt::format("Machine {} left the game {}{}\n", member + 1, seen.WayOut,
                                     stoppedAt == 0 ? std::string()
                                                    : fmt::format(", {:.1f} s after the server went",
                                                                  static_cast<double>(seen.LeftAt - stoppedAt) / 1000));
        if (seen.Drops > 0)
            std::cout << fmt::format(
                "Machine {}'s line went down {} times in the game, and its bar told of it {} times\n", member + 1,
                seen.Drops, seen.Told);
        const bool faulty = !seen.Reported || std::ranges::any_of(seen.Faults, [](const auto& f) { return f.second; });
        if (faulty || options.Verbose || options.Shots)
            PrintLog(meeting.filePath(QString("machine-%1.log").arg(member)), member);
    }
    // Each log is held against that of the first machine that left one, whichever that is.
    const auto firstSaved =
        std::ranges::find_if(sightings, [](const Sighting& seen) { return seen.Record.has_value(); });
    const int firstMember = static_cast<int>(firstSaved - sightings.begin());
    for (int member = firstMember; member < options.Online; ++member)
    {
        const Sighting& seen = sightings.at(static_cast<size_t>(member));
        if (!seen.Record)
            continue;
        const Sighting& first = *firstSaved;
        if (member > firstMember)
        {
            if (const auto parting = Sim::Parting(*first.Record, *seen.Record))
            {
                std::cout << fmt::format("{}: machines {} and {} part at {}\n", EnumName(Fault::ReplayMismatch),
                                         firstMember + 1, member + 1, *parting);
                faults[Fault::ReplayMismatch] = true;
            }
            else if (finished && first.Record->ActionLog.Size() != seen.Record->ActionLog.Size())
            {
                std::cout << fmt::format("{}: machine {} ended after {} actions and machine {} after {}\n",
                                         EnumName(Fault::ReplayMismatch), firstMember + 1,
                                         first.Record->ActionLog.Size(), member + 1, seen.Record->ActionLog.Size());
                faults[Fault::ReplayMismatch] = true;
            }
        }
        if (!longestLog || seen.Record->ActionLog.Size() > longestLog->Record->ActionLog.Size())
            longestLog = seen;
    }
    if (longestLog)
        std::cout << fmt::format("{} after {} actions on every machine\n", finished ? "Finished" : "Left",
                                 longestLog->Record->ActionLog.Size());
    bool uneven = false;
    // The server was started again while the game was still on for some machine.
    bool cameBack = false;
    if (options.StopServer || options.KillClient)
    {
        std::vector<std::string> amiss = CheckEndings(sightings, mishaps, revived, stopped);
        if (stopped)
            std::ranges::move(PlayedOnAlone(sightings), std::back_inserter(amiss));
        if (restartedAt != 0)
        {
            const std::vector<int> inTheGame = InTheGameAt(sightings, restartedAt);
            cameBack = !inTheGame.empty();
            if (cameBack)
                std::cout << fmt::format("The server came back while {} {} still in the game\n", inTheGame.size(),
                                         inTheGame.size() == 1 ? "machine was" : "machines were");
            std::ranges::move(ToldLate(sightings, inTheGame, restartedAt), std::back_inserter(amiss));
        }
        for (const std::string& what : amiss)
            std::cout << fmt::format("uneven_endings: {}\n", what);
        uneven = !amiss.empty();
    }
    const bool toldAll =
        std::ranges::all_of(sightings,
                            [](const Sighting& seen) { return !seen.Reported || seen.End == Ending::ToldAtTitle; }) &&
        std::ranges::any_of(sightings, [](const Sighting& seen) { return seen.Reported; });
    const bool anyFault = uneven || std::ranges::any_of(faults, [](const auto& fault) { return fault.second; });
    if (anyFault)
    {
        meeting.setAutoRemove(false);
        std::cout << "The machines' logs and saves stay in " << meeting.path().toStdString() << "\n";
    }

    ++tally.Games;
    tally.Finished += finished;
    tally.ToldAtTitle += toldAll && !finished;
    tally.ServerStops += stopped;
    tally.ServerRestarts += cameBack;
    tally.MachinesKilled += killedOne;
    tally.MachinesRevived += revived;
    tally.UnevenEndings += uneven;
    tally.Stuck += faults[Fault::Stuck];
    tally.Leaks += faults[Fault::Leak];
    tally.Errors += faults[Fault::Error];
    tally.ReplayMismatches += faults[Fault::ReplayMismatch];
}
}

void PlayOnlineGames(const Options& options, const GameContent&, Tally& tally)
{
    QTemporaryDir folder;
    std::optional<Sim::Online::OwnServer> own;
    std::string server = options.Server.value_or("");
    if (server.empty())
    {
        own.emplace(folder.filePath("server"));
        server = own->Address();
        Require<std::runtime_error>(!server.empty(), "crovask-server did not start");
    }
    for (int game = 0; game < options.Games; ++game)
        PlayOnlineGame(options, options.Seed + game, server, own ? &*own : nullptr, tally);
}

void PlayAsMember(const Options& options, const GameContent& content)
{
    const Member& member = *options.AsMember;
    // Each machine's own, apart from the others' for every seed that the command line takes: eight times the largest
    // is more than an int holds.
    const std::int64_t seed = std::int64_t{options.Seed} * 8 + member.Index;
    std::cout << "Machine " << member.Index + 1 << " of the game " << options.ToRepeat(options.Seed) << std::endl;
    Journal journal(options, seed);
    Tester tester(options, seed, journal);
    const std::optional<Sim::Outcome> played = tester.PlayOnline(member, RoomPlan::For(options.Seed, options.Online));
    if (played)
    {
        ReportOutcome(content, *played, journal);
        // Written whole or not at all: the playtest that started this machine reads it.
        WriteFileSafely(SaveFile(member.Meeting, member.Index), played->Record.ToJson());
    }
    journal.Print(nullptr, played ? &played->Record : nullptr);
    std::ostringstream report;
    report << (played && played->IsFinished()) << " " << journal.Count(Fault::Stuck) << " "
           << journal.Count(Fault::Leak) << " " << journal.Count(Fault::Error) << " "
           << journal.Count(Fault::ReplayMismatch) << " " << tester.Drops() << " " << tester.Told() << " "
           << NameOf(tester.HowItEnded()) << " " << tester.BackInSeats() << " "
           << (tester.LastLineDown() ? tester.LastLineDown()->Logged : -1) << " "
           << (tester.LastLineDown() ? tester.LastLineDown()->Waiting : 0) << " " << tester.ToldOfTheEndAt() << " "
           << tester.LeftAt() << " " << tester.WayOut() << "\n";
    WriteFileSafely(ReportFile(member.Meeting, member.Index), report.str());
}
}
