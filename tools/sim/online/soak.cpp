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
#include <QUrl>

#include <fstream>
#include <iostream>
#include <random>

namespace Crovask::Sim::Online
{
namespace
{
constexpr const char* Help = R"(crovask-sim soak --games G --clients K [--faults] [--server ws://HOST:PORT]
    Plays G computer games through the relay, each on K machines (processes of their own) that meet in a soak room
    and host the seats in turn. Without --server it starts a crovask-server of its own on a free port. With --faults
    the machines reach the relay through a proxy that drops, delays and cuts their connections.
    Ends with one line of JSON: games, finished, stuck and replay_mismatches. Exits 0 only if every game finished
    alike on every machine and replayed to the same hashes.
)";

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
    options.SaveVersion = arguments.TakeNumber("--save-version", 12, 30).value_or(30);
    options.MemberTimeToLive = arguments.TakeNumber("--ttl", 0, 600'000).value_or(15000);
    options.DropAt = arguments.TakeNumber("--drop-at", 0, 100'000);
    options.KillAt = arguments.TakeNumber("--kill-at", 0, 100'000);
    if (arguments.TakeFlag("--all-rules"))
        options.Rules = AllOptionalRules;
    const std::string out = arguments.TakeText("--out").value_or("");
    const bool verbose = arguments.TakeFlag("--verbose");
    arguments.RequireNoneLeft();
    Subscription logging;
    if (verbose)
        logging =
            Log::Listen(Log::Level::Info, [&](Log::Level, std::string_view line) { environment.Err << line << "\n"; });

    const GameContent content(environment.Assets / "rules");
    const ClientReport report = RunClient(content.Setup(), options);
    std::ofstream(out) << WriteJson(report);
    return report.Finished ? ExitCode::AllIsWell : ExitCode::FoundFault;
}

struct GameResult
{
    bool Finished = false;
    bool Mismatch = false;
    std::string Problem;
};

GameResult PlayOne(const Core::GameSetupData& setup, const std::string& server, int room, int clients, int game,
                   const QString& folder, bool faults)
{
    std::vector<std::unique_ptr<QProcess>> machines;
    std::vector<std::filesystem::path> reports;
    for (int index = 0; index < clients; ++index)
    {
        const QString out = QDir(folder).filePath(QString("game%1-machine%2.json").arg(game).arg(index));
        reports.emplace_back(out.toStdString());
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
                          out};
        // Every few games under older rules, and with every optional rule.
        if (game % 3 == 1 && index == clients - 1)
            words << "--save-version" << "27";
        if (game % 2 == 1)
            words << "--all-rules";
        // Long enough for a silent connection to be noticed and replaced.
        if (faults)
            words << "--ttl" << "30000";
        words << "--verbose";
        auto& machine = machines.emplace_back(std::make_unique<QProcess>());
        machine->setStandardOutputFile(QProcess::nullDevice());
        machine->setStandardErrorFile(QDir(folder).filePath(QString("game%1-machine%2.log").arg(game).arg(index)));
        DiesWithUs(*machine);
        machine->start(QCoreApplication::applicationFilePath(), words);
    }
    for (auto& machine : machines)
    {
        if (!machine->waitForFinished(900'000))
            machine->kill();
    }

    GameResult result{.Finished = true};
    std::optional<ClientReport> first;
    for (std::size_t index = 0; index < reports.size(); ++index)
    {
        std::optional<ClientReport> report = ReadReport(reports[index]);
        if (!report || !report->Finished)
        {
            result.Finished = false;
            result.Problem = report ? report->Problem : "a machine wrote no report";
            continue;
        }
        if (!first)
            first = report;
        else if (!SameLogs(first->Record, report->Record))
        {
            result.Mismatch = true;
            result.Problem = "the machines logged different games";
        }
        const Outcome replayed = ReplayGame(setup, report->Record);
        if (replayed.FirstMismatch || !replayed.IsFinished())
        {
            result.Mismatch = true;
            result.Problem =
                replayed.FirstMismatch
                    ? fmt::format("its replay differs at {}", NameEntry(report->Record, *replayed.FirstMismatch))
                    : fmt::format("its replay ends as {}: {}", EnumName(replayed.End), replayed.Problem);
        }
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
    const int games = arguments.TakeNumber("--games", 1, 100'000).value_or(1);
    const int clients = arguments.TakeNumber("--clients", 1, 5).value_or(2);
    const bool faults = arguments.TakeFlag("--faults");
    std::string server = arguments.TakeText("--server").value_or("");
    arguments.RequireNoneLeft();

    QTemporaryDir folder;
    std::optional<OwnServer> own;
    if (server.empty())
    {
        own.emplace(folder.filePath("server"));
        server = own->Address();
        if (server.empty())
        {
            environment.Err << "crovask-server did not start\n";
            return ExitCode::FoundFault;
        }
    }
    std::unique_ptr<Tools::Proxy::FaultProxy> proxy;
    const std::string relay = server;
    if (faults)
    {
        const QUrl address(QString::fromStdString(server));
        proxy = std::make_unique<Tools::Proxy::FaultProxy>(
            address.host().toStdString(), static_cast<std::uint16_t>(address.port()),
            Tools::Proxy::FaultPlan{.Seed = std::random_device{}(),
                                    .MaxDelay = std::chrono::milliseconds(20),
                                    .StallChance = 0.0005,
                                    .CutChance = 0.002,
                                    .SparedPieces = 8});
        proxy->Start();
        server = fmt::format("ws://127.0.0.1:{}", proxy->Port());
    }
    const GameContent content(environment.Assets / "rules");
    // Rooms of another run on the same relay must not be met.
    const int base = static_cast<int>(std::random_device{}() % 100'000'000) * 10;
    int finished = 0;
    int stuck = 0;
    int mismatches = 0;
    for (int game = 1; game <= games; ++game)
    {
        const GameResult result = PlayOne(content.Setup(), server, base + game, clients, game, folder.path(), faults);
        finished += result.Finished ? 1 : 0;
        stuck += result.Finished ? 0 : 1;
        mismatches += result.Mismatch ? 1 : 0;
        if (!result.Finished || result.Mismatch)
        {
            // The machines' logs stay for whoever looks into it.
            folder.setAutoRemove(false);
            environment.Err << fmt::format("game {}: {}{} (see {})\n", game, result.Problem,
                                           result.Mismatch ? " (the machines' logs differ)" : "",
                                           folder.path().toStdString());
        }
        else if (environment.ShowsProgress)
            environment.Err << fmt::format("game {} of {} finished\n", game, games);
    }
    if (proxy)
    {
        const auto counts = proxy->Counts();
        environment.Err << fmt::format("The proxy took {} connections, stalled {} and cut {}\n", counts.Connections,
                                       counts.Stalled, counts.Cut);
    }
    environment.Out << fmt::format(R"({{"games": {}, "finished": {}, "stuck": {}, "replay_mismatches": {}}})", games,
                                   finished, stuck, mismatches)
                    << "\n";
    return stuck == 0 && mismatches == 0 ? ExitCode::AllIsWell : ExitCode::FoundFault;
}
}

bool IsOnlineCommand(const std::vector<std::string>& words)
{
    return !words.empty() && (words[0] == "soak" || words[0] == "soak-client");
}

ExitCode RunOnlineCommand(std::vector<std::string> words, const Environment& environment)
{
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
