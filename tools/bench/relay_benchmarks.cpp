// What the relay costs: idle connections held and the memory each takes, and busy five-member rooms with the time
// from a send to every echo. crovask-server runs as a child process pinned to the first of the cores it was started on,
// with one I/O thread a core, the load on the cores just above them, so that figures are per server core and one run
// keeps to a few cores. The loopback round trip between the same two cores is the floor under every latency. Both the
// server and the load need an open file for every connection, so each raises its own limit as far as the system lets
// it; the load spreads its connections over several loopback source addresses, since one address has fewer ephemeral
// ports than the largest size asks for.

#include "bench/guarded.h"
#include "server/transport/open_files.h"
#include "support/server_process.h"

#include <benchmark/benchmark.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
constexpr auto AsTuple = asio::as_tuple(asio::use_awaitable);

/// The cores the bench was started on (all of them unless `taskset` says otherwise), in order. The server's cores and
/// the load's are places among them, the server's first and the load's after, so that a run on a shared machine keeps
/// to the cores it was given.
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
/// The place of the server's first core; the floor's client and the idle connections' load take the next, as a
/// one-core run gives its load.
constexpr int ServerCore = 0;
constexpr int LoadCore = ServerCore + 1;
/// A load thread keeps up with about this many rooms and still measures the server rather than itself: past it, it
/// is busy enough for its own queue to show in the latency.
constexpr int RoomsPerLoadThread = 800;
/// Loopback source addresses the load's connections are spread over (127.0.0.1 and up); the server is on 127.0.0.1.
constexpr int SourceAddresses = 4;

/// Raises this process's open-files limit as far as the system allows, once, says what it got and returns it. The
/// server raises its own the same way.
long RaiseOpenFileLimit()
{
    static const long raised = [] {
        const Crovask::Server::OpenFileLimit files = Crovask::Server::RaiseOpenFileLimit();
        std::fprintf(stderr, "relay bench: open files %llu (was %llu)\n", static_cast<unsigned long long>(files.Now),
                     static_cast<unsigned long long>(files.Before));
        return static_cast<long>(std::min<std::uint64_t>(files.Now == 0 ? 1024 : files.Now, 1ULL << 30));
    }();
    return raised;
}

/// Processor time of one thread (`/proc/<pid>/task/<tid>/stat`) or of a whole process (`/proc/<pid>/stat`), in
/// seconds.
double ThreadCpuSeconds(const std::string& statPath)
{
    std::ifstream stat(statPath);
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    if (text.empty())
        return 0;
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int index = 3; fields >> field; ++index)
    {
        if (index == 14 || index == 15)
            ticks += std::stod(field);
        if (index == 15)
            break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Time one thread has spent ready to run but waiting for its core (`schedstat`), in seconds: what other work on
/// the same core took from it.
double ThreadWaitSeconds(const std::string& taskPath)
{
    std::ifstream schedstat(taskPath + "/schedstat");
    double running = 0;
    double waiting = 0;
    if (!(schedstat >> running >> waiting))
        return 0;
    return waiting / 1e9;
}

/// Processor time of each thread of a process, by thread id; with `waiting`, its time waiting for a core instead.
std::vector<std::pair<int, double>> ThreadsCpuSeconds(pid_t pid, bool waiting = false)
{
    std::vector<std::pair<int, double>> threads;
    const std::string folder = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* tasks = opendir(folder.c_str()))
    {
        while (const dirent* entry = readdir(tasks))
        {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = folder + "/" + entry->d_name;
            threads.emplace_back(std::atoi(entry->d_name),
                                 waiting ? ThreadWaitSeconds(task) : ThreadCpuSeconds(task + "/stat"));
        }
        closedir(tasks);
    }
    return threads;
}

/// The busiest thread's share of a core between two readings.
double BusiestThread(const std::vector<std::pair<int, double>>& before,
                     const std::vector<std::pair<int, double>>& after, double seconds)
{
    double busiest = 0;
    for (const auto& [thread, cpu] : after)
    {
        double earlier = 0;
        for (const auto& [was, wasCpu] : before)
        {
            if (was == thread)
                earlier = wasCpu;
        }
        busiest = std::max(busiest, (cpu - earlier) / seconds);
    }
    return busiest;
}

/// The core of a place; places past the cores given come round to the first of them again.
int Core(int place)
{
    return GivenCores[static_cast<std::size_t>(place) % GivenCores.size()];
}

/// Pins the calling thread to the core of `place`.
void PinThisThread(int place)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(Core(place), &set);
    sched_setaffinity(0, sizeof set, &set);
}

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

