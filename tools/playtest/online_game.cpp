#include "playtest/online_game.h"

#include "fault_proxy.h"
#include "playtest/online_plan.h"
#include "playtest/tester.h"
#include "runtime/enum.h"
#include "sim/online/own_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <fstream>
#include <iostream>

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

/// What one machine saw, as it left it in the meeting folder.
struct Sighting
{
    bool Reported = false;
    bool Finished = false;
    std::map<Fault, int> Faults;
    int Drops = 0;
    int Told = 0;
    std::optional<Core::PersistentGameState> Record;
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
    report >> seen.Drops >> seen.Told;
    std::ifstream save(SaveFile(meeting, member));
    const std::string text{std::istreambuf_iterator<char>(save), {}};
    if (!text.empty())
        seen.Record = Core::PersistentGameState::FromJson(text);
    return seen;
}

/// Where the two logs part, up to the shorter's end; nothing when one goes on from where the other stops.
std::optional<std::string> Parting(const Core::PersistentGameState& first, const Core::PersistentGameState& second)
{
    const auto& a = first.ActionLog.Actions();
    const auto& b = second.ActionLog.Actions();
    for (size_t index = 0; index < std::min(a.size(), b.size()); ++index)
    {
        if (a[index].ResultingHash != b[index].ResultingHash)
            return fmt::format("the hash after {}", Sim::NameEntry(first, static_cast<int>(index)));
        if (a[index].Action->ToString() != b[index].Action->ToString())
            return fmt::format("{} against {}", Sim::NameEntry(first, static_cast<int>(index)),
                               Sim::NameEntry(second, static_cast<int>(index)));
    }
    return std::nullopt;
}

void PrintLog(const QString& file, int member)
{
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly))
        return;
    while (!log.atEnd())
        std::cout << fmt::format("  machine {}: {}", member + 1, log.readLine().toStdString());
}

void PlayOnlineGame(const Options& options, int seed, const std::string& server, Tally& tally)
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

    std::vector<std::unique_ptr<QProcess>> machines;
    for (int member = 0; member < options.Online; ++member)
    {
        QStringList words{"--member",  QString::number(member),
                          "--meeting", meeting.path(),
                          "--relay",   QString::fromStdString(relays.at(static_cast<size_t>(member))),
                          "--room",    QString::fromStdString(room),
                          "--online",  QString::number(options.Online),
                          "--faults",  QString::number(options.Faults),
                          "--seed",    QString::number(seed),
                          "--input",   NameOf(options.Input),
                          "--size",    QString("%1x%2").arg(options.Size.width()).arg(options.Size.height())};
        if (options.Days)
            words << "--days" << QString::number(*options.Days);
        if (options.Shots)
            words << "--shots"
                  << QString::fromStdString((*options.Shots / fmt::format("machine-{}", member + 1)).string());
        if (options.Verbose)
            words << "--verbose";
        auto& machine = *machines.emplace_back(std::make_unique<QProcess>());
        machine.setProcessChannelMode(QProcess::MergedChannels);
        machine.setStandardOutputFile(meeting.filePath(QString("machine-%1.log").arg(member)));
        Sim::Online::DiesWithUs(machine);
        machine.start(QCoreApplication::applicationFilePath(), words);
    }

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
        const bool crashed = !killed && machines.at(static_cast<size_t>(member))->exitStatus() == QProcess::CrashExit;
        if (!seen.Reported)
        {
            std::cout << fmt::format("{}: machine {} left no report{}\n", EnumName(Fault::Stuck), member + 1,
                                     crashed ? ": it crashed" : "");
            faults[crashed ? Fault::Error : Fault::Stuck] = true;
        }
        for (const auto& [fault, count] : seen.Faults)
            faults[fault] = faults[fault] || count > 0;
        finished = finished && seen.Finished;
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
            if (const auto parting = Parting(*first.Record, *seen.Record))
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
    const bool anyFault = std::ranges::any_of(faults, [](const auto& fault) { return fault.second; });
    if (anyFault)
    {
        meeting.setAutoRemove(false);
        std::cout << "The machines' logs and saves stay in " << meeting.path().toStdString() << "\n";
    }

    ++tally.Games;
    tally.Finished += finished;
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
        PlayOnlineGame(options, options.Seed + game, server, tally);
}

void PlayAsMember(const Options& options, const GameContent& content)
{
    const Member& member = *options.AsMember;
    const int seed = options.Seed * 8 + member.Index;
    std::cout << "Machine " << member.Index + 1 << " of the game " << options.ToRepeat(options.Seed) << std::endl;
    Journal journal(options, seed);
    Tester tester(options, seed, journal);
    const std::optional<Sim::Outcome> played = tester.PlayOnline(member, RoomPlan::For(options.Seed, options.Online));
    if (played)
    {
        ReportOutcome(content, *played, journal);
        std::ofstream(SaveFile(member.Meeting, member.Index)) << played->Record.ToJson();
    }
    journal.Print(nullptr, played ? &played->Record : nullptr);
    std::ofstream(ReportFile(member.Meeting, member.Index))
        << (played && played->IsFinished()) << " " << journal.Count(Fault::Stuck) << " " << journal.Count(Fault::Leak)
        << " " << journal.Count(Fault::Error) << " " << journal.Count(Fault::ReplayMismatch) << " " << tester.Drops()
        << " " << tester.Told() << "\n";
}
}
