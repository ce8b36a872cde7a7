#include "server/support/own_network.h"
#include "server/transport/listener.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <regex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Crovask::Server
{
namespace
{
namespace asio = boost::asio;

class EchoService final : public IHttpService
{
public:
    HttpResponse Handle(const HttpRequest& request) override
    {
        ++Calls;
        if (request.Target == "/fail")
            throw std::runtime_error("the store is gone");
        if (request.Target == "/bad")
            return {.Status = 400, .Body = "not a request of mine"};
        return {.Body = request.Method + " " + request.Target + " " + request.Body + " " +
                        std::string(request.Header("x-name")) + (request.Secure ? " loopback" : "")};
    }

    std::atomic<int> Calls = 0;
};

/// Sends raw bytes and reads until the server closes, as an attacker's client would.
std::string Exchange(std::uint16_t port, std::string_view bytes)
{
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    asio::write(socket, asio::buffer(bytes));
    std::string answer;
    boost::system::error_code error;
    asio::read(socket, asio::dynamic_buffer(answer), error);
    return answer;
}

struct ListenerFixture : testing::Test
{
    ListenerFixture() : listener("127.0.0.1", 0, 2, 2, {.BodyBytes = 1024})
    {
        listener.SetHttpService(&service);
        listener.Start();
    }

    EchoService service;
    Listener listener;
};
}

TEST_F(ListenerFixture, AnswersRequestsOneAfterAnotherOnOneConnection)
{
    const std::string answer =
        Exchange(listener.Port(), "POST /a?b=1 HTTP/1.1\r\nHost: x\r\nX-Name: Mina\r\nContent-Length: 5\r\n\r\nhello"
                                  "GET /second HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_NE(answer.find("POST /a?b=1 hello Mina loopback"), std::string::npos) << answer;
    EXPECT_NE(answer.find("GET /second"), std::string::npos) << answer;
    EXPECT_EQ(service.Calls, 2);
}

TEST_F(ListenerFixture, RefusesWhatIsTooLargeOrUnreadableWithoutAskingTheService)
{
    const struct
    {
        std::string Bytes;
        std::string_view Status;
    } cases[] = {
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'a'), "413"},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", "431"},
        {"GET / HTTP/1.1\r\nX-Name: Mina\r\n\r\n", "400"},
        {"\x16\x03\x01 not http at all\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -4\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nhost: y\r\n\r\n", "400"},
        {"POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Name: Mina\r\n Content-Length: 4\r\n\r\nGET /", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Name: Mina\r\n\tand more\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
         "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
         "404"},
    };
    for (const auto& one : cases)
    {
        // Each is answered once and the connection closed, whatever follows.
        const std::string answer =
            Exchange(listener.Port(), one.Bytes + "GET /next HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(answer.substr(0, 12), fmt::format("HTTP/1.1 {}", one.Status)) << one.Bytes.substr(0, 60);
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    }
    EXPECT_EQ(service.Calls, 0);
}

// A head whose lines end in LF alone never ends as the reader looks for its end, but the client has sent all of it and
// waits: it is answered at once rather than when the request's time runs out.
TEST_F(ListenerFixture, AnswersAHeadWhoseLinesEndInLFAloneAtOnce)
{
    for (const std::string_view head : {"GET / HTTP/1.1\nHost: x\n\n", "GET / HTTP/1.1\r\nHost: x\n\n"})
    {
        asio::io_context context;
        asio::ip::tcp::socket socket(context);
        socket.connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        asio::write(socket, asio::buffer(head));
        std::string answer;
        pollfd readable{.fd = socket.native_handle(), .events = POLLIN, .revents = 0};
        char chunk[512];
        while (poll(&readable, 1, 5000) == 1)
        {
            const ssize_t got = recv(socket.native_handle(), chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            answer.append(chunk, static_cast<std::size_t>(got));
        }
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << head;
    }
    EXPECT_EQ(service.Calls, 0);
}

// What follows a request that was refused as unreadable, by the listener or by the service, is never read as a
// request of its own: a body the reader took for none would else be a second request that nobody sent.
TEST_F(ListenerFixture, ClosesTheConnectionAfterEvery400)
{
    for (const std::string first : {"POST /bad HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n",
                                    "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n",
                                    "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked, gzip\r\n\r\n"})
    {
        const std::string answer =
            Exchange(listener.Port(), first + "GET /smuggled HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << first << answer;
        EXPECT_EQ(answer.find("/smuggled"), std::string::npos) << answer;
        EXPECT_EQ(answer.find("HTTP/1.1", 1), std::string::npos) << answer;
    }
}

TEST_F(ListenerFixture, AServiceThatThrowsAnswers500AndTheServerGoesOn)
{
    std::vector<std::string> errors;
    ServerLog::Capture capture([&](ServerLog::Level level, std::string_view line) {
        if (level == ServerLog::Level::Error)
            errors.emplace_back(line);
    });
    const std::string failed = Exchange(listener.Port(), "GET /fail HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(failed.substr(0, 12), "HTTP/1.1 500");
    EXPECT_EQ(failed.find("the store is gone"), std::string::npos) << "no inner detail reaches the client";
    const std::string next = Exchange(listener.Port(), "GET /next HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(next.substr(0, 12), "HTTP/1.1 200");
    EXPECT_EQ(errors, std::vector<std::string>{"An HTTP request to /fail failed: the store is gone"});
}

TEST_F(ListenerFixture, AnswersHeadWithTheLengthAndNoBody)
{
    const std::string answer = Exchange(listener.Port(), "HEAD /files/a HTTP/1.1\r\nHost: x\r\n\r\n"
                                                         "GET /next HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string head = answer.substr(0, answer.find("\r\n\r\n") + 4);
    EXPECT_NE(head.find(fmt::format("Content-Length: {}", std::string("HEAD /files/a   loopback").size())),
              std::string::npos)
        << head;
    // What follows the head's headers is the next answer, not a body that a kept-alive client would misread.
    EXPECT_EQ(answer.substr(head.size(), 12), "HTTP/1.1 200") << answer;
    EXPECT_EQ(answer.find("HEAD /files/a"), std::string::npos);
}

namespace
{
/// Whether a listener on `host` takes a request from `from` for one from this machine.
bool CountedLoopback(const std::string& host, const std::string& from)
{
    EchoService service;
    Listener listener(host, 0, 1, 1);
    listener.SetHttpService(&service);
    listener.Start();
    const asio::ip::address address = asio::ip::make_address(from);
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    socket.open(address.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
    socket.bind({address, 0});
    socket.connect({address.is_v4() ? asio::ip::make_address("127.0.0.1") : address, listener.Port()});
    asio::write(socket, asio::buffer(std::string_view("GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")));
    std::string answer;
    boost::system::error_code error;
    asio::read(socket, asio::dynamic_buffer(answer), error);
    return answer.ends_with(" loopback");
}
}

// A request from this machine is one from all of 127.0.0.0/8 and ::1, also as a listener on both families hears
// IPv4, and from nowhere else.
TEST(Listener, TakesLoopbackForEveryAddressOfThisMachineAndNoOther)
{
    // First, while the test has no threads: a network of its own lends it an address that is not this machine's.
    const Tests::OwnNetworkRun outside =
        Tests::InOwnNetwork({"2001:db8::5"}, [] { return CountedLoopback("::", "2001:db8::5") ? "loopback" : "not"; });
    const struct
    {
        std::string Host;
        std::string From;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"}, {"0.0.0.0", "127.0.0.9"}, {"::", "127.0.0.1"}, {"::", "127.255.0.3"}, {"::", "::1"},
    };
    for (const auto& one : cases)
        EXPECT_TRUE(CountedLoopback(one.Host, one.From)) << one.From << " to " << one.Host;
    // The addresses of this machine are checked wherever the test runs; the one from elsewhere needs the network.
    ASSERT_TRUE(outside.Ran) << outside.Answer;
    EXPECT_EQ(outside.Answer, "not");
}

TEST(Listener, AnswersAConnectionBeyondTheCapAtOnceAndLogsTheRefusalsOnce)
{
    RefusalLog::Shared().Flush();
    std::atomic<int> lines = 0;
    ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) {
        lines += line.find("beyond the cap") != std::string_view::npos;
    });
    EchoService service;
    Listener listener("127.0.0.1", 0, 1, 1,
                      {.MaxConnections = 2, .RefusalLogInterval = std::chrono::milliseconds(200)});
    listener.SetHttpService(&service);
    listener.Start();
    asio::io_context context;
    std::vector<asio::ip::tcp::socket> held;
    for (int i = 0; i < 2; ++i)
        held.emplace_back(context).connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
    for (int i = 0; i < 20; ++i)
    {
        // It is told before it has said anything.
        asio::ip::tcp::socket late(context);
        late.connect({asio::ip::make_address("127.0.0.1"), listener.Port()});
        std::string answer;
        boost::system::error_code error;
        asio::read(late, asio::dynamic_buffer(answer), error);
        ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 503") << answer;
    }
    EXPECT_EQ(lines, 1);
    // Once the interval is over, the next refusal brings the count of those before it.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Exchange(listener.Port(), "");
    EXPECT_EQ(lines, 3);
    held.clear();
    EXPECT_EQ(service.Calls, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (listener.OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_NE(Exchange(listener.Port(), "GET /a HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").find("200"),
              std::string::npos);
}

/// Lines that say accepting failed, as the log writes them.
struct AcceptFailures
{
    AcceptFailures()
        : capture([this](ServerLog::Level, std::string_view line) {
              const std::scoped_lock lock(mutex);
              if (line.find("accepting them failed") != std::string_view::npos)
                  lines.emplace_back(line);
          })
    {
        // What an earlier test left counted is not this one's.
        RefusalLog::Shared().Flush();
        const std::scoped_lock lock(mutex);
        lines.clear();
    }

    /// At most the first line and one with the count of the rest, which counts no more than `tries`.
    void ExpectSaidOnce(int tries)
    {
        RefusalLog::Shared().Flush();
        const std::scoped_lock lock(mutex);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), 2u);
        std::smatch more;
        if (lines.size() == 2 && std::regex_search(lines[1], more, std::regex(R"(([0-9]+) more times)")))
            EXPECT_LT(std::stoi(more[1]), tries) << lines[1];
    }

    std::mutex mutex;
    std::vector<std::string> lines;
    ServerLog::Capture capture;
};

/// A plain socket to the listener, which reads with a time limit: a listener that never answers fails the test
/// rather than hanging it.
class Client
{
public:
    explicit Client(std::uint16_t port) : _socket(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_socket < 0 || connect(_socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
            throw std::runtime_error("cannot connect");
    }
    ~Client() { close(_socket); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    void Send(std::string_view bytes) const
    {
        if (write(_socket, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot send");
    }

    /// Reads until `text` has come, the server closes or `patience` is over, and gives what came.
    std::string ReadUntil(std::string_view text, std::chrono::milliseconds patience)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (_read.find(text) == std::string::npos)
        {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd readable{.fd = _socket, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1)
                break;
            char bytes[4096];
            const auto read = ::read(_socket, bytes, sizeof bytes);
            if (read <= 0)
                break;
            _read.append(bytes, static_cast<std::size_t>(read));
        }
        return std::exchange(_read, {});
    }

private:
    int _socket;
    std::string _read;
};

// While accepting fails for want of open files, the listener waits longer between tries rather than spinning, says so
// once, and goes on serving the connections it holds; once files are free, it takes those that waited meanwhile.
TEST(Listener, BacksOffWhileAcceptingFailsForWantOfOpenFilesAndServesWhatItHolds)
{
    using Clock = std::chrono::steady_clock;
    AcceptFailures failures;
    // Declared before the listener, whose thread asks the fault until it stops.
    std::atomic<bool> outOfFiles = false;
    std::mutex mutex;
    std::condition_variable tried;
    std::vector<Clock::time_point> tries;
    EchoService service;
    Listener listener("127.0.0.1", 0, 1, 1);
    listener.SetHttpService(&service);
    listener.SetAcceptFault([&]() -> boost::system::error_code {
        if (!outOfFiles)
            return {};
        {
            const std::scoped_lock lock(mutex);
            tries.push_back(Clock::now());
        }
        tried.notify_all();
        return {EMFILE, boost::system::system_category()};
    });
    listener.Start();

    Client held(listener.Port());
    const auto ask = [&held](std::string_view target) {
        held.Send(fmt::format("GET {} HTTP/1.1\r\nHost: x\r\n\r\n", target));
        return held.ReadUntil(target, std::chrono::seconds(10));
    };
    ASSERT_NE(ask("/first").find("HTTP/1.1 200"), std::string::npos);
    outOfFiles = true;
    // The accept that waits already takes one more; the tries after it fail.
    const Client last(listener.Port());
    Client waiting(listener.Port());
    waiting.Send("GET /waited HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");

    // A try that came long after the one before: the wait after it is longer still (a second), and the connection
    // held is answered within it, so the listener's thread is not what waits.
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(tried.wait_for(lock, std::chrono::seconds(10),
                                   [&] {
                                       return tries.size() >= 2 &&
                                              tries.back() - tries[tries.size() - 2] >= std::chrono::milliseconds(600);
                                   }))
            << tries.size() << " tries, none long after the one before";
    }
    const auto asked = Clock::now();
    EXPECT_NE(ask("/meanwhile").find("HTTP/1.1 200"), std::string::npos);
    EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(750));
    EXPECT_EQ(listener.OpenConnections(), 2u) << "the connection that waits is not taken yet";
    {
        const std::scoped_lock lock(mutex);
        EXPECT_LE(tries.size(), 12u) << "tries at most twice as far apart each time";
    }

    outOfFiles = false;
    EXPECT_NE(waiting.ReadUntil("GET /waited", std::chrono::seconds(5)).find("HTTP/1.1 200"), std::string::npos);
    const std::scoped_lock lock(mutex);
    failures.ExpectSaidOnce(static_cast<int>(tries.size()));
}

// The same, out of open files for real: the accepts that the system fails are spaced out, and the connections that
// waited are taken once the files are back.
TEST(Listener, BacksOffWhileOutOfOpenFiles)
{
    AcceptFailures failures;
    EchoService service;
    Listener listener("127.0.0.1", 0, 1, 1, {.MaxConnections = 100000});
    listener.SetHttpService(&service);
    // The sanitizers check an object's type through a pipe the first time a call is made through it, and while the
    // files are out they can open none. So everything that the listener does then is done once before: a connection
    // taken and closed, and two accepts that fail and are said, the second in the count that follows the first.
    std::atomic<int> rehearsed = 2;
    listener.SetAcceptFault([&]() -> boost::system::error_code {
        if (rehearsed > 0 && rehearsed.fetch_sub(1) > 0)
            return asio::error::no_descriptors;
        return {};
    });
    listener.Start();
    {
        const Client rehearsal(listener.Port());
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while ((rehearsed > 0 || listener.OpenConnections() == 0) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(listener.OpenConnections(), 1u) << "the rehearsal's connection was not taken";
    }
    const auto closed = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (listener.OpenConnections() > 0 && std::chrono::steady_clock::now() < closed)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RefusalLog::Shared().Flush();
    {
        const std::scoped_lock lock(failures.mutex);
        ASSERT_EQ(failures.lines.size(), 2u) << "the rehearsal's failed accepts were not said, and counted";
        failures.lines.clear();
    }

    constexpr int waiting = 30;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    const auto open = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
    const rlimit tight{open + 2, saved.rlim_max};
    setrlimit(RLIMIT_NOFILE, &tight);
    // The clients are a process of their own, whose open files are not the listener's. A child of a process with
    // threads may only make system calls: no allocation, no library that takes a lock another thread held. It ends
    // with the test's process, so that a test that fails cannot leave it holding the test's output open.
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(listener.Port());
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const pid_t parent = getpid();
    const pid_t clients = fork();
    if (clients == 0)
    {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(1);
        setrlimit(RLIMIT_NOFILE, &saved);
        close(ready[0]);
        for (int i = 0; i < waiting; ++i)
        {
            const int client = socket(AF_INET, SOCK_STREAM, 0);
            if (client < 0 || connect(client, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
                _exit(1);
        }
        [[maybe_unused]] const auto written = write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    // A child that could not connect closes its end, and the wait below ends.
    close(ready[1]);
    char byte = 0;
    const auto read = ::read(ready[0], &byte, 1);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::size_t takenWhileOut = listener.OpenConnections();
    RefusalLog::Shared().Flush();
    setrlimit(RLIMIT_NOFILE, &saved);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (listener.OpenConnections() < waiting && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::size_t takenAfter = listener.OpenConnections();
    kill(clients, SIGKILL);
    waitpid(clients, nullptr, 0);
    close(ready[0]);

    ASSERT_EQ(read, 1) << "the clients could not connect";
    EXPECT_LT(takenWhileOut, static_cast<std::size_t>(waiting));
    EXPECT_EQ(takenAfter, static_cast<std::size_t>(waiting));
    failures.ExpectSaidOnce(waiting);
}
}