/// crovask-server on the first cores the bench was given, with one I/O thread each, on a free port and a data folder of
/// its own, with any further flags given.
class PinnedServer
{
public:
    explicit PinnedServer(int cores = 1, std::vector<std::string> flags = {})
        : _folder(std::filesystem::temp_directory_path() / ("crovask-bench-relay-" + std::to_string(getpid()))),
          _server(
              _folder / "data",
              {.Arguments = Arguments(cores, std::move(flags)), .Processors = Processors(cores), .Program = Program()})
    {}

    ~PinnedServer()
    {
        _server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    std::uint16_t Port() const { return static_cast<std::uint16_t>(_server.Port()); }

    double ResidentMegabytes() const
    {
        std::ifstream status("/proc/" + std::to_string(Pid()) + "/status");
        std::string line;
        while (std::getline(status, line))
        {
            if (line.starts_with("VmRSS:"))
                return std::stod(line.substr(6)) / 1024.0;
        }
        return 0;
    }

    pid_t Pid() const { return _server.Pid(); }

    /// Processor time the server has had, in seconds.
    double CpuSeconds() const { return ThreadCpuSeconds("/proc/" + std::to_string(Pid()) + "/stat"); }

private:
    /// The load comes from a few loopback addresses that each stand for thousands of players, as a node behind one
    /// gateway would see them: the caps on the rooms and the connections an address holds are lifted as its operator
    /// would lift them.
    static std::vector<std::string> Arguments(int cores, std::vector<std::string> flags)
    {
        std::vector<std::string> arguments = {
            "--threads", std::to_string(cores),       "--workers", "1", "--rooms-per-address",
            "1000000",   "--connections-per-address", "1000000"};
        for (const char* share : {"--new-rooms-per-address", "--new-rooms-per-address-a-minute",
                                  "--rooms-at-once-per-address", "--roomless-connections-per-address"})
        {
            if (Knows(share))
                arguments.insert(arguments.end(), {share, "1000000"});
        }
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return arguments;
    }

    /// Whether the server measured has the flag: an older build's may not, and is then run without it.
    static bool Knows(std::string_view flag)
    {
        static const std::string help = [] {
            const std::filesystem::path program =
                Program().empty() ? Crovask::Tests::ServerProcess::Program() : Program();
            std::string text;
            if (FILE* pipe = popen(("'" + program.string() + "' --help 2>&1").c_str(), "r"))
            {
                char chunk[4096];
                for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
                    text.append(chunk, read);
                pclose(pipe);
            }
            return text;
        }();
        return help.find(std::string(flag) + " ") != std::string::npos;
    }

    /// `CROVASK_BENCH_SERVER` names another build's server to measure with this same load, so that two builds are
    /// compared by one bench; otherwise the one built with it.
    static std::filesystem::path Program()
    {
        const char* other = std::getenv("CROVASK_BENCH_SERVER");
        return other ? std::filesystem::path(other) : std::filesystem::path();
    }

    /// Cores from the first, one a server thread.
    static std::vector<int> Processors(int cores)
    {
        std::vector<int> processors;
        for (int place = ServerCore; place < ServerCore + cores; ++place)
            processors.push_back(Core(place));
        return processors;
    }

    /// Raised before the server starts, which inherits it.
    long _openFiles = RaiseOpenFileLimit();
    std::filesystem::path _folder;
    Crovask::Tests::ServerProcess _server;
};

/// One thread of load, pinned to its core, with clients of its own.
class LoadThread
{
public:
    explicit LoadThread(int core) : _core(core), _guard(asio::make_work_guard(Context)) {}

    void Start()
    {
        _thread = std::jthread([this] {
            Thread = static_cast<int>(gettid());
            PinThisThread(_core);
            Context.run();
        });
    }

    void Stop()
    {
        _guard.reset();
        Context.stop();
        if (_thread.joinable())
            _thread.join();
    }

