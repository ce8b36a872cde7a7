#include "server/transport/listener.h"
#include "server/transport/server_log.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>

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
}
