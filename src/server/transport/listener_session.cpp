/*
 * Runs one accepted connection as a coroutine from its first byte to its end. Serve settles
 * whether the client speaks over loopback or TLS and then awaits Requests, which for each request
 * has ReadHead collect the header block, checks it raw, parses it, and answers or hands the stream
 * over. One buffer is shared by ReadHead and the parser, so bytes that arrive beyond one request
 * are kept for the next. The bool from Requests tells Serve whether the stream was moved away,
 * after which it must not be touched.
 */
#include "server/transport/listener_session.h"

#include "server/transport/http_messages.h"
#include "server/transport/loopback.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace Crovask::Server
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace HttpMessages;

namespace
{
constexpr std::string_view Unreadable = "The request could not be read.";

// Takes the request by value, so the coroutine's frame owns it while it waits for a worker. A
// standard exception from the service becomes a 500 here and does not by itself end the
// connection.
asio::awaitable<HttpResponse> Answer(IHttpService& service, HttpRequest request)
{
    try
    {
        co_return service.Handle(request);
    }
    catch (const std::exception& error)
    {
        ServerLog::Error("An HTTP request to {} failed: {}", request.Target, error.what());
        co_return Plain(500, "The server could not answer this request.");
    }
}
}

// Makes an awaited operation give its error as the first element of a tuple, where `use_awaitable`
// alone would throw it.
static constexpr auto AsTuple()
{
    return asio::as_tuple(asio::use_awaitable);
}

asio::awaitable<void> Listener::Session::Serve(Listener& owner, tcp::socket socket, std::string remote)
{
    // Counted from the moment it was accepted, so that a burst of connections cannot pass the cap between two.
    struct Count
    {
        Listener& Owner;
        // A copy, because `remote` is moved from when the connection goes to the WebSocket
        // service, and the destructor still needs the address then.
        std::string Address;
        ~Count()
        {
            Owner._connectionsOf.Remove(Address);
            --Owner._connections;
        }
    } count{owner, remote};

    boost::system::error_code ignored;
    const tcp::endpoint endpoint = socket.remote_endpoint(ignored);
    // An endpoint that cannot be read counts as not loopback. It is asked for before the socket is
    // moved into the stream.
    const bool loopback = !ignored && IsLoopbackAddress(endpoint.address());

    beast::tcp_stream stream(std::move(socket));
    if (!owner._tls)
    {
        // Without TLS only a loopback client counts as secure. False means the stream is still
        // held here, so its sending side is closed.
        if (!co_await Requests(owner, stream, remote, loopback))
            stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
        co_return;
    }

    SecureStream secure(std::move(stream), *owner._tls);
    beast::get_lowest_layer(secure).expires_after(std::chrono::seconds(owner._limits.RequestSeconds));
    if (auto [error] = co_await secure.async_handshake(asio::ssl::stream_base::server, AsTuple()); error)
        co_return;
    if (co_await Requests(owner, secure, remote, true))
        co_return;
    // A client that never answers the TLS shutdown holds the connection five seconds at most.
    beast::get_lowest_layer(secure).expires_after(std::chrono::seconds(5));
    co_await secure.async_shutdown(AsTuple());
}