    asio::io_context Context{1};
    std::vector<std::uint32_t> LatenciesUs;
    std::atomic<int> Thread = 0;
    /// What this thread's members sent over the whole run, what the relay refused of it, and what came back to its
    /// sender; the longest of those round trips, in microseconds. Read from other threads while the load drains.
    std::atomic<std::uint64_t> Sent = 0;
    std::atomic<std::uint64_t> Refused = 0;
    std::atomic<std::uint64_t> Echoed = 0;
    std::uint32_t LongestEchoUs = 0;

private:
    int _core;
    asio::executor_work_guard<asio::io_context::executor_type> _guard;
    std::jthread _thread;
};

using Socket = websocket::stream<beast::tcp_stream>;

/// Connects and says Hello; `userId` becomes the member id that the relay's Welcome names.
asio::awaitable<std::unique_ptr<Socket>> Connect(std::uint16_t port, std::string& userId, int source = 0)
{
    auto socket = std::make_unique<Socket>(co_await asio::this_coro::executor);
    if (source % SourceAddresses != 0)
    {
        // The port is chosen at the connect, for the whole four-tuple, not at the bind.
        tcp::socket& raw = beast::get_lowest_layer(*socket).socket();
        raw.open(tcp::v4());
        const int noPort = 1;
        setsockopt(raw.native_handle(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &noPort, sizeof noPort);
        raw.bind(tcp::endpoint(asio::ip::address_v4(0x7f000001u + static_cast<unsigned>(source % SourceAddresses)), 0));
    }
    auto [connectError] = co_await beast::get_lowest_layer(*socket).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), AsTuple);
    if (connectError)
        throw std::runtime_error("cannot connect: " + connectError.message());
    beast::get_lowest_layer(*socket).socket().set_option(tcp::no_delay(true));
    co_await socket->async_handshake("127.0.0.1", "/relay", asio::use_awaitable);
    socket->text(true);
    const std::string hello =
        R"({"$type":"Hello","AppVersion":"bench","UserId":")" + userId + R"(","Name":")" + userId + R"("})";
    co_await socket->async_write(asio::buffer(hello), asio::use_awaitable);
    beast::flat_buffer buffer;
    co_await socket->async_read(buffer, asio::use_awaitable);
    // The relay never takes the Hello's id: it names the member in its Welcome.
    const std::string_view welcome(static_cast<const char*>(buffer.data().data()), buffer.size());
    constexpr std::string_view named = R"("UserId":")";
    if (const auto at = welcome.find(named); at != std::string_view::npos)
    {
        const std::string_view rest = welcome.substr(at + named.size());
        userId = std::string(rest.substr(0, rest.find('"')));
    }
    co_return socket;
}

/// Reads what the relay sends the member until the end: keeps the time from each event's send to its arrival while
/// measuring, and counts, over the whole run, the member's own events echoed back to him and those the relay refused.
asio::awaitable<void> Listen(std::shared_ptr<Socket> socket, std::string userId, LoadThread& load,
                             const std::atomic<bool>& measuring)
{
    const std::string mine = R"("SenderId":")" + userId + '"';
    beast::flat_buffer buffer;
    for (;;)
    {
        auto [error, read] = co_await socket->async_read(buffer, AsTuple);
        if (error)
            co_return;
        const std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
        constexpr std::string_view marker = R"("Content":")";
        if (const auto at = text.find(marker); at != std::string_view::npos && text.find("EventRaised") != text.npos)
        {
            std::int64_t sent = 0;
            const char* begin = text.data() + at + marker.size();
            std::from_chars(begin, text.data() + text.size(), sent);
            const auto us = static_cast<std::uint32_t>((NowNs() - sent) / 1000);
            if (measuring)
                load.LatenciesUs.push_back(us);
            if (text.find(mine) != std::string_view::npos)
            {
                load.LongestEchoUs = std::max(load.LongestEchoUs, us);
                load.Echoed.fetch_add(1, std::memory_order_relaxed);
            }
        }
        else if (text.find("ErrorReply") != std::string_view::npos)
        {
            load.Refused.fetch_add(1, std::memory_order_relaxed);
        }
        buffer.consume(buffer.size());
    }
}

/// How the members of a run got on: in their room, refused one by the relay, or lost on the way; and those answered
/// at their first try either way, by which the load paces its joins. Rooms made: those whose maker the relay took.
struct Joins
{
    std::atomic<int> RoomsMade = 0;
    std::atomic<int> Joined = 0;
    std::atomic<int> Refused = 0;
    std::atomic<int> Failed = 0;
    std::atomic<int> FirstAnswered = 0;

    int Answered() const { return FirstAnswered + Failed; }
    /// In their room, or gone for good.
    int Settled() const { return Joined + Refused + Failed; }
};

