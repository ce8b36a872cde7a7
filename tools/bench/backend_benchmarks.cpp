// What the backend of crovask-server costs: sign-ins, statistics writes, and leaderboards of a million players, on
// SQLite and on PostgreSQL. The server runs as its own process on the first processor the bench was given (and
// PostgreSQL on the second), the load on the ones after them, so each figure is what one server core gives. Argon2id
// runs at the costs the server uses: 1 pass over 1 MiB for a device secret; its check alone, libsodium's and the
// server's own, is timed on the server's processor too, as the limit that sign-ins are measured against.

#include "bench/guarded.h"
#include "protocol/backend/backend_calls.h"
#include "protocol/backend/display_names.h"
#include "server/backend/hash_pool.h"
#include "server/backend/secrets.h"
#include "server/store/database.h"
#include "server/support/postgres_server.h"
#include "support/server_process.h"

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Crovask::Bench
{
namespace
{
namespace asio = boost::asio;
namespace Api = Protocol::Backend::Api;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Who runs where, counted among the processors the bench was given: the server, PostgreSQL, then the load threads.
constexpr int ServerCore = 0;
constexpr int DatabaseCore = 1;
constexpr int FirstLoadCore = 2;
constexpr int LoadThreads = 8;

/// The processors the bench was started on, in order: all of them unless `taskset` says otherwise, so that a run on a
/// shared machine keeps to the ones it was given.
const std::vector<int> GivenCores = [] {
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
    {
        for (int core = 0; core < CPU_SETSIZE; ++core)
        {
            if (CPU_ISSET(core, &set))
                cores.push_back(core);
        }
    }
    if (cores.empty())
        cores.push_back(0);
    return cores;
}();

/// The processor of `place` (`ServerCore`, `DatabaseCore`, or `FirstLoadCore` and after): the load keeps off the
/// server's and PostgreSQL's processors while there are others.
int Core(int place)
{
    const int given = static_cast<int>(GivenCores.size());
    if (place >= FirstLoadCore && given > FirstLoadCore)
        return GivenCores[FirstLoadCore + (place - FirstLoadCore) % (given - FirstLoadCore)];
    return GivenCores[place % given];
}

void PinThisThread(int place)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(Core(place), &set);
    sched_setaffinity(0, sizeof(set), &set);
}

double ThreadCpuSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

/// libsodium's own check of a stored string, which the server once ran for every sign-in: the limit that sign-ins have
/// always been measured against.
bool SodiumVerify(std::string_view secret, const std::string& stored)
{
    return crypto_pwhash_str_verify(stored.c_str(), secret.data(), secret.size()) == 0;
}

/// A check of a stored hash of `cost`, libsodium's or the server's own, alone on the server's processor: how many a
/// second of this thread's processor time allows, and how many a second of the clock.
std::pair<double, double> ChecksAlone(Server::Backend::Secrets::Cost cost, double seconds,
                                      bool (*verify)(std::string_view, const std::string&) = SodiumVerify)
{
    const std::string secret = fmt::format("{:0>64}", 7);
    const std::string stored = Server::Backend::Secrets::Hash(secret, cost);
    cpu_set_t before;
    sched_getaffinity(0, sizeof(before), &before);
    PinThisThread(ServerCore);
    std::size_t checks = 0;
    const auto start = Clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (const auto end = start + std::chrono::duration<double>(seconds); Clock::now() < end; ++checks)
        if (!verify(secret, stored))
            throw std::runtime_error("a stored hash did not match its secret");
    const double cpu = ThreadCpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    sched_setaffinity(0, sizeof(before), &before);
    return {static_cast<double>(checks) / cpu, static_cast<double>(checks) / wall};
}

std::filesystem::path ServerProgram()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "crovask-server";
}

/// The crovask-server beside this program as a child on the server's processor, as an operator would run it; stopped
/// with the object.
struct ServerChild
{
    ServerChild(const std::filesystem::path& data, const std::string& database)
        : Process(data,
                  {.Arguments = Arguments(database), .Processors = {Core(ServerCore)}, .Program = ServerProgram()}),
          Port(static_cast<std::uint16_t>(Process.Port()))
    {}

    static std::vector<std::string> Arguments(const std::string& database)
    {
        std::vector<std::string> arguments = {"--threads", "1", "--workers", "16"};
        if (!database.empty())
            arguments.insert(arguments.end(), {"--database", database});
        return arguments;
    }

