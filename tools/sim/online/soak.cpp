/*
 * Plays whole games on several client processes against a relay, kills or cuts parts of the set-up
 * on the way, and then checks that the machines logged the same game. The same program takes both
 * roles: RunSoak directs, and RunClientCommand plays one machine and writes the report that Judge
 * reads later. RunSoak polls its games on one thread: StartGame launches a game and plans its
 * faults, Flight::IsOver carries that plan out, and Judge runs once the processes have ended.
 * Director and machines meet in command-line words, exit status and files in the plan's folder, so
 * both ends of those must change together.
 */
#include "sim/online/soak.h"

#include "content/game_content.h"
#include "fault_proxy.h"
#include "runtime/json_text.h"
#include "runtime/log.h"
#include "sim/arguments.h"
#include "sim/commands.h"
#include "sim/online/online_client.h"
#include "sim/online/own_server.h"
#include "sim/simulation.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <fmt/chrono.h>

#include <fstream>
#include <iostream>
#include <random>

namespace Crovask::Sim::Online
{
namespace
{
constexpr const char* Help = R"(crovask-sim soak --games G --clients K [--faults] [--server ws://HOST:PORT] [--first N]
                 [--fault-seed S] [--logs DIR] [--parallel P] [--stop-server] [--kill-client]
    Plays G computer games through the relay, each on K machines (processes of their own) that meet in a soak room
    and host the seats in turn, P games at a time (1). Without --server it starts a crovask-server of its own on a free port. With --faults
    the machines reach the relay through a proxy that drops, delays and cuts their connections; each game has a proxy
    of its own whose faults come from the fault seed and the game's number.
    The games are numbered from N (1); the number chooses the game's seed, its rules and its save versions, so that
    --first N --games 1 with the same fault seed plays game N again. --logs keeps the machines', the relay's and the
    proxy's logs, with the time of each line, in DIR; without it they are kept only when a game goes wrong.
    --stop-server gives each game a crovask-server of its own and ends it in the middle of the game, once the leader
    has logged a drawn number of entries: by SIGTERM in odd games, as a crash in even ones, and starts it again on the same port and data folder a second later in every
    third game. --kill-client kills one machine in the middle of every game, and in every other game starts it again
    a second later on its data folder, from which it must come back into its own seat.
    Ends with one line of JSON: games, finished, told (games in which the room was lost for good, and every machine
    said so and left the game), stuck, replay_mismatches, left_out (machines that the room lost while it was being
    set up, which the game rightly began without), servers_stopped, machines_killed, machines_resumed (killed,
    started again and back in their own seats), the proxy's connections, stalls and cuts, and the seconds it took.
    Exits 0 only if every game ended alike on every machine that was still there, finished or told, no machine that
    was told logged more than the room had sent it before its line went down for good, and every finished game
    replayed to the same hashes.
)";

/// The time of day to the millisecond, as the relay writes it in its own log.
std::string Stamp()
{
    // Floored first, because a time point finer than a second would already print its fraction
    // with %S; 42 ms past 12:00:01 comes out as 12:00:01.042.
    const auto now = std::chrono::system_clock::now();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(now);
    return fmt::format("{:%H:%M:%S}.{:03}", seconds,
                       std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count());
}

// A file that is absent and one that does not parse, such as one cut short when its writer died,
// both give nothing, and Judge treats both as a machine without a report.
std::optional<ClientReport> ReadReport(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    try
    {
        return ReadJson<ClientReport>(text);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
}

// Stricter than Parting: the logs must be equally long, and a hash that is 0 on one side only
// counts as a difference. Comparing the sizes first also keeps the index within the second log.
bool SameLogs(const Core::PersistentGameState& a, const Core::PersistentGameState& b)
{
    const auto& first = a.ActionLog.Actions();
    const auto& second = b.ActionLog.Actions();
    if (first.size() != second.size())
        return false;
    for (std::size_t index = 0; index < first.size(); ++index)
    {
        if (first[index].ResultingHash != second[index].ResultingHash ||
            first[index].Action->ToString() != second[index].Action->ToString())
            return false;
    }
    return true;
}

ExitCode RunClientCommand(Arguments& arguments, const Environment& environment)
{
    ClientOptions options;
    options.Server = arguments.TakeText("--server").value_or("");
    options.Room = arguments.TakeNumber("--room", 0, 1'000'000'000).value_or(0);
    options.Clients = arguments.TakeNumber("--clients", 1, 5).value_or(2);
    options.Index = arguments.TakeNumber("--index", 0, 4).value_or(0);
    options.Seed = arguments.TakeNumber("--seed", 0, 1'000'000'000).value_or(1);
    options.SaveVersion = arguments.TakeNumber("--save-version", 12, Core::PersistentGameState::CurrentSaveVersion)
                              .value_or(Core::PersistentGameState::CurrentSaveVersion);
    // In milliseconds, hence the division by 1000 below: 15000 makes StuckAfter at least 60 + 15 =
    // 75 s, and the 30000 that StartGame passes under --faults makes it at least 90 s.
    options.MemberTimeToLive = arguments.TakeNumber("--ttl", 0, 600'000).value_or(15000);
    // A machine whose line dies without a word, as one behind a stalled proxy can, is noticed by the relay only after
    // its idle time of 30 s, and its seats are freed once its time-to-live has run out too: the others wait for both.
    options.StuckAfter = std::max(options.StuckAfter, 60 + options.MemberTimeToLive / 1000.0);
    // Left without a default, so that a fault nobody asked for stays apart from one at 0, which
    // the range allows.
    options.DropAt = arguments.TakeNumber("--drop-at", 0, 100'000);
    options.KillAt = arguments.TakeNumber("--kill-at", 0, 100'000);
    options.MarkAt = arguments.TakeNumber("--mark-at", 0, 100'000);
    options.MarkFile = arguments.TakeText("--mark").value_or("");
    options.DataFolder = arguments.TakeText("--data").value_or("");
    if (arguments.TakeFlag("--all-rules"))
        options.Rules = AllOptionalRules;
    const std::string out = arguments.TakeText("--out").value_or("");
    const bool verbose = arguments.TakeFlag("--verbose");
    arguments.RequireNoneLeft();
    // Held outside the if, so that the subscription is still there while RunClient plays.
    Subscription logging;
    if (verbose)
        logging = Log::Listen(Log::Level::Debug, [&](Log::Level, std::string_view line) {
            // Stamped as the relay stamps its own, so that the logs of one game can be read side by side.
            environment.Err << Stamp() << " " << line << "\n";
        });

    const GameContent content(environment.Assets / "rules");
    const ClientReport report = RunClient(content.Setup(), options);
    // The temporary stream closes at the end of this statement, so the report is complete before
    // the process ends and Judge looks for it.
    std::ofstream(out) << WriteJson(report);
    // Any end but a finished game gives FoundFault, even where RunSoak goes on to count the game
    // as rightly told. Judge goes by the report, and looks at the process only to see whether it
    // crashed.
    return report.Finished ? ExitCode::AllIsWell : ExitCode::FoundFault;
}

// The verdict on one game. Finished and Told are never both set; with neither, or with Told while
// the server was not stopped, the game is tallied as stuck.
struct GameResult
{
    bool Finished = false;
    /// The room was lost for good, and every machine still there said so and left the game, none playing on alone.
    bool Told = false;
    // Independent of the two above: a finished or told game can have it set as well, and it is
    // enough by itself to make the soak fail.
    bool Mismatch = false;
    std::string Problem;
    /// Machines that the room lost while it was being set up, and that the game began without.
    int LeftOut = 0;
    bool ServerStopped = false;
    bool MachineKilled = false;
    bool MachineResumed = false;
    Tools::Proxy::ProxyCounts Counts;
};

// Shared by all games of a run. The function that starts machines keeps a reference to it for
// later restarts, so it must outlive every Flight.
struct SoakPlan
{
    const Core::GameSetupData* Setup = nullptr;
    /// The relay's address.
    std::string Server;
    int Clients = 2;
    bool Faults = false;
    bool StopServer = false;
    bool KillClient = false;
    std::uint64_t FaultSeed = 1;
    QString Folder;
};

/// A proxy of the game's own to its relay, so that its faults come from the fault seed and the game alone; it notes
/// what it does in the game's folder.
std::unique_ptr<Tools::Proxy::FaultProxy> StartProxy(const SoakPlan& plan, const std::string& relay, int game,
                                                     std::ofstream& journal)
{
    const QUrl address(QString::fromStdString(relay));
    // With fault seed 7, game 3 gets 7 * 1'000'003 + 3 = 7'000'024, whichever games run beside it
    // and in whatever order they start.
    auto proxy = std::make_unique<Tools::Proxy::FaultProxy>(
        address.host().toStdString(), static_cast<std::uint16_t>(address.port()),
        Tools::Proxy::FaultPlan{.Seed = plan.FaultSeed * 1'000'003 + static_cast<std::uint64_t>(game),
                                .MaxDelay = std::chrono::milliseconds(20),
                                .StallChance = 0.0005,
                                .CutChance = 0.002,
                                .SparedPieces = 8});
    journal.open(QDir(plan.Folder).filePath(QString("game%1-proxy.log").arg(game)).toStdString());
    // Set before Start, so that the first connection is already noted. The journal is held by
    // reference and must stay in place while the proxy runs; std::endl flushes each line, so the
    // log is readable up to the last event.
    proxy->SetJournal([&journal](std::string_view line) { journal << Stamp() << " " << line << std::endl; });
    proxy->Start();
    return proxy;
}

using Clock = std::chrono::steady_clock;

/// One game under way: its proxy, its server if it has one of its own, and its machines.
struct Flight
{
    int Game = 0;
    /// Declared before the proxy, which writes to it until it stops.
    std::ofstream Journal;
    // Members are destroyed in reverse order: the machines first, then the server, then the proxy,
    // and the journal after them.
    std::unique_ptr<Tools::Proxy::FaultProxy> Proxy;
    std::unique_ptr<OwnServer> Server;
    // The first entries stand in the order of the machines' indexes. A machine started again is
    // appended, so the killed process keeps its place, where Tick and Judge look up how it ended.
    std::vector<std::unique_ptr<QProcess>> Machines;
    // Does not run parallel to Machines: the killed machine's entry is taken out, and that of its
    // successor is added at the end.
    std::vector<std::filesystem::path> Reports;
    Clock::time_point Began = Clock::now();

    /// What the faults do to the game, each at its time, or once the game has come so far.
    struct Step
    {
        Clock::time_point Due;
        std::function<void()> Do;
        /// When given, the step waits for it too; it is dropped if every machine ends first.
        std::function<bool()> Reached;
    };
    std::vector<Step> Plan;
    /// The machine that kills itself, and whether it is started again once it has gone.
    std::optional<int> Killed;
    // Stays set until the machine's end has been seen, and keeps IsOver from closing the game
    // before its restart has been planned.
    bool StartsKilledAgain = false;
    // Set once the restart is in the plan; from then on Judge demands a machine that resumed. It
    // stays false when the machine ended normally before its kill.
    bool StartsKilledAgainAsked = false;
    // Holds a reference back to this Flight, which therefore must not move; StartGame makes it on
    // the heap.
    std::function<void()> StartKilledAgain;
    bool ServerStopped = false;

    /// Runs what is due.
    void Tick()
    {
        // Null when the game kills nobody. The test below may still dereference it, because
        // StartGame sets StartsKilledAgain only together with Killed.
        const QProcess* killed = Killed ? Machines[static_cast<std::size_t>(*Killed)].get() : nullptr;
        if (StartsKilledAgain && killed->state() == QProcess::NotRunning)
        {
            // Cleared however the machine ended, or IsOver would wait for a restart that never
            // comes.
            StartsKilledAgain = false;
            // A game that ended before the moment of the kill has nobody to start again.
            if (killed->exitStatus() == QProcess::CrashExit)
            {
                // A process ended by a signal has CrashExit as its status, while a return from
                // main is a normal exit whatever its code.
                StartsKilledAgainAsked = true;
                // This step has no Reached, so it runs even if the other machines have ended by
                // then, and IsOver waits for it.
                Plan.push_back({Clock::now() + std::chrono::seconds(1), StartKilledAgain});
            }
        }
        const bool anyPlays =
            std::ranges::any_of(Machines, [](const auto& machine) { return machine->state() != QProcess::NotRunning; });
        // Once nobody plays, a mark that is not there will not come, and the step would hold the
        // game open for good. A step whose mark does exist stays and still runs.
        std::erase_if(Plan, [&](const Step& step) { return step.Reached && !anyPlays && !step.Reached(); });
        // Goes by index, not iterator, since a step may append to the plan while it runs. The
        // index stands still after a step has run, because the next one has slid into its place.
        for (std::size_t step = 0; step < Plan.size();)
        {
            if (Plan[step].Due > Clock::now() || (Plan[step].Reached && !Plan[step].Reached()))
            {
                ++step;
                continue;
            }
            // Taken out of the list before it runs: the step that stops the server adds the one
            // that restarts it, and that may move the list's storage while the function is still
            // executing.
            const std::function<void()> run = std::move(Plan[step].Do);
            Plan.erase(Plan.begin() + static_cast<std::ptrdiff_t>(step));
            run();
        }
    }

    /// Whether every machine has ended; one that has taken far too long is ended here.
    bool IsOver()
    {
        Tick();
        if (!Plan.empty() || StartsKilledAgain)
            return false;
        // Counted from the start of the game, so a machine that was started again has only the
        // rest of the 15 minutes.
        const bool late = Clock::now() - Began > std::chrono::minutes(15);
        bool over = true;
        for (auto& machine : Machines)
        {
            if (machine->state() == QProcess::NotRunning)
                continue;
            if (late)
            {
                // Waited for here, so that the game can count as over in this same call; `over` is
                // not cleared for a machine that was ended this way.
                machine->kill();
                machine->waitForFinished(5000);
            }
            else
                over = false;
        }
        return over;
    }
};

// Builds the game in the order in which addresses become known: its own server, the proxy in front
// of it, then the machines, which are given whatever stands foremost. The game's number decides
// seed, rules and faults and so must repeat between runs, while the room must not.
std::unique_ptr<Flight> StartGame(const SoakPlan& plan, int room, int game)
{
    auto flight = std::make_unique<Flight>();
    flight->Game = game;
    std::string server = plan.Server;
    // The faults' moments come from the fault seed and the game, as the proxy's do.
    std::mt19937_64 chance(plan.FaultSeed * 1'000'003 + static_cast<std::uint64_t>(game));
    // Stays empty without --stop-server, by which the loop below knows that the leader has no mark
    // to leave.
    QString stopMark;
    int stopAt = 0;
    if (plan.StopServer)
    {
        flight->Server = std::make_unique<OwnServer>(QDir(plan.Folder).filePath(QString("game%1-server").arg(game)));
        server = flight->Server->Address();
        // Six games in a row cover the four pairings: game 1 ends its server by SIGTERM for good,
        // game 3 by SIGTERM with a restart, game 4 by a crash for good, and game 6 by a crash with
        // a restart.
        const bool crash = game % 2 == 0;
        const bool again = game % 3 == 0;
        Flight& self = *flight;
        // In the game, not in its set-up, whatever the machine's load: once the leader has logged a drawn number of
        // entries, somewhere in the first half of the game.
        stopMark = QDir(plan.Folder).filePath(QString("game%1-stop-mark").arg(game));
        // Gives 30 to 329. It is drawn only with --stop-server and before the moment of the kill,
        // so the same fault seed repeats a game only under the same flags; that is why the command
        // printed for playing it again carries them.
        stopAt = 30 + static_cast<int>(chance() % 300);
        flight->Plan.push_back(
            {Clock::now(),
             [&self, crash, again] {
                 // Set when the stop happens, not when it is planned. A game that ends before its
                 // mark keeps it false, and being told would then count as stuck.
                 self.ServerStopped = true;
                 // Returns once the server has gone, so the second before a restart counts from
                 // its end and not from the signal. The steps of other games wait meanwhile.
                 self.Server->Stop(crash);
                 if (again)
                     self.Plan.push_back({Clock::now() + std::chrono::seconds(1), [&self] { self.Server->Restart(); }});
             },
             [mark = stopMark.toStdString()] { return std::filesystem::exists(mark); }});
    }
    if (plan.Faults)
    {
        // In front of the game's own server, when it has one.
        flight->Proxy = StartProxy(plan, server, game, flight->Journal);
        server = fmt::format("ws://127.0.0.1:{}", flight->Proxy->Port());
    }
    const int clients = plan.Clients;
    if (plan.KillClient)
    {
        // With 3 clients, game 7 kills machine 1 and game 6 kills machine 0, the leader, so the
        // role of the killed machine goes round with the game's number.
        flight->Killed = game % clients;
        flight->StartsKilledAgain = game % 2 == 0;
    }
    // A copy of this lives on in StartKilledAgain after StartGame has returned, so local values
    // are captured by value; only the plan and the Flight, which last longer, are held by
    // reference.
    const auto start = [&plan, &flight = *flight, server, room, game, clients](int index, const QString& out,
                                                                               QStringList faults) {
        flight.Reports.emplace_back(out.toStdString());
        // The data folder is named by game and index alone, so a machine started again gets the
        // folder of the one that was killed. The seed is the game's number and thus the same on
        // all its machines.
        QStringList words{"soak-client",
                          "--server",
                          QString::fromStdString(server),
                          "--room",
                          QString::number(room),
                          "--clients",
                          QString::number(clients),
                          "--index",
                          QString::number(index),
                          "--seed",
                          QString::number(game),
                          "--out",
                          out,
                          "--data",
                          QDir(plan.Folder).filePath(QString("game%1-machine%2-data").arg(game).arg(index))};
        words << faults;
        // Every few games under older rules, and with every optional rule.
        if (game % 3 == 1 && index == clients - 1)
            words << "--save-version" << "27";
        // Combined with the test above, game 1 has an older save version on its last machine and
        // all rules, game 3 all rules only, game 4 the older version only, and game 6 neither.
        if (game % 2 == 1)
            words << "--all-rules";
        // Long enough for a silent connection to be noticed and replaced.
        if (plan.Faults)
            words << "--ttl" << "30000";
        words << "--verbose";
        auto& machine = flight.Machines.emplace_back(std::make_unique<QProcess>());
        machine->setStandardOutputFile(QProcess::nullDevice());
        // Appends, so that a machine started again continues the log of its first run instead of
        // emptying it.
        machine->setStandardErrorFile(QDir(plan.Folder).filePath(QString("game%1-machine%2.log").arg(game).arg(index)),
                                      QIODevice::Append);
        // Otherwise a soak that is killed would leave its machines playing on.
        DiesWithUs(*machine);
        // Each machine is this same program, so both sides agree on the options and on the form of
        // the report.
        machine->start(QCoreApplication::applicationFilePath(), words);
    };
    for (int index = 0; index < clients; ++index)
    {
        const QString out = QDir(plan.Folder).filePath(QString("game%1-machine%2.json").arg(game).arg(index));
        QStringList faults;
        // Somewhere in the first half of a game's turns; a game is some seven hundred entries long.
        if (flight->Killed == index)
            faults << "--kill-at" << QString::number(30 + chance() % 300);
        // The first machine makes the room, and so leads it.
        if (!stopMark.isEmpty() && index == 0)
            faults << "--mark-at" << QString::number(stopAt) << "--mark" << stopMark;
        start(index, out, faults);
    }
    if (flight->StartsKilledAgain)
    {
        // The killed machine leaves no report; the one started again on its folder writes its own.
        const int killed = *flight->Killed;
        // At this point Reports still matches the machines' indexes, because the loop above has
        // just filled it in that order; after this line it no longer does.
        flight->Reports.erase(flight->Reports.begin() + killed);
        // Passes no faults, so the second run is not told to kill itself again, and writes to a
        // file of its own, which Judge reads in place of the first.
        flight->StartKilledAgain = [start, killed, folder = plan.Folder, game] {
            start(killed, QDir(folder).filePath(QString("game%1-machine%2-again.json").arg(game).arg(killed)), {});
        };
    }
    else if (flight->Killed)
    {
        // Nobody takes this machine's place, so the verdict rests on the others.
        flight->Reports.erase(flight->Reports.begin() + *flight->Killed);
    }
    return flight;
}

/// The seats that the leader plays because their host was gone for good.
long FreedSeats(const ClientReport& report)
{
    // An online ID that is missing and one that is empty count alike; an AI seat that still
    // carries an ID is not counted.
    return std::ranges::count_if(report.Record.Config.Players, [](const Core::PlayerConfig& seat) {
        return seat.Type == Core::PlayerType::AI && seat.OnlineID.value_or("").empty();
    });
}

// Runs once for a game, after IsOver. Reports are sorted first, and one that is unusable, or a mix
// of finished and told, ends the verdict there; only then are logs compared and finished games
// replayed.
GameResult Judge(const SoakPlan& plan, Flight& flight)
{
    // A game that ends before the moment of the kill has nobody killed.
    const bool killed =
        flight.Killed && flight.Machines[static_cast<std::size_t>(*flight.Killed)]->exitStatus() == QProcess::CrashExit;
    GameResult result{.ServerStopped = flight.ServerStopped, .MachineKilled = killed};
    if (flight.Proxy)
    {
        // Stopped before its counts are read, so that they are final.
        flight.Proxy->Stop();
        result.Counts = flight.Proxy->Counts();
    }
    std::vector<ClientReport> finished;
    std::vector<ClientReport> told;
    for (const std::filesystem::path& file : flight.Reports)
    {
        // LeftOut is tested first, because such a machine did not play: it is counted, but is
        // neither a finisher nor a problem. Of several unusable reports, the first gives the
        // reason.
        std::optional<ClientReport> report = ReadReport(file);
        if (report && report->LeftOut)
            ++result.LeftOut;
        else if (report && report->Finished)
            finished.push_back(std::move(*report));
        else if (report && report->Told != 0)
            told.push_back(std::move(*report));
        else if (result.Problem.empty())
            result.Problem = report ? report->Problem : "a machine wrote no report";
    }
    if (!result.Problem.empty())
        return result;
    if (!finished.empty() && !told.empty())
    {
        result.Problem = fmt::format("{} machines finished the game, and {} were told that it was lost",
                                     finished.size(), told.size());
        return result;
    }
    if (!told.empty())
    {
        // Every machine said so and left the game; none of them played on where the others did not.
        result.Told = true;
        // Told machines may have stopped at different entries, so Parting compares just the
        // stretch that they share. The first report is also compared with itself, which finds
        // nothing, but it still needs the second check.
        for (const ClientReport& report : told)
        {
            if (Parting(told.front().Record, report.Record))
            {
                result.Mismatch = true;
                result.Problem = "a machine that was told played another game than the others";
            }
            // A negative count gives no point to measure from, so the check is passed over.
            const std::optional<std::string> alone =
                report.LoggedAtLastDrop < 0
                    ? std::nullopt
                    : PlayedOnAlone(report.Record, {report.LoggedAtLastDrop, report.WaitingAtLastDrop});
            if (alone)
            {
                result.Mismatch = true;
                result.Problem = "a machine that was told played on alone: " + *alone;
            }
        }
        // No replay here: the game broke off with its room and has no ending to reach.
        return result;
    }
    if (finished.empty())
    {
        result.Problem = "no machine played the game";
        return result;
    }
    result.Finished = true;
    // Each record is replayed, not just the first: SameLogs compares only actions and hashes,
    // while one machine may have played under an older save version.
    for (const ClientReport& report : finished)
    {
        if (!SameLogs(finished.front().Record, report.Record))
        {
            result.Mismatch = true;
            result.Problem = "the machines logged different games";
        }
        if (report.Resumed)
        {
            result.MachineResumed = true;
            // Takes Finished back, so the game counts as stuck although its machines played to the
            // end.
            if (FreedSeats(report) != 0)
            {
                result.Finished = false;
                result.Problem = "the machine that was started again did not come back into its own seats";
            }
        }
        const Outcome replayed = ReplayGame(*plan.Setup, report.Record);
        if (replayed.FirstMismatch || !replayed.IsFinished())
        {
            result.Mismatch = true;
            result.Problem =
                replayed.FirstMismatch
                    ? fmt::format("its replay differs at {}", NameEntry(report.Record, *replayed.FirstMismatch))
                    : fmt::format("its replay ends as {}: {}", EnumName(replayed.End), replayed.Problem);
        }
    }
    // Catches a restarted machine whose report was set aside as left out, or that finished without
    // having resumed.
    if (flight.StartsKilledAgainAsked && !result.MachineResumed && result.Problem.empty())
    {
        result.Finished = false;
        result.Problem = "the machine that was started again did not finish the game";
    }
    return result;
}

ExitCode RunSoak(Arguments& arguments, const Environment& environment)
{
    if (arguments.TakeFlag("--help"))
    {
        environment.Out << Help;
        return ExitCode::AllIsWell;
    }
    const auto began = std::chrono::steady_clock::now();
    const int games = arguments.TakeNumber("--games", 1, 100'000).value_or(1);
    const int firstGame = arguments.TakeNumber("--first", 1, 1'000'000).value_or(1);
    const int clients = arguments.TakeNumber("--clients", 1, 5).value_or(2);
    const int parallel = arguments.TakeNumber("--parallel", 1, 64).value_or(1);
    const bool faults = arguments.TakeFlag("--faults");
    std::string server = arguments.TakeText("--server").value_or("");
    const std::optional<int> faultSeed = arguments.TakeNumber("--fault-seed", 0, 1'000'000'000);
    const std::optional<std::string> logs = arguments.TakeText("--logs");
    const bool stopServer = arguments.TakeFlag("--stop-server");
    const bool killClient = arguments.TakeFlag("--kill-client");
    arguments.RequireNoneLeft();
    if (stopServer && !server.empty())
        throw UsageError("--stop-server stops servers of its own, and takes no --server");

    // Declared before the server and the games, so that it is removed after they have gone and not
    // under processes that still write to it.
    QTemporaryDir temporary;
    QString folder = temporary.path();
    if (logs)
    {
        folder = QString::fromStdString(*logs);
        if (!QDir().mkpath(folder))
            throw UsageError(fmt::format("the folder {} cannot be made", *logs));
    }
    // Built in place, because an OwnServer can be neither copied nor moved. With --stop-server it
    // stays empty, and StartGame makes a server for each game.
    std::optional<OwnServer> own;
    if (server.empty() && !stopServer)
    {
        own.emplace(QDir(folder).filePath("server"));
        server = own->Address();
        if (server.empty())
        {
            environment.Err << "crovask-server did not start\n";
            return ExitCode::FoundFault;
        }
    }
    const GameContent content(environment.Assets / "rules");
    // A fault seed that was not given is drawn below 1'000'000'000, so that --fault-seed accepts
    // it when the game is played again.
    SoakPlan plan{.Setup = &content.Setup(),
                  .Server = server,
                  .Clients = clients,
                  .Faults = faults,
                  .StopServer = stopServer,
                  .KillClient = killClient,
                  .FaultSeed = static_cast<std::uint64_t>(faultSeed.value_or(std::random_device{}() % 1'000'000'000)),
                  .Folder = folder};
    // Whoever looks into a game that went wrong can play it again with the same faults.
    const std::string again =
        fmt::format("crovask-sim soak --games 1 --clients {}{}{}{}", clients,
                    faults || stopServer || killClient ? fmt::format(" --fault-seed {}", plan.FaultSeed) : "",
                    faults ? " --faults" : "",
                    fmt::format("{}{}", stopServer ? " --stop-server" : "", killClient ? " --kill-client" : ""));
    if (faults)
        environment.Err << fmt::format("The proxy's faults come from seed {}\n", plan.FaultSeed);
    // Rooms of another run on the same relay must not be met.
    const int base = static_cast<int>(std::random_device{}() % 100'000'000) * 10;
    int finished = 0;
    int stuck = 0;
    int mismatches = 0;
    int leftOut = 0;
    int told = 0;
    int serversStopped = 0;
    int machinesKilled = 0;
    int machinesResumed = 0;
    Tools::Proxy::ProxyCounts counts;
    // Adds each game to exactly one of finished, told and stuck; the other numbers are counted
    // beside these.
    const auto tally = [&](int game, const GameResult& result) {
        // A room is lost for good only with its server; anywhere else, the game should have come back.
        const bool toldRightly = result.Told && result.ServerStopped;
        finished += result.Finished ? 1 : 0;
        told += toldRightly ? 1 : 0;
        stuck += result.Finished || toldRightly ? 0 : 1;
        mismatches += result.Mismatch ? 1 : 0;
        leftOut += result.LeftOut;
        serversStopped += result.ServerStopped ? 1 : 0;
        machinesKilled += result.MachineKilled ? 1 : 0;
        machinesResumed += result.MachineResumed ? 1 : 0;
        counts.Connections += result.Counts.Connections;
        counts.Stalled += result.Counts.Stalled;
        counts.Cut += result.Counts.Cut;
        // Such a game has no Problem of its own, so the general message below would give no
        // reason.
        if (result.Told && !result.ServerStopped && result.Problem.empty())
        {
            temporary.setAutoRemove(false);
            environment.Err << fmt::format("game {}: the machines gave the room up, which still stood (see {}; "
                                           "again: {} --first {})\n",
                                           game, folder.toStdString(), again, game);
        }
        else if ((!result.Finished && !toldRightly) || result.Mismatch)
        {
            // The machines' logs stay for whoever looks into it.
            temporary.setAutoRemove(false);
            environment.Err << fmt::format("game {}: {}{} (see {}; again: {} --first {})\n", game, result.Problem,
                                           result.Mismatch ? " (the machines' logs differ)" : "", folder.toStdString(),
                                           again, game);
        }
        else if (environment.ShowsProgress)
            environment.Err << fmt::format("game {} {}, {} of {}\n", game, toldRightly ? "told" : "finished",
                                           finished + told, games);
    };
    // Declared last, so that if an exception leaves this function the games go first, while their
    // plan, server and folder still stand.
    std::vector<std::unique_ptr<Flight>> flying;
    int next = firstGame;
    while (next < firstGame + games || !flying.empty())
    {
        // With --games 5 --first 10 --parallel 2, games 10 and 11 start at once, and 12 starts
        // when either is over.
        while (std::cmp_less(flying.size(), parallel) && next < firstGame + games)
        {
            flying.push_back(StartGame(plan, base + next, next));
            ++next;
        }
        // QProcess learns through the event loop that a child has ended; without this, the
        // machines' states would not change.
        QCoreApplication::processEvents();
        for (auto flight = flying.begin(); flight != flying.end();)
        {
            if ((*flight)->IsOver())
            {
                // Judge replays on this thread, so steps of other games can run later than their
                // Due. The flight is erased only afterwards, since Judge needs its proxy and its
                // processes.
                tally((*flight)->Game, Judge(plan, **flight));
                flight = flying.erase(flight);
            }
            else
                ++flight;
        }
        QThread::msleep(20);
    }
    if (faults)
    {
        environment.Err << fmt::format("The proxy took {} connections, stalled {} and cut {}\n", counts.Connections,
                                       counts.Stalled, counts.Cut);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Doubled braces print as single ones. This line alone goes to Out, and messages go to Err, so
    // a caller can parse the output as it is.
    environment.Out << fmt::format(
                           R"({{"games": {}, "finished": {}, "told": {}, "stuck": {}, "replay_mismatches": {}, )"
                           R"("left_out": {}, "servers_stopped": {}, "machines_killed": {}, "machines_resumed": {}, )"
                           R"("connections": {}, "stalled": {}, "cut": {}, "seconds": {:.1f}}})",
                           games, finished, told, stuck, mismatches, leftOut, serversStopped, machinesKilled,
                           machinesResumed, counts.Connections, counts.Stalled, counts.Cut, seconds)
                    << "\n";
    // Told and left-out counts do not fail the run: 8 finished and 2 rightly told of 10 games is
    // AllIsWell.
    return stuck == 0 && mismatches == 0 ? ExitCode::AllIsWell : ExitCode::FoundFault;
}
}

bool IsOnlineCommand(const std::vector<std::string>& words)
{
    return !words.empty() && (words[0] == "soak" || words[0] == "soak-client");
}

ExitCode RunOnlineCommand(std::vector<std::string> words, const Environment& environment)
{
    // Copied, because erasing the first word would change what a reference to it names. The list
    // must not be empty, which IsOnlineCommand has checked when it said yes.
    const std::string command = words.front();
    words.erase(words.begin());
    try
    {
        Arguments arguments(std::move(words));
        return command == "soak" ? RunSoak(arguments, environment) : RunClientCommand(arguments, environment);
    }
    catch (const UsageError& error)
    {
        environment.Err << error.what() << "\n";
        return ExitCode::Refused;
    }
}
}