/// One member of a busy room: joins it, then raises one event a second until told to stop.
asio::awaitable<void> Member(std::uint16_t port, int room, int seat, LoadThread& load,
                             const std::atomic<bool>& measuring, const std::atomic<bool>& stopping, Joins& joins)
{
    std::string userId = "m" + std::to_string(room) + "-" + std::to_string(seat);
    std::shared_ptr<Socket> socket = co_await Connect(port, userId, room * 5 + seat);
    const std::string join = R"({"$type":"JoinOrCreateRoom","RoomName":"busy)" + std::to_string(room) +
                             R"(","Options":{"Visible":false,"MaxMembers":5}})";
    asio::steady_timer timer(load.Context);
    std::minstd_rand phase(static_cast<unsigned>(room * 5 + seat));
    // A node that holds all it can refuses new rooms; a player tries again a little later, then later still, a few
    // times, then goes.
    constexpr int Tries = 6;
    for (int attempt = 1;; ++attempt)
    {
        co_await socket->async_write(asio::buffer(join), asio::use_awaitable);
        beast::flat_buffer buffer;
        co_await socket->async_read(buffer, asio::use_awaitable);
        if (attempt == 1)
            ++joins.FirstAnswered;
        const std::string_view answer(static_cast<const char*>(buffer.data().data()), buffer.size());
        if (answer.find("RoomJoined") != std::string_view::npos)
        {
            if (answer.find(R"("Created":true)") != std::string_view::npos)
                ++joins.RoomsMade;
            break;
        }
        if (attempt == Tries)
        {
            ++joins.Refused;
            beast::get_lowest_layer(*socket).close();
            co_return;
        }
        timer.expires_after(std::chrono::milliseconds((1000 + phase() % 1000) * std::min(attempt, 3)));
        co_await timer.async_wait(asio::use_awaitable);
    }
    ++joins.Joined;
    asio::co_spawn(load.Context, Listen(socket, userId, load, measuring), asio::detached);

    timer.expires_after(std::chrono::milliseconds(phase() % 1000));
    for (;;)
    {
        co_await timer.async_wait(asio::use_awaitable);
        if (stopping)
            break;
        const std::string event =
            R"({"$type":"RaiseEvent","Code":100,"Cache":0,"Content":")" + std::to_string(NowNs()) + R"("})";
        auto [error, written] = co_await socket->async_write(asio::buffer(event), AsTuple);
        if (error)
            break;
        load.Sent.fetch_add(1, std::memory_order_relaxed);
        timer.expires_at(timer.expiry() + std::chrono::seconds(1));
    }
    // The socket stays open for the echoes still on their way; the load's end closes it.
}

double Percentile(std::vector<std::uint32_t>& values, double fraction)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at / 1000.0;
}

/// The floor: a small message to a TCP echo on the server's core and back, on loopback.
void LoopbackRoundTrip(benchmark::State& state)
{
    asio::io_context context;
    tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
    std::jthread echo([&] {
        PinThisThread(ServerCore);
        tcp::socket peer = acceptor.accept();
        peer.set_option(tcp::no_delay(true));
        char buffer[256];
        boost::system::error_code error;
        while (!error)
        {
            const std::size_t read = peer.read_some(asio::buffer(buffer), error);
            if (!error)
                asio::write(peer, asio::buffer(buffer, read), error);
        }
    });
    PinThisThread(LoadCore);
    tcp::socket client(context);
    client.connect(acceptor.local_endpoint());
    client.set_option(tcp::no_delay(true));
    const std::string message(150, 'x');
    std::vector<std::uint32_t> latencies;
    char back[256];
    for (auto _ : state)
    {
        const std::int64_t start = NowNs();
        asio::write(client, asio::buffer(message));
        asio::read(client, asio::buffer(back, message.size()));
        latencies.push_back(static_cast<std::uint32_t>((NowNs() - start) / 1000));
    }
    client.close();
    state.counters["p50_ms"] = Percentile(latencies, 0.5);
    state.counters["p99_ms"] = Percentile(latencies, 0.99);
}

/// One loopback connection's two ends, as plain descriptors.
struct SocketPair
{
    int Near = -1;
    int Far = -1;
};

/// So many loopback connections, each end with Nagle's delay off, as the server and the load set theirs.
std::vector<SocketPair> LoopbackPairs(int count)
{
    const auto noDelay = [](int socket) {
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    };
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 4096) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no loopback listener");
    std::vector<SocketPair> pairs(static_cast<std::size_t>(count));
    for (SocketPair& pair : pairs)
    {
        pair.Far = socket(AF_INET, SOCK_STREAM, 0);
        if (connect(pair.Far, reinterpret_cast<sockaddr*>(&address), length) != 0)
            throw std::runtime_error("a loopback connection failed");
        pair.Near = accept(listener, nullptr, nullptr);
        noDelay(pair.Near);
        noDelay(pair.Far);
    }
    close(listener);
    return pairs;
}

double ThisThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// Writes `bytes` to each descriptor in turn, a burst of `burst` every `pace`, for `seconds`; the processor time this
/// thread took for each write.
double PacedWrites(const std::vector<int>& to, std::size_t bytes, int burst, std::chrono::microseconds pace,
                   double seconds)
{
    const std::string frame(bytes, 'x');
    const double before = ThisThreadCpuSeconds();
    const Clock::time_point start = Clock::now();
    Clock::time_point next = start;
    std::size_t written = 0;
    while (Clock::now() - start < std::chrono::duration<double>(seconds))
    {
        for (int index = 0; index < burst; ++index)
            send(to[written++ % to.size()], frame.data(), frame.size(), MSG_NOSIGNAL);
        next += pace;
        std::this_thread::sleep_until(next);
    }
    return (ThisThreadCpuSeconds() - before) / static_cast<double>(written);
}

