/*
 * Plays whole online games between separate processes and checks that the machines agree on the
 * result. A test starts its machines through OnlineGame, which forks one child for each and points
 * its report and its stderr at files in a temporary folder. Wait must come before the files are
 * read, because the children write them while they run. ExpectOneGame then compares the logged
 * actions and hashes between machines and replays each record in the test's own process. The tests
 * also kill one member or break its line, and look at who holds the seats afterwards and at what
 * the logs say.
 */
#include "content/game_content.h"
#include "runtime/json_text.h"
#include "sim/online/online_client.h"
#include "sim/simulation.h"
#include "support/server_process.h"
#include "support/test_folders.h"
#include "support/test_game.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <numeric>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Crovask::Tests
{
namespace
{
using Sim::Online::ClientReport;

/// Machines of one online game, each a crovask-sim process of its own with its own files, on one relay.
class OnlineGame
{
public:
    explicit OnlineGame(int clients) : _clients(clients), _server(_folder.Path() / "server") {}

    /// Starts machine `index` with further options of `crovask-sim soak-client`.
    void Start(int index, std::vector<std::string> options = {})
    {
        std::vector<std::string> words{CROVASK_SIM_PROGRAM,
                                       "soak-client",
                                       "--server",
                                       _server.Address(),
                                       "--room",
                                       "7",
                                       "--clients",
                                       std::to_string(_clients),
                                       "--index",
                                       std::to_string(index),
                                       "--seed",
                                       "11",
                                       "--out",
                                       ReportOf(index).string(),
                                       "--verbose"};
        words.insert(words.end(), options.begin(), options.end());
        // These are bare pointers into the strings of words, so words must not grow or change from
        // here until execv. All of it is built before the fork, which leaves the child nothing to
        // allocate. execv needs the null pointer at the end.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        // The descriptor closes itself on exec, but the copy that dup2 makes does not inherit that
        // flag. The new program therefore keeps its stderr in the log and holds no second
        // descriptor to it.
        const int log = open(LogOf(index).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const pid_t pid = fork();
        if (pid == 0)
        {
            dup2(log, STDERR_FILENO);
            // The setting outlives execv, so a test run that dies midway leaves no machines
            // playing on.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execv(argv[0], argv.data());
            // Reached only when execv fails. Without it the child would return from here as a
            // second copy of the test program and run the remaining tests.
            _exit(127);
        }
        close(log);
        _machines.push_back(pid);
    }

    void StartAll()
    {
        for (int index = 0; index < _clients; ++index)
            Start(index);
    }

    /// Waits for every machine to end, for at most two minutes.
    void Wait()
    {
        // One deadline serves all the machines together. Once it has passed, each machine still
        // running is killed as the loop comes to it, without two more minutes of its own.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        for (pid_t pid : _machines)
        {
            int status = 0;
            // WNOHANG gives 0 while the child still runs. Its exit status is not judged here: a
            // machine that failed shows by its missing or unfinished report.
            while (waitpid(pid, &status, WNOHANG) == 0)
            {
                if (std::chrono::steady_clock::now() > deadline)
                {
                    kill(pid, SIGKILL);
                    // Reaps the killed child, which would otherwise stay a zombie.
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    }

    std::optional<ClientReport> Report(int index) const
    {
        // A machine that ended before it wrote its report has no file, which gives nullopt rather
        // than a parse of empty text.
        std::ifstream in(ReportOf(index));
        if (!in)
            return std::nullopt;
        return ReadJson<ClientReport>(std::string{std::istreambuf_iterator<char>(in), {}});
    }

    std::string Log(int index) const
    {
        std::ifstream in(LogOf(index));
        return {std::istreambuf_iterator<char>(in), {}};
    }

private:
    std::filesystem::path ReportOf(int index) const { return _folder.Path() / fmt::format("machine{}.json", index); }
    std::filesystem::path LogOf(int index) const { return _folder.Path() / fmt::format("machine{}.log", index); }

    int _clients;
    // Declared before the server because the constructor builds the server's path from it. Members
    // are destroyed in reverse, so the folder also outlives the server.
    TempFolder _folder;
    ServerProcess _server;
    std::vector<pid_t> _machines;
};

/// The last lines that a machine logged of its game, without the envelopes that it sent.
std::string Tail(const std::string& log, std::size_t count = 25)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size())
    {
        // A last line without a newline makes find return npos, which min turns into the log's
        // size. For "a\nb" the second round has start 2 and end 3, and start 4 then ends the loop.
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        if (!line.empty() && line[0] != ' ' && line[0] != '{' && line[0] != '}' && !line.starts_with("SENDING"))
            lines.push_back(line);
        start = end + 1;
    }
    if (lines.size() > count)
        lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(count));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

/// Each entry as the log has it: the action and the hash of the state after it.
std::vector<std::string> Entries(const Core::PersistentGameState& record)
{
    std::vector<std::string> entries;
    for (const auto& entry : record.ActionLog.Actions())
        entries.push_back(fmt::format("{} #{}", entry.Action->ToString(), entry.ResultingHash));
    return entries;
}

/// Every machine that reports finished the game with the same log, and the log replays to the same hashes.
void ExpectOneGame(const OnlineGame& game, const std::vector<int>& machines)
{
    std::optional<std::vector<std::string>> first;
    for (int index : machines)
    {
        // A failed ASSERT leaves only this function, so a caller that goes on to dereference
        // reports has to wrap the call in ASSERT_NO_FATAL_FAILURE.
        const std::optional<ClientReport> report = game.Report(index);
        ASSERT_TRUE(report) << "machine " << index << " wrote no report";
        ASSERT_TRUE(report->Finished) << "machine " << index << ": " << report->Problem << "\n"
                                      << Tail(game.Log(index));
        const std::vector<std::string> entries = Entries(report->Record);
        if (!first)
            first = entries;
        else
            EXPECT_EQ(entries, *first) << "machine " << index << " logged another game";
        // Equal logs alone would not show that the hashes follow from the actions, so the record
        // is played again from the rules.
        const Sim::Outcome replayed = Sim::ReplayGame(ContentIn(AssetFolder() / "rules").Setup(), report->Record);
        EXPECT_TRUE(replayed.IsFinished() && !replayed.FirstMismatch) << replayed.Problem;
    }
}

/// Who hosts each seat at the end of the game; empty for a seat that the leader plays.
std::vector<std::string> Hosts(const ClientReport& report)
{
    std::vector<std::string> hosts;
    // Seats that are not AI get a fixed text, so that counting empty strings finds only AI seats
    // without a host.
    for (const Core::PlayerConfig& seat : report.Record.Config.Players)
        hosts.push_back(seat.Type == Core::PlayerType::AI ? seat.OnlineID.value_or("") : "a human");
    return hosts;
}
}

TEST(OnlineGame, TwoToFiveMachinesFinishOneGameWithTheSameLogAndHashes)
{
    for (int clients : {2, 5})
    {
        SCOPED_TRACE(fmt::format("{} machines", clients));
        OnlineGame game(clients);
        game.StartAll();
        game.Wait();
        std::vector<int> all(static_cast<std::size_t>(clients));
        std::iota(all.begin(), all.end(), 0);
        ExpectOneGame(game, all);
    }
}

TEST(OnlineGame, AMemberKilledOutrightIsSeenInactiveThenGoneAndHisSeatsPassToTheLeader)
{
    OnlineGame game(3);
    game.Start(0, {"--ttl", "3000"});
    game.Start(1, {"--ttl", "3000"});
    game.Start(2, {"--ttl", "3000", "--kill-at", "120"});
    game.Wait();
    ASSERT_NO_FATAL_FAILURE(ExpectOneGame(game, {0, 1}));

    EXPECT_FALSE(game.Report(2)) << "the killed machine reports nothing";
    const std::vector<std::string> hosts = Hosts(*game.Report(0));
    EXPECT_EQ(hosts, Hosts(*game.Report(1)));
    // Five seats among three machines: the one that died had one or two, and now nobody has them.
    const auto freed = std::ranges::count(hosts, "");
    EXPECT_TRUE(freed == 1 || freed == 2) << fmt::format("{}", fmt::join(hosts, ", "));

    const std::string log = game.Log(0);
    const auto inactive = log.find(" inactive\n");
    // The next search starts at this position, so a disconnect logged before the inactivity does
    // not count.
    ASSERT_NE(inactive, std::string::npos) << "nobody was seen inactive";
    EXPECT_NE(log.find("OnPlayerDisconnected", inactive), std::string::npos)
        << "nobody was seen gone after being inactive";
}

TEST(OnlineGame, ADroppedMemberRejoinsHisOwnSeatAndGetsWhatHeMissed)
{
    OnlineGame game(3);
    game.Start(0);
    game.Start(1, {"--drop-at", "80"});
    game.Start(2);
    game.Wait();
    ASSERT_NO_FATAL_FAILURE(ExpectOneGame(game, {0, 1, 2}));

    const ClientReport dropped = *game.Report(1);
    EXPECT_GE(dropped.Rejoins, 1);
    // Nobody took his seats while he was away.
    EXPECT_EQ(Hosts(dropped), Hosts(*game.Report(0)));
    // An empty host would mean that a seat had passed to the leader during the absence.
    EXPECT_EQ(std::ranges::count(Hosts(dropped), ""), 0);
    EXPECT_NE(game.Log(1).find("Already queued"), std::string::npos)
        << "the room's cache brought back what he had already taken, and it was not taken twice";
}
}