template <class Stream>
asio::awaitable<bool> Listener::Session::Requests(Listener& owner, Stream& stream, std::string& remote, bool secure)
{
    beast::flat_buffer buffer(owner._limits.HeaderBytes);
    for (;;)
    {
        http::request_parser<http::string_body> parser;
        parser.header_limit(static_cast<std::uint32_t>(owner._limits.HeaderBytes));
        parser.body_limit(owner._limits.BodyBytes);
        // One deadline covers the wait for the request, its header and its body; bytes that
        // trickle in do not extend it.
        beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(owner._limits.RequestSeconds));

        // The header block is looked at as it came before it is parsed: the parser would take a folded line or
        // a second Host, which two readers of one request may read two ways.
        auto [headError, headBytes] = co_await ReadHead(stream, buffer);
        if (headError == asio::error::not_found)
        {
            co_await Refuse(stream, remote, HeaderTooLarge);
            co_return false;
        }
        if (headError == asio::error::invalid_argument)
        {
            co_await Refuse(stream, remote, {"a request whose lines did not end in CR LF", 400, Unreadable});
            co_return false;
        }
        if (headError)
            co_return false;
        if (const std::string_view fault = HeaderFault({static_cast<const char*>(buffer.data().data()), headBytes});
            !fault.empty())
        {
            co_await Refuse(stream, remote, {fault, 400, Unreadable});
            co_return false;
        }

        auto [readError, read] = co_await http::async_read(stream, buffer, parser, AsTuple());
        if (readError == http::error::header_limit || readError == http::error::body_limit)
        {
            co_await Refuse(stream, remote,
                            readError == http::error::header_limit
                                ? HeaderTooLarge
                                : Refusal{"a request that was too large", 413, "The request is too large."});
            co_return false;
        }
        if (readError)
        {
            // A client that left or ran out of time gets no answer; anything else is answered as
            // an unreadable request.
            if (readError != http::error::end_of_stream && readError != beast::error::timeout &&
                readError != asio::error::eof && readError != asio::error::connection_reset &&
                readError != asio::ssl::error::stream_truncated)
            {
                co_await Send(stream, ToMessage(Plain(400, Unreadable), 11, false));
            }
            co_return false;
        }

        http::request<http::string_body> message = parser.release();
        if (beast::websocket::is_upgrade(message))
        {
            if (!owner._webSockets)
            {
                co_await Send(stream, ToMessage(Plain(404, "This server has no WebSocket service."), 11, false));
                co_return false;
            }
            // The request's deadline would otherwise stay on the stream after the handover.
            beast::get_lowest_layer(stream).expires_never();
            if constexpr (std::is_same_v<Stream, beast::tcp_stream>)
                owner._webSockets->Accept(std::move(stream), std::move(message), std::move(remote));
            else
                owner._webSockets->AcceptSecure(std::move(stream), std::move(message), std::move(remote));
            co_return true;
        }

        HttpResponse response = Plain(404, "Nothing is here.");
        if (owner._http)
        {
            // The service runs on a worker, so a slow answer does not hold up the other
            // connections of this I/O thread; the coroutine then goes on where it was.
            response = co_await asio::co_spawn(owner._workers, Answer(*owner._http, ToRequest(message, remote, secure)),
                                               asio::use_awaitable);
        }
        // After a request that could not be read as meant, what follows on the connection cannot be trusted to
        // begin a request.
        const bool keepAlive = message.keep_alive() && response.Status != 400;
        const bool head = message.method() == http::verb::head;
        if (!co_await Send(stream, ToMessage(response, message.version(), keepAlive, head)) || !keepAlive)
            co_return false;
    }
}

template <class Stream>
asio::awaitable<std::pair<boost::system::error_code, std::size_t>> Listener::Session::ReadHead(
    Stream& stream, beast::flat_buffer& buffer)
{
    constexpr std::string_view End = "\r\n\r\n";
    std::size_t searched = 0;
    std::size_t checked = 0;
    for (;;)
    {
        const std::string_view data(static_cast<const char*>(buffer.data().data()), buffer.size());
        const std::size_t end = data.find(End, searched);
        // A line that ends in LF alone is refused as it comes: its head would otherwise never end, and the connection
        // would wait out its time for a header block that the client thinks it has sent.
        const std::size_t head = end == std::string_view::npos ? data.size() : end + End.size();
        // Stops at the end of the header block, as a body may hold an LF of its own. `checked`
        // lives across reads, so no byte is looked at twice.
        for (; checked < head; ++checked)
        {
            if (data[checked] == '\n' && (checked == 0 || data[checked - 1] != '\r'))
                co_return std::pair{boost::system::error_code(asio::error::invalid_argument), std::size_t(0)};
        }
        if (end != std::string_view::npos)
            co_return std::pair{boost::system::error_code(), head};
        // The empty line may be split between reads, so the next search starts three bytes back.
        // With 10 bytes that end in CR LF CR it starts at 7, and an LF arriving at index 10
        // completes the match there.
        searched = data.size() < End.size() ? 0 : data.size() - (End.size() - 1);
        // Tested after the search, so a header block that fills the buffer exactly still passes.
        if (buffer.size() >= buffer.max_size())
            co_return std::pair{boost::system::error_code(asio::error::not_found), std::size_t(0)};
        // In pieces that grow with the buffer, as the parser reads: a crowd of connections being opened holds no
        // more than their requests take while they wait for them.
        auto [error, got] = co_await stream.async_read_some(buffer.prepare(beast::read_size(buffer, 4096)), AsTuple());
        if (error)
            co_return std::pair{error, std::size_t(0)};
        buffer.commit(got);
    }
}

template <class Stream>
asio::awaitable<bool> Listener::Session::Send(Stream& stream, http::response<http::string_body> message)
{
    beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
    auto [error, written] = co_await http::async_write(stream, message, AsTuple());
    co_return !error;
}

template <class Stream>
asio::awaitable<void> Listener::Session::Refuse(Stream& stream, const std::string& remote, Refusal refusal)
{
    RefusalLog::Shared().Refused(refusal.Why, remote);
    // The write's outcome is not looked at, as the callers end the connection either way.
    co_await Send(stream, ToMessage(Plain(refusal.Status, refusal.Text), 11, false));
}
}
