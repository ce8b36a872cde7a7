#include "server/backend/mailer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <thread>

namespace Crovask::Server::Backend
{
namespace
{
namespace asio = boost::asio;

/// A mail server of the test's: it takes one mail on loopback and keeps what it was told.
struct OneMailServer
{
    OneMailServer() : acceptor(context, {asio::ip::make_address("127.0.0.1"), 0})
    {
        thread = std::jthread([this] {
            asio::ip::tcp::socket socket = acceptor.accept();
            std::string buffer;
            const auto line = [&] {
                const std::size_t end = asio::read_until(socket, asio::dynamic_buffer(buffer), "\r\n");
                std::string text = buffer.substr(0, end);
                buffer.erase(0, end);
                return text;
            };
            const auto say = [&](std::string_view text) { asio::write(socket, asio::buffer(text)); };
            say("220-mail.test ready\r\n220 go on\r\n");
            for (bool data = false;;)
            {
                const std::string text = line();
                if (data)
                {
                    if (text == ".\r\n")
                    {
                        data = false;
                        say("250 queued\r\n");
                        continue;
                    }
                    Message += text;
                    continue;
                }
                Commands.push_back(text.substr(0, text.size() - 2));
                if (text.starts_with("DATA"))
                {
                    data = true;
                    say("354 end with a dot\r\n");
                }
                else if (text.starts_with("QUIT"))
                {
                    say("221 bye\r\n");
                    return;
                }
                else
                    say("250 ok\r\n");
            }
        });
    }

    asio::io_context context;
    asio::ip::tcp::acceptor acceptor;
    std::vector<std::string> Commands;
    std::string Message;
    std::jthread thread;
};
}

TEST(Mailer, SendsThroughTheConfiguredMailServer)
{
    OneMailServer server;
    Mailer mailer({.Host = "127.0.0.1", .Port = server.acceptor.local_endpoint().port(), .From = "game@crovask.test"});
    mailer.Send("lucy@example.org", "Your account", "Line one\n.a line that starts with a dot\n");
    server.thread.join();
    EXPECT_EQ(server.Commands, (std::vector<std::string>{"HELO crovask-server", "MAIL FROM:<game@crovask.test>",
                                                         "RCPT TO:<lucy@example.org>", "DATA", "QUIT"}));
    EXPECT_NE(server.Message.find("Subject: Your account\r\n"), std::string::npos);
    EXPECT_NE(server.Message.find("\r\nLine one\r\n..a line that starts with a dot\r\n"), std::string::npos)
        << server.Message;
}
}
