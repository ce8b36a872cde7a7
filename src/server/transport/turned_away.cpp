#include "server/transport/turned_away.h"

#include "server/transport/refusal_log.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <tuple>

namespace Crovask::Server
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

constexpr std::string_view Busy = "HTTP/1.1 503 Service Unavailable\r\n"
                                  "Server: crovask-server\r\n"
                                  "Content-Type: text/plain; charset=utf-8\r\n"
                                  "Content-Length: 39\r\n"
                                  "Retry-After: 5\r\n"
                                  "Connection: close\r\n\r\n"
                                  "The server is full; try again shortly.\n";

/// Turned-away connections that may wait at once for their client to read the answer. Each holds an open file, and
/// the files beyond the cap are few: the rest of a flood is answered and closed without waiting.
constexpr std::size_t MostWaiting = 16;

std::string RemoteOf(const tcp::socket& socket)
{
    boost::system::error_code ignored;
    const tcp::endpoint endpoint = socket.remote_endpoint(ignored);
    return ignored ? std::string("an unknown address") : endpoint.address().to_string();
}

/// The answer fits the socket's empty send buffer, so it is written without waiting.
void SayBusy(tcp::socket& socket, bool plain)
{
    boost::system::error_code error;
    if (plain)
    {
        socket.non_blocking(true, error);
        if (!error)
            socket.write_some(asio::buffer(Busy), error);
    }
    socket.shutdown(tcp::socket::shutdown_send, error);
}

/// What the client sent meanwhile is read and dropped before the close, so that closing does not reset the answer
/// away; it does not wait in the queue of the socket for a room that may never come.
asio::awaitable<void> Drain(tcp::socket socket, std::atomic<std::size_t>& waiting)
{
    struct Count
    {
        std::atomic<std::size_t>& Waiting;
        ~Count() { --Waiting; }
    } count{waiting};
    beast::tcp_stream stream(std::move(socket));
    stream.expires_after(std::chrono::seconds(1));
    boost::system::error_code error;
    char sink[1024];
    while (!error)
        std::tie(error, std::ignore) =
            co_await stream.async_read_some(asio::buffer(sink), asio::as_tuple(asio::use_awaitable));
    stream.close();
}
}

void TurnedAway::TurnAway(tcp::socket socket, asio::io_context& context, bool plain, std::string_view refusal,
                          std::string detail)
{
    RefusalLog::Shared().Refused(refusal, RemoteOf(socket), std::move(detail));
    SayBusy(socket, plain);
    if (_waiting.fetch_add(1) < MostWaiting)
    {
        asio::co_spawn(context, Drain(std::move(socket), _waiting), asio::detached);
        return;
    }
    --_waiting;
    boost::system::error_code ignored;
    socket.close(ignored);
}
}