    Tests::ServerProcess Process;
    std::uint16_t Port = 0;
};

/// Processor time that a process or thread has had, in seconds, from its `stat` file: user and system time after its
/// name.
double StatCpuSeconds(const std::filesystem::path& stat)
{
    std::ifstream file(stat);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 11; ++skipped)
        fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuSeconds(pid_t pid)
{
    return StatCpuSeconds("/proc/" + std::to_string(pid) + "/stat");
}

/// Processor time that the threads of a process named `name` have had, in seconds.
double ThreadsCpuSeconds(pid_t pid, std::string_view name)
{
    double seconds = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    {
        std::ifstream comm(task.path() / "comm");
        std::string threadName;
        if (std::getline(comm, threadName) && threadName == name)
            seconds += StatCpuSeconds(task.path() / "stat");
    }
    return seconds;
}

/// How often the threads of a process have given up their processor to wait, all of them together: each is a sleep
/// and a wake-up, a hand-over between threads or a wait for the disk.
long long VoluntarySwitches(pid_t pid)
{
    long long switches = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error))
    {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
        {
            if (line.starts_with("voluntary_ctxt_switches:"))
                switches += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return switches;
}

/// One kept-alive HTTP connection, as a game's client holds one.
class Client
{
public:
    /// From the loopback address `from` when given, as a caller elsewhere.
    explicit Client(std::uint16_t port, const std::string& from = {}) : _socket(_context), _port(port)
    {
        if (!from.empty())
        {
            _socket.open(asio::ip::tcp::v4());
            _socket.bind({asio::ip::make_address(from), 0});
        }
        _socket.connect({asio::ip::make_address("127.0.0.1"), port});
        _socket.set_option(asio::ip::tcp::no_delay(true));
    }

    /// Answers the status and body of one call.
    std::pair<int, std::string> Call(std::string_view name, const std::string& body, const std::string& token = {})
    {
        std::string request = fmt::format("POST /api/{} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nContent-Length: {}\r\n", name,
                                          _port, body.size());
        if (!token.empty())
            request += fmt::format("Authorization: Bearer {}\r\n", token);
        request += "\r\n" + body;
        asio::write(_socket, asio::buffer(request));
        const std::size_t headerEnd = asio::read_until(_socket, asio::dynamic_buffer(_buffer), "\r\n\r\n");
        const std::string headers = _buffer.substr(0, headerEnd);
        _buffer.erase(0, headerEnd);
        std::size_t length = 0;
        if (const std::size_t at = headers.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(headers.substr(at + 16));
        if (_buffer.size() < length)
            asio::read(_socket, asio::dynamic_buffer(_buffer), asio::transfer_exactly(length - _buffer.size()));
        std::string answer = _buffer.substr(0, length);
        _buffer.erase(0, length);
        return {std::stoi(headers.substr(9, 3)), std::move(answer)};
    }

private:
    asio::io_context _context;
    asio::ip::tcp::socket _socket;
    std::uint16_t _port;
    std::string _buffer;
};

Json Device(int number)
{
    return {{"DeviceId", fmt::format("ANDROID_BENCH{}", number)}, {"DeviceSecret", fmt::format("{:0>64}", number)}};
}

/// The database of a run: a SQLite file in a folder of its own, or a fresh database of a PostgreSQL on its own core.
struct BenchStore
{
    explicit BenchStore(bool postgres)
    {
        // mkdtemp puts a unique name in place of the trailing run of six capital X.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "crovask-bench-").string() + std::string(6, 'X');
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for the benchmark's store");
        Folder = pattern;
        std::filesystem::create_directories(Folder / "data");
        if (postgres)
        {
            Postgres = std::make_unique<Tests::PostgresServer>(std::to_string(Core(DatabaseCore)));
            Address = Postgres->NewDatabase();
        }
    }

    ~BenchStore()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    std::unique_ptr<Server::Store::Database> Open() const
    {
        return Server::Store::Database::Open(Address, Folder / "data");
    }

    std::filesystem::path Folder;
    std::unique_ptr<Tests::PostgresServer> Postgres;
    std::string Address;
};

/// Runs `work(client, thread, step)` on every load thread for `seconds`; answers the calls done and their latencies.
template <class Work>
std::pair<std::size_t, std::vector<double>> Load(std::uint16_t port, double seconds, Work work)
{
    std::atomic<bool> stop = false;
    std::vector<std::vector<double>> latencies(LoadThreads);
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < LoadThreads; ++thread)
        threads.emplace_back([&, thread] {
            PinThisThread(FirstLoadCore + thread);
            Client client(port);
            for (std::size_t step = 0; !stop; ++step)
            {
                const auto start = Clock::now();
                work(client, thread, step);
                latencies[thread].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    threads.clear();
    std::vector<double> all;
    for (const auto& one : latencies)
        all.insert(all.end(), one.begin(), one.end());
    return {all.size(), all};
}

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

void Require(bool holds, const std::string& what)
{
    if (!holds)
        throw std::runtime_error(what);
}

/// What a call costs with nothing behind it: the floor under every other figure.
void AddFloor(benchmark::State& run, std::uint16_t port)
{
    Client client(port);
    std::vector<double> latencies;
    for (int step = 0; step < 2000; ++step)
    {
        const auto start = Clock::now();
        client.Call("NoSuchCall", "{}");
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    run.counters["floor_p50_ms"] = Percentile(latencies, 0.5);
}

void SignIns(benchmark::State& run)
{
    const BenchStore store(run.range(0) == 1);
    const ServerChild server(store.Folder / "data", store.Address);
    constexpr int Devices = 2000;
    // Signed up from many addresses, as players are, since one address makes only so many accounts.
    for (int from = 0; from < Devices; from += 16)
    {
        Client client(server.Port, fmt::format("127.0.3.{}", from / 16 + 1));
        for (int device = from; device < std::min(Devices, from + 16); ++device)
            Require(client.Call(Api::LoginWithDevice::Name, Device(device).dump()).first == 200,
                    "a device could not sign up");
    }
    for ([[maybe_unused]] auto iteration : run)
    {
        const double cpuBefore = CpuSeconds(server.Process.Pid());
        const double hashCpuBefore = ThreadsCpuSeconds(server.Process.Pid(), Server::Backend::HashPool::ThreadName);
        const long long switchesBefore = VoluntarySwitches(server.Process.Pid());
        const auto [count, latencies] = Load(server.Port, 4.0, [](Client& client, int thread, std::size_t step) {
            const int device = static_cast<int>((step * LoadThreads + thread) % Devices);
            Require(client.Call(Api::LoginWithDevice::Name, Device(device).dump()).first == 200, "a sign-in failed");
        });
        // What a core gives when nobody else needs it: the server's own processor time, whatever else the machine ran.
        const double cpu = CpuSeconds(server.Process.Pid()) - cpuBefore;
        // A known device's sign-in is one check on the hash pool's threads, which do nothing else meanwhile but wait
        // for the next.
        const double hashCpu =
            ThreadsCpuSeconds(server.Process.Pid(), Server::Backend::HashPool::ThreadName) - hashCpuBefore;
        run.counters["sign_ins_per_s"] = static_cast<double>(count) / 4.0;
        run.counters["sign_ins_per_cpu_s"] = cpu > 0 ? static_cast<double>(count) / cpu : 0;
        run.counters["p50_ms"] = Percentile(latencies, 0.5);
        run.counters["p99_ms"] = Percentile(latencies, 0.99);
        run.counters["server_check_in_server_per_cpu_s"] = hashCpu > 0 ? static_cast<double>(count) / hashCpu : 0;
        // What a sign-in costs beside its check: the calls, the store, the threads' hand-overs and the kernel's work
        // for them.
        if (count > 0)
        {
            run.counters["other_cpu_us_per_sign_in"] = (cpu - hashCpu) / static_cast<double>(count) * 1e6;
            run.counters["switches_per_sign_in"] =
                static_cast<double>(VoluntarySwitches(server.Process.Pid()) - switchesBefore) /
                static_cast<double>(count);
        }
    }
    // The limit that the hash sets: libsodium's check of a stored device secret, on the same processor, just after; and
    // beside it the server's own check, which the share of its limit is read against.
    const double checksPerCpuSecond = ChecksAlone(Server::Backend::Secrets::DeviceSecretCost, 1.0).first;
    const double serverChecksPerCpuSecond =
        ChecksAlone(Server::Backend::Secrets::DeviceSecretCost, 1.0, Server::Backend::Secrets::Verify).first;
    run.counters["check_alone_per_cpu_s"] = checksPerCpuSecond;
    run.counters["share_of_check_limit"] = run.counters["sign_ins_per_cpu_s"] / checksPerCpuSecond;
    run.counters["server_check_alone_per_cpu_s"] = serverChecksPerCpuSecond;
    run.counters["share_of_server_check_limit"] = run.counters["sign_ins_per_cpu_s"] / serverChecksPerCpuSecond;
    // How much more the same check costs inside the server, among its other threads, than alone.
    if (run.counters["server_check_in_server_per_cpu_s"] > 0)
        run.counters["server_check_cost_in_server_vs_alone"] =
            serverChecksPerCpuSecond / run.counters["server_check_in_server_per_cpu_s"];
    AddFloor(run, server.Port);
}
CROVASK_BENCHMARK(SignIns)
    ->Name("Backend/SignIns")
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime();

void StatisticWrites(benchmark::State& run)
{
    const BenchStore store(run.range(0) == 1);
    const ServerChild server(store.Folder / "data", store.Address);
    std::vector<std::string> tokens;
    {
        Client client(server.Port);
        for (int thread = 0; thread < LoadThreads; ++thread)
            tokens.push_back(
                Json::parse(client.Call(Api::LoginWithDevice::Name, Device(thread).dump()).second)["SessionTicket"]);
    }
    for ([[maybe_unused]] auto iteration : run)
    {
        const auto [count, latencies] = Load(server.Port, 4.0, [&](Client& client, int thread, std::size_t step) {
            Json statistics = Json::array();
            for (int index = 0; index < 25; ++index)
                statistics.push_back({{"StatisticName", fmt::format("Stat{}", index)},
                                      {"Value", static_cast<int>(step * LoadThreads + thread + index * 4000)}});
            Require(client.Call(Api::UpdateStatistics::Name, Json{{"Statistics", statistics}}.dump(), tokens[thread])
                            .first == 200,
                    "a statistics write failed");
        });
        run.counters["requests_per_s"] = static_cast<double>(count) / 4.0;
        run.counters["statistics_per_s"] = static_cast<double>(count) * 25 / 4.0;
        run.counters["p50_ms"] = Percentile(latencies, 0.5);
        run.counters["p99_ms"] = Percentile(latencies, 0.99);
    }
}
CROVASK_BENCHMARK(StatisticWrites)
    ->Name("Backend/StatisticWrites")
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime();

/// One row of the expected leaderboard: the order is value high to low, then time reached, then player id.
struct Entry
{
    std::int32_t Value;
    std::int64_t Updated;
    std::string PlayerId;

    bool operator<(const Entry& other) const
    {
        if (Value != other.Value)
            return Value > other.Value;
        if (Updated != other.Updated)
            return Updated < other.Updated;
        return PlayerId < other.PlayerId;
    }
};

/// A million players with a skewed spread of values: many ties low down, few high up.
std::vector<Entry> Seed(Server::Store::Database& database, int players)
{
    std::mt19937_64 random(1234);
    std::vector<Entry> entries;
    entries.reserve(players);
    for (int index = 0; index < players; ++index)
    {
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        entries.push_back({static_cast<std::int32_t>(100000 * u * u * u),
                           static_cast<std::int64_t>(random() % 1000) * 1000, fmt::format("{:016X}", index)});
    }
    constexpr int Batch = 500;
    for (int from = 0; from < players; from += Batch * 20)
        database.Write([&](Server::Store::Session& session) {
            for (int batch = from; batch < std::min(players, from + Batch * 20); batch += Batch)
            {
                const int to = std::min(players, batch + Batch);
                std::vector<Server::Store::Value> people;
                std::vector<Server::Store::Value> values;
                // Named as the server names a player now, key and skeleton and all: a name without its skeleton is
                // one from before skeletons, which the server shapes at start, one row at a time.
                std::string peopleSql =
                    "INSERT INTO players (id, created, display_name, display_key, display_skeleton) VALUES ";
                std::string valuesSql = "INSERT INTO statistics (player_id, name, value, updated) VALUES ";
                for (int index = batch; index < to; ++index)
                {
                    peopleSql += index == batch ? "(?, 0, ?, ?, ?)" : ", (?, 0, ?, ?, ?)";
                    valuesSql += index == batch ? "(?, 'TotalWins', ?, ?)" : ", (?, 'TotalWins', ?, ?)";
                    const std::string name = fmt::format("Player {}", index);
                    people.insert(people.end(),
                                  {entries[index].PlayerId, name, Protocol::Backend::DisplayNames::Key(name),
                                   Protocol::Backend::DisplayNames::Skeleton(name)});
                    values.insert(values.end(), {entries[index].PlayerId, std::int64_t(entries[index].Value),
                                                 entries[index].Updated});
                }
                session.Run(peopleSql, people);
                session.Run(valuesSql, values);
            }
        });
    database.Write([](Server::Store::Session& session) {
        session.Run("INSERT INTO statistic_counts (name, value, players) SELECT name, value, COUNT(*) FROM statistics "
                    "GROUP BY name, value");
        session.Run("INSERT INTO statistic_count_blocks (name, block, players) SELECT name, value / 256 AS block, "
                    "COUNT(*) FROM statistics GROUP BY name, block");
    });
    std::sort(entries.begin(), entries.end());
    return entries;
}

void Leaderboard(benchmark::State& run)
{
    constexpr int Players = 1000000;
    constexpr int Samples = 1000;
    const BenchStore store(run.range(0) == 1);
    std::vector<Entry> sorted;
    std::vector<std::string> tokens;
    {
        auto database = store.Open();
        sorted = Seed(*database, Players);
        if (!store.Address.empty())
        {
            // What autovacuum does to a table after a load this large, so that its index answers on its own. VACUUM
            // runs outside any transaction, which the store does not offer.
            PGconn* connection = PQconnectdb(store.Address.c_str());
            PQclear(PQexec(connection, "VACUUM ANALYZE"));
            PQfinish(connection);
        }
        // Sessions for players spread over the board, to ask for their own positions.
        database->Write([&](Server::Store::Session& session) {
            for (int sample = 0; sample < Samples; ++sample)
            {
                tokens.push_back(Server::Backend::Secrets::NewToken());
                session.Run("INSERT INTO sessions (token_hash, player_id, created, expires) VALUES (?, ?, 0, ?)",
                            {Server::Backend::Secrets::TokenHash(tokens.back()),
                             sorted[static_cast<std::size_t>(sample) * (Players / Samples) + sample % 7].PlayerId,
                             std::int64_t(1) << 60});
            }
        });
    }
    std::map<std::string, int> positionOf;
    for (int sample = 0; sample < Samples; ++sample)
    {
        const int at = sample * (Players / Samples) + sample % 7;
        positionOf[sorted[at].PlayerId] = at;
    }
    const ServerChild server(store.Folder / "data", store.Address);
    Client client(server.Port);
    std::mt19937 random(99);
    std::vector<double> pages;
    std::vector<double> positions;
    for ([[maybe_unused]] auto iteration : run)
    {
        for (int sample = 0; sample < Samples; ++sample)
        {
            const int start = sample < 20 ? Players - 1 - sample * 3 : static_cast<int>(random() % Players);
            const auto begin = Clock::now();
            const auto [status, body] = client.Call(
                Api::GetLeaderboard::Name,
                Json{{"StatisticName", "TotalWins"}, {"StartPosition", start}, {"MaxResultsCount", 10}}.dump(),
                tokens[0]);
            pages.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            const Json rows = Json::parse(body)["Leaderboard"];
            Require(status == 200 && rows.size() == std::min<std::size_t>(10, Players - start), "a page is short");
            for (std::size_t row = 0; row < rows.size(); ++row)
                Require(rows[row]["Position"] == start + static_cast<int>(row) &&
                            rows[row]["PlayerId"].get<std::string>() == sorted[start + row].PlayerId,
                        fmt::format("the page at {} differs from the full sort", start));
        }
        for (int sample = 0; sample < Samples; ++sample)
        {
            const auto begin = Clock::now();
            const auto [status, body] = client.Call(
                "GetLeaderboardAroundPlayer", R"({"StatisticName":"TotalWins","MaxResultsCount":10})", tokens[sample]);
            positions.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            const Json rows = Json::parse(body)["Leaderboard"];
            Require(status == 200 && !rows.empty(), "no rows around a player");
            for (const Json& row : rows)
            {
                const int position = row["Position"];
                Require(sorted[position].PlayerId == row["PlayerId"].get<std::string>(),
                        "a row around a player is out of place");
                if (const auto found = positionOf.find(row["PlayerId"].get<std::string>()); found != positionOf.end())
                    Require(found->second == position, "a player's own position differs from the full sort");
            }
        }
    }
    run.counters["page_p50_ms"] = Percentile(pages, 0.5);
    run.counters["page_p99_ms"] = Percentile(pages, 0.99);
    run.counters["own_position_p50_ms"] = Percentile(positions, 0.5);
    run.counters["own_position_p99_ms"] = Percentile(positions, 0.99);
    AddFloor(run, server.Port);
}
CROVASK_BENCHMARK(Leaderboard)
    ->Name("Backend/Leaderboard")
    ->ArgName("postgresql")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime();

/// An ordinary call beside a flood of 64 clients that each make the server hash a password: each from an address of
/// its own, signing in to made-up accounts as fast as it is answered. The ordinary call's latency is the figure, beside
/// the same call's with nothing else running, and what became of the flood's sign-ins.
void CallsBesideHashes(benchmark::State& run)
{
    constexpr int Flooders = 64;
    constexpr double Seconds = 4.0;
    const BenchStore store(false);
    const ServerChild server(store.Folder / "data", store.Address);
    Client client(server.Port);
    const std::string token =
        Json::parse(client.Call(Api::LoginWithDevice::Name, Device(0).dump()).second)["SessionTicket"];
    const auto ordinaryCalls = [&](double seconds) {
        std::vector<double> latencies;
        for (const auto end = Clock::now() + std::chrono::duration<double>(seconds); Clock::now() < end;)
        {
            const auto start = Clock::now();
            Require(client.Call(Api::GetPlayerProfile::Name, "{}", token).first == 200, "an ordinary call failed");
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return latencies;
    };
    PinThisThread(FirstLoadCore + LoadThreads);
    run.counters["alone_p50_ms"] = Percentile(ordinaryCalls(1.0), 0.5);

    for ([[maybe_unused]] auto iteration : run)
    {
        std::atomic<bool> stop = false;
        std::atomic<std::size_t> checked = 0;
        std::atomic<std::size_t> refused = 0;
        std::vector<std::jthread> flood;
        for (int flooder = 0; flooder < Flooders; ++flooder)
            flood.emplace_back([&, flooder] {
                PinThisThread(FirstLoadCore + flooder % LoadThreads);
                for (int step = 0; !stop;)
                {
                    // A server that closes a connection is called again on a new one.
                    try
                    {
                        Client own(server.Port, fmt::format("127.0.2.{}", flooder + 1));
                        for (; !stop; ++step)
                        {
                            const Json body = {{"Email", fmt::format("flood{}.{}@example.org", flooder, step)},
                                               {"Password", "made-up-password"}};
                            ++(own.Call(Api::LoginWithEmail::Name, body.dump()).first == 401 ? checked : refused);
                        }
                    }
                    catch (const std::exception&)
                    {
                        ++refused;
                    }
                }
            });
        const std::vector<double> latencies = ordinaryCalls(Seconds);
        stop = true;
        flood.clear();
        run.counters["beside_flood_p50_ms"] = Percentile(latencies, 0.5);
        run.counters["beside_flood_p99_ms"] = Percentile(latencies, 0.99);
        run.counters["flood_checked_per_s"] = static_cast<double>(checked) / Seconds;
        run.counters["flood_refused_per_s"] = static_cast<double>(refused) / Seconds;
    }
}
CROVASK_BENCHMARK(CallsBesideHashes)->Name("Backend/CallsBesideHashes")->Iterations(1)->UseRealTime();

/// The check of a stored Argon2id hash, of a device secret and of a password, on the processor the server runs on:
/// libsodium's, and the server's own as a sign-in runs it.
void Argon2id(benchmark::State& run)
{
    const Server::Backend::Secrets::Cost cost =
        run.range(0) == 0 ? Server::Backend::Secrets::DeviceSecretCost : Server::Backend::Secrets::PasswordCost;
    for ([[maybe_unused]] auto iteration : run)
    {
        const auto [perCpuSecond, perSecond] = ChecksAlone(cost, 2.0);
        run.counters["checks_per_cpu_s"] = perCpuSecond;
        run.counters["checks_per_s"] = perSecond;
        const auto [serverPerCpuSecond, serverPerSecond] = ChecksAlone(cost, 2.0, Server::Backend::Secrets::Verify);
        run.counters["server_checks_per_cpu_s"] = serverPerCpuSecond;
        run.counters["server_checks_per_s"] = serverPerSecond;
    }
    run.counters["memory_kib"] = static_cast<double>(cost.MemoryBytes / 1024);
    run.counters["passes"] = static_cast<double>(cost.Operations);
}
CROVASK_BENCHMARK(Argon2id)
    ->Name("Backend/Argon2id")
    ->ArgName("password")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime();
}
}
