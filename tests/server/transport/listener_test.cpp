#include "server/transport/listener.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <regex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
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
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + std::string(20000, 'a') + "\r\n\r\n", "413"},
        {"\x16\x03\x01 not http at all\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nContent-Length: -4\r\n\r\n", "400"},
        {"GET / HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: "
         "dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
         "404"},
    };
    for (const auto& one : cases)
    {
        const std::string answer = Exchange(listener.Port(), one.Bytes);
        EXPECT_EQ(answer.substr(0, 12), fmt::format("HTTP/1.1 {}", one.Status)) << one.Bytes.substr(0, 60);
    }
    EXPECT_EQ(service.Calls, 0);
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

// Out of open files, accepting fails until one is closed; the listener waits between tries rather than spinning,
// and says so once.
TEST(Listener, BacksOffWhileOutOfOpenFiles)
{
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The sanitizers open a pipe to look at memory before they report on it, and this test leaves them none: they
    // then take a sound object for a broken one. The build without them runs it.
    GTEST_SKIP() << "the sanitizers need open files of their own";
#endif
#endif
    RefusalLog::Shared().Flush();
    std::mutex mutex;
    std::vector<std::string> lines;
    ServerLog::Capture capture([&](ServerLog::Level, std::string_view line) {
        const std::scoped_lock lock(mutex);
        if (line.find("accepting them failed") != std::string_view::npos)
            lines.emplace_back(line);
    });
    EchoService service;
    Listener listener("127.0.0.1", 0, 1, 1, {.MaxConnections = 100000});
    listener.SetHttpService(&service);
    listener.Start();

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    const auto open = static_cast<rlim_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
    const rlimit tight{open + 2, saved.rlim_max};
    setrlimit(RLIMIT_NOFILE, &tight);
    // The clients are a process of their own, whose open files are not the listener's. A child of a process with
    // threads may only make system calls: no allocation, no library that takes a lock another thread held.
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(listener.Port());
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const pid_t clients = fork();
    if (clients == 0)
    {
        setrlimit(RLIMIT_NOFILE, &saved);
        close(ready[0]);
        for (int i = 0; i < 30; ++i)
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
    RefusalLog::Shared().Flush();
    setrlimit(RLIMIT_NOFILE, &saved);
    kill(clients, SIGKILL);
    waitpid(clients, nullptr, 0);
    close(ready[0]);

    ASSERT_EQ(read, 1) << "the clients could not connect";
    const std::scoped_lock lock(mutex);
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 2u);
    std::smatch more;
    if (lines.size() == 2 && std::regex_search(lines[1], more, std::regex(R"(([0-9]+) more times)")))
        EXPECT_LT(std::stoi(more[1]), 30) << "a second of tries, at most one every few milliseconds";
}
}