/// Reads whatever comes on the descriptors, as an epoll loop does, until `stop`; the processor time this thread took
/// for each read.
double ReadsAsTheyCome(const std::vector<int>& from, const std::atomic<bool>& stop)
{
    const int poll = epoll_create1(0);
    for (const int socket : from)
    {
        epoll_event interest{};
        interest.events = EPOLLIN;
        interest.data.fd = socket;
        epoll_ctl(poll, EPOLL_CTL_ADD, socket, &interest);
    }
    std::array<epoll_event, 128> ready{};
    std::array<char, 16 * 1024> sink{};
    std::size_t reads = 0;
    const double before = ThisThreadCpuSeconds();
    while (!stop)
    {
        const int count = epoll_wait(poll, ready.data(), static_cast<int>(ready.size()), 20);
        for (int index = 0; index < count; ++index, ++reads)
            recv(ready[static_cast<std::size_t>(index)].data.fd, sink.data(), sink.size(), 0);
    }
    const double cpu = ThisThreadCpuSeconds() - before;
    close(poll);
    return reads > 0 ? cpu / static_cast<double>(reads) : 0;
}

/// What the kernel alone takes on this machine for the relay's work, with nothing of the relay: over the connections
/// of 1,000 rooms of five, the server's core writes an echo's frame to each in turn, as many a second as those rooms
/// ask, while the load's core reads them; then the load writes events, one for every five echoes, and the server's
/// core reads them. An echo costs the server at least one write and a fifth of a read.
///
/// The writes go in bursts, one every `pace_us`. Every 1,000 µs, a millisecond's work goes at once, and a sleeping
/// reader is woken once for 25 echoes: the kernel's cost at its least, which bounds what the relay can reach in echoes
/// per processor-second however little its own code takes. Every 200 µs, it goes as the busy rooms' events come, one
/// room's event and its five echoes at a time, and each burst wakes both its writer and its reader: the kernel's cost
/// where every event is handled alone. A relay that finds several events at each wake lies between the two.
void LoopbackFloor(benchmark::State& state)
{
    RaiseOpenFileLimit();
    constexpr int Connections = 5000;
    constexpr std::size_t EchoBytes = 153;
    constexpr std::size_t EventBytes = 76;
    constexpr double Seconds = 3;
    std::vector<SocketPair> pairs = LoopbackPairs(Connections);
    std::vector<int> near;
    std::vector<int> far;
    for (const SocketPair& pair : pairs)
    {
        near.push_back(pair.Near);
        far.push_back(pair.Far);
    }
    const auto oneWay = [](int writerCore, int readerCore, const std::vector<int>& to, const std::vector<int>& from,
                           std::size_t bytes, int burst, std::chrono::microseconds pace, double& writeSeconds,
                           double& readSeconds) {
        std::atomic<bool> stop = false;
        std::jthread reader([&] {
            PinThisThread(readerCore);
            readSeconds = ReadsAsTheyCome(from, stop);
        });
        PinThisThread(writerCore);
        writeSeconds = PacedWrites(to, bytes, burst, pace, Seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    };
    for (auto _ : state)
    {
        double write = 0;
        double read = 0;
        double ignored = 0;
        // 25 echoes a millisecond are 1,000 rooms' 25,000 a second; 5 events a millisecond are their 5,000.
        const std::chrono::microseconds pace(state.range(0));
        const auto inAPace = [&](int aMillisecond) { return static_cast<int>(aMillisecond * pace.count() / 1000); };
        oneWay(ServerCore, LoadCore, near, far, EchoBytes, inAPace(25), pace, write, ignored);
        oneWay(LoadCore, ServerCore, far, near, EventBytes, inAPace(5), pace, ignored, read);
        state.counters["write_us"] = write * 1e6;
        state.counters["read_us"] = read * 1e6;
        state.counters["echoes_per_cpu_s"] = 1 / (write + read / 5);
    }
    for (const SocketPair& pair : pairs)
    {
        close(pair.Near);
        close(pair.Far);
    }
}

asio::awaitable<void> Hold(std::uint16_t port, std::unique_ptr<Socket>& held, int index, std::atomic<int>& open)
{
    std::string userId = "idle" + std::to_string(index);
    held = co_await Connect(port, userId, index);
    ++open;
}

/// Connections that said Hello and then nothing for a while: how many one node holds, and what each costs it.
void IdleConnections(benchmark::State& state)
{
    // Where the system will not let the limit rise far enough, as many as it allows, short of a few for the rest.
    const long limit = RaiseOpenFileLimit();
    const int wanted = static_cast<int>(std::min<long>(state.range(0), limit - 100));
    state.counters["open_files_limit"] = static_cast<double>(limit);
    for (auto _ : state)
    {
        PinnedServer server;
        const double before = server.ResidentMegabytes();
        LoadThread load(LoadCore);
        std::vector<std::unique_ptr<Socket>> held(static_cast<std::size_t>(wanted));
        std::atomic<int> open = 0;
        std::atomic<int> failed = 0;
        // A few hundred at a time, so that the listen queue never overflows.
        constexpr int Batch = 250;
        load.Start();
        for (int first = 0; first < wanted; first += Batch)
        {
            const int last = std::min(wanted, first + Batch);
            for (int index = first; index < last; ++index)
            {
                asio::co_spawn(load.Context, Hold(server.Port(), held[static_cast<std::size_t>(index)], index, open),
                               [&](std::exception_ptr error) {
                                   if (error)
                                       ++failed;
                               });
            }
            while (open + failed < last)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Idle is silent past one of the server's pings (10 s), which is when a connection gives back what only a
        // message needs.
        std::this_thread::sleep_for(std::chrono::seconds(11));
        const double after = server.ResidentMegabytes();
        state.counters["connections"] = open.load();
        state.counters["failed"] = failed.load();
        state.counters["server_mb"] = after;
        state.counters["kb_each"] = open > 0 ? (after - before) * 1024.0 / open : 0;
        asio::post(load.Context, [&] {
            for (auto& socket : held)
            {
                if (socket)
                    beast::get_lowest_layer(*socket).close();
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        load.Stop();
        held.clear();
    }
}

/// The load threads that a size needs, on the cores above the server's, eight cores at most in all and no more than
/// the bench was given, so that no load thread shares a core with the server's.
int LoadCoresFor(int rooms, int serverCores)
{
    const int needed = (rooms + RoomsPerLoadThread - 1) / RoomsPerLoadThread;
    const int cores = std::min(8, static_cast<int>(GivenCores.size()));
    return std::clamp(needed, 1, std::max(1, cores - serverCores));
}

/// What the members of a run sent, what the relay refused of it and what came back to its senders.
struct EventCounts
{
    std::uint64_t Sent = 0;
    std::uint64_t Refused = 0;
    std::uint64_t Echoed = 0;
    /// From the members' last send to the last echo of what the relay accepted, or to the end of the wait.
    double DrainSeconds = 0;

    std::uint64_t Unechoed() const { return Sent - Refused - std::min(Sent - Refused, Echoed); }
};

EventCounts CountEvents(const std::vector<std::unique_ptr<LoadThread>>& loads)
{
    EventCounts counts;
    for (const auto& load : loads)
    {
        counts.Sent += load->Sent.load(std::memory_order_relaxed);
        counts.Refused += load->Refused.load(std::memory_order_relaxed);
        counts.Echoed += load->Echoed.load(std::memory_order_relaxed);
    }
    return counts;
}

/// Once the members have been told to stop, waits for their last sends, then for the echo of every event the relay
/// accepted, for half a minute at most: one still missing then is lost, or held far longer than any player waits.
EventCounts Drain(const std::vector<std::unique_ptr<LoadThread>>& loads)
{
    // A member raises at most one more event, within a second of the word to stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(30);
    EventCounts counts = CountEvents(loads);
    while (counts.Unechoed() > 0 && Clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        counts = CountEvents(loads);
    }
    counts.DrainSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    return counts;
}

/// Rooms of five, each member raising one event a second, for ten seconds: the time from a send to each of its five
/// echoes, and what the server's cores spend on it. Over the whole run it counts the events sent, those the relay
/// accepted (all but those it answered with a refusal) and those that came back to their sender.
benchmark::UserCounters MeasureBusyRooms(int rooms, int cores, int loadCores, std::vector<std::string> flags = {})
{
    const auto seconds = std::chrono::seconds(10);
    benchmark::UserCounters counters;
    PinnedServer server(cores, std::move(flags));
    std::vector<std::unique_ptr<LoadThread>> loads;
    for (int index = 0; index < loadCores; ++index)
        loads.push_back(std::make_unique<LoadThread>(ServerCore + cores + index));
    std::atomic<bool> measuring = false;
    std::atomic<bool> stopping = false;
    Joins joins;
    for (auto& load : loads)
        load->Start();
    // A member still unanswered after four minutes counts as failed, so that a connection lost on the way cannot stall
    // the run. A full node keeps each who asks in line for up to two seconds before it refuses him, he asks six times,
    // and the load asks for its next rooms only once the last have been answered: the last of a crowd far past what
    // the node holds are answered minutes after the first.
    const auto deadline = Clock::now() + std::chrono::minutes(4);
    const auto awaitJoins = [&](int members) {
        while (joins.Answered() < members && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (int room = 0; room < rooms; ++room)
    {
        LoadThread& load = *loads[static_cast<std::size_t>(room) % loads.size()];
        for (int seat = 0; seat < 5; ++seat)
        {
            asio::co_spawn(load.Context, Member(server.Port(), room, seat, load, measuring, stopping, joins),
                           [&](std::exception_ptr error) {
                               if (error)
                                   ++joins.Failed;
                           });
        }
        if (room % 50 == 49)
            awaitJoins((room + 1) * 5);
    }
    // Those refused try again meanwhile; the window opens once every member is in his room or has gone.
    while (joins.Settled() < rooms * 5 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const double cpuBefore = server.CpuSeconds();
    const auto serverThreadsBefore = ThreadsCpuSeconds(server.Pid());
    const auto loadThreadsBefore = ThreadsCpuSeconds(getpid());
    const auto serverWaitBefore = ThreadsCpuSeconds(server.Pid(), true);
    const auto loadWaitBefore = ThreadsCpuSeconds(getpid(), true);
    measuring = true;
    std::this_thread::sleep_for(seconds);
    measuring = false;
    const double cpu = server.CpuSeconds() - cpuBefore;
    const auto serverThreadsAfter = ThreadsCpuSeconds(server.Pid());
    const auto serverWaitAfter = ThreadsCpuSeconds(server.Pid(), true);
    auto loadThreadsAfter = ThreadsCpuSeconds(getpid());
    auto loadWaitAfter = ThreadsCpuSeconds(getpid(), true);
    // Only the load's own threads count, not this one sleeping.
    const auto notLoad = [&](const std::pair<int, double>& thread) {
        return std::none_of(loads.begin(), loads.end(), [&](const auto& load) { return load->Thread == thread.first; });
    };
    std::erase_if(loadThreadsAfter, notLoad);
    std::erase_if(loadWaitAfter, notLoad);
    stopping = true;
    const EventCounts events = Drain(loads);
    for (auto& load : loads)
        load->Stop();
    std::vector<std::uint32_t> latencies;
    std::uint32_t longestEchoUs = 0;
    for (auto& load : loads)
    {
        latencies.insert(latencies.end(), load->LatenciesUs.begin(), load->LatenciesUs.end());
        longestEchoUs = std::max(longestEchoUs, load->LongestEchoUs);
    }
    const double window = std::chrono::duration<double>(seconds).count();
    counters["rooms_made"] = joins.RoomsMade.load();
    counters["rooms_refused"] = rooms - joins.RoomsMade.load();
    counters["members"] = joins.Joined.load();
    counters["failed"] = rooms * 5 - joins.Joined.load();
    counters["refused_members"] = joins.Refused.load();
    counters["events_sent"] = static_cast<double>(events.Sent);
    counters["events_accepted"] = static_cast<double>(events.Sent - events.Refused);
    counters["events_echoed"] = static_cast<double>(events.Echoed);
    counters["longest_echo_ms"] = longestEchoUs / 1000.0;
    counters["drain_s"] = events.DrainSeconds;
    counters["echoes_per_s"] = static_cast<double>(latencies.size()) / window;
    counters["p50_ms"] = Percentile(latencies, 0.5);
    counters["p99_ms"] = Percentile(latencies, 0.99);
    counters["server_cores_busy"] = cpu / window;
    counters["server_busiest_thread"] = BusiestThread(serverThreadsBefore, serverThreadsAfter, window);
    counters["load_busiest_thread"] = BusiestThread(loadThreadsBefore, loadThreadsAfter, window);
    // Shares of a second that the busiest-waiting thread stood ready while other work had its core.
    counters["server_thread_waited"] = BusiestThread(serverWaitBefore, serverWaitAfter, window);
    counters["load_thread_waited"] = BusiestThread(loadWaitBefore, loadWaitAfter, window);
    counters["echoes_per_s_per_core"] = static_cast<double>(latencies.size()) / window / cores;
    counters["echoes_per_cpu_s"] = cpu > 0 ? static_cast<double>(latencies.size()) / cpu : 0;
    counters["server_mb"] = server.ResidentMegabytes();
    return counters;
}

/// However far past what it can serve a core is loaded, no event waits this long for its echo: the relay turns new
/// rooms away at the node's limit rather than let queues of seconds build up.
constexpr double LongestEchoMs = 1000;

void BusyRooms(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.counters = MeasureBusyRooms(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2)));
        const auto sent = static_cast<std::uint64_t>(state.counters["events_sent"]);
        const auto accepted = static_cast<std::uint64_t>(state.counters["events_accepted"]);
        const auto echoed = static_cast<std::uint64_t>(state.counters["events_echoed"]);
        std::fprintf(stderr, "relay bench: %lld rooms: %llu events sent, %llu accepted, %llu echoed to their sender\n",
                     static_cast<long long>(state.range(0)), static_cast<unsigned long long>(sent),
                     static_cast<unsigned long long>(accepted), static_cast<unsigned long long>(echoed));
        if (echoed < accepted)
            state.SkipWithError("the relay accepted events that never came back to their sender");
        else if (state.counters["longest_echo_ms"] > LongestEchoMs)
            state.SkipWithError("an echo waited for a second or more: a queue of seconds built up in the relay");
    }
}

/// The most rooms that one server core holds within 20 ms at the 99th percentile, to the nearest 50 rooms, found by
/// halving the span between a size that held and one that missed: one figure to compare a change of the relay with
/// the one before. A size where any member fails to join, or any accepted event has no echo, counts as missed.
void RoomsWithinBudget(benchmark::State& state)
{
    constexpr double BudgetMs = 20;
    constexpr int Precision = 50;
    const auto holds = [](int rooms) {
        // What a core holds, not what the node's cap on rooms, the thread's busy share and its lag let it make.
        benchmark::UserCounters figures = MeasureBusyRooms(
            rooms, 1, LoadCoresFor(rooms, 1), {"--rooms-per-thread", "0", "--busy-percent", "0", "--busy-lag-ms", "0"});
        const bool held = figures["failed"] == 0 && figures["p99_ms"] < BudgetMs &&
                          figures["events_echoed"] >= figures["events_accepted"];
        // The busiest thread's share, running or ready to run, is what the relay's own busy bound reads.
        std::fprintf(stderr,
                     "relay bench: %d rooms on one core, p99 %.1f ms, busy %.0f%% and waiting %.0f%%, %.0f members "
                     "failed: %s\n",
                     rooms, static_cast<double>(figures["p99_ms"]),
                     100 * static_cast<double>(figures["server_busiest_thread"]),
                     100 * static_cast<double>(figures["server_thread_waited"]), static_cast<double>(figures["failed"]),
                     held ? "held" : "missed");
        return held;
    };
    for (auto _ : state)
    {
        int held = 0;
        auto missed = static_cast<int>(state.range(0));
        while (missed - held > Precision)
        {
            const int size = (held + missed) / 2 / Precision * Precision;
            (holds(size) ? held : missed) = size;
        }
        state.counters["rooms_held"] = held;
        state.counters["rooms_missed"] = missed;
    }
}

CROVASK_BENCHMARK(LoopbackRoundTrip)->Name("Relay/LoopbackRoundTrip")->Iterations(20000)->Unit(benchmark::kMicrosecond);
CROVASK_BENCHMARK(LoopbackFloor)->Name("Relay/LoopbackFloor")->ArgName("pace_us")->Arg(1000)->Arg(200)->Iterations(1);
CROVASK_BENCHMARK(IdleConnections)
    ->Name("Relay/IdleConnections")
    ->ArgName("connections")
    ->Arg(1000)
    ->Arg(50000)
    ->Iterations(1);
/// Each size with the load threads it needs.
void BusyRoomSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"rooms", "server_cores", "load_cores"});
    const auto add = [&](int rooms, int cores) { benchmark->Args({rooms, cores, LoadCoresFor(rooms, cores)}); };
    // Rooms and server cores: about the most each count of cores held within 20 ms at the 99th percentile when the
    // sizes were chosen, and sizes above it; `Relay/RoomsWithinBudget` finds one core's figure afresh. Beyond 3,990
    // rooms the server runs out of open files.
    constexpr std::pair<int, int> Sizes[] = {{100, 1},  {1000, 1}, {1200, 1}, {1300, 1}, {2000, 2}, {2200, 2},
                                             {2400, 2}, {3000, 3}, {3300, 3}, {3600, 3}, {3900, 3}, {3900, 4}};
    for (const auto& [rooms, cores] : Sizes)
        add(rooms, cores);
    // One core asked for about what it holds, and well past it: how the relay takes what it can serve and bears more.
    // A fast core holds more than 2,500 rooms, so the last size is well past it there too.
    add(2000, 1);
    add(2500, 1);
    add(3500, 1);
}
}

CROVASK_BENCHMARK(BusyRooms)->Name("Relay/BusyRooms")->Apply(BusyRoomSizes)->Iterations(1);
// Searched up to the size at which the server runs out of open files.
CROVASK_BENCHMARK(RoomsWithinBudget)->Name("Relay/RoomsWithinBudget")->ArgName("up_to")->Arg(3950)->Iterations(1);
