/*
 * Composes an HTTP request as text, sends it over a blocking socket and reads until the connection
 * ends, then cuts the status and body out of the raw bytes.
 */
#include "server/support/http_client.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <fmt/format.h>

namespace Crovask::Tests
{
HttpAnswer SendHttp(std::uint16_t port, std::string_view method, std::string_view target, std::string_view body,
                    const std::vector<std::pair<std::string, std::string>>& headers, std::string_view from)
{
    namespace asio = boost::asio;
    asio::io_context context;
    asio::ip::tcp::socket socket(context);
    if (!from.empty())
    {
        // Binding needs an open socket, and port 0 lets the system pick a free one. The later
        // connect keeps this source address.
        socket.open(asio::ip::tcp::v4());
        socket.bind({asio::ip::make_address(std::string(from)), 0});
    }
    socket.connect({asio::ip::make_address("127.0.0.1"), port});
    // `Connection: close` asks the server to hang up after answering, which is what ends the read
    // below.
    std::string request = fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nConnection: close\r\n"
                                      "Content-Length: {}\r\n",
                                      method, target, port, body.size());
    for (const auto& [name, value] : headers)
        request += fmt::format("{}: {}\r\n", name, value);
    request += "\r\n";
    request += body;
    HttpAnswer answer;
    boost::system::error_code error;
    // A server may answer and close before it has read everything sent, as it does for a body that is too long.
    asio::write(socket, asio::buffer(request), error);
    // Reading to the end finishes with an end-of-file error even when all went well; the overload
    // without `error` would throw.
    asio::read(socket, asio::dynamic_buffer(answer.Raw), error);
    // In "HTTP/1.1 200 OK" the status follows nine characters, so 12 bytes are the least that hold
    // it. A shorter answer leaves 0.
    if (answer.Raw.size() >= 12)
        answer.Status = std::stoi(answer.Raw.substr(9, 3));
    if (const std::size_t end = answer.Raw.find("\r\n\r\n"); end != std::string::npos)
        answer.Body = answer.Raw.substr(end + 4);
    return answer;
}
}
