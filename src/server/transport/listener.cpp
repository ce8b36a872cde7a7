#include "server/transport/listener.h"

#include "server/transport/http_messages.h"
#include "server/transport/loopback.h"
#include "server/transport/open_files.h"
#include "server/transport/plain_file.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <algorithm>

namespace Crovask::Server
{
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace HttpMessages;

namespace
{
using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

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

static constexpr auto AsTuple()
{
    return asio::as_tuple(asio::use_awaitable);
}

/// One connection: requests one after another, until it closes, idles out or becomes a WebSocket.
class Listener::Session
{
public:
    /// `remote` is the address it was counted for as it was accepted.
    static asio::awaitable<void> Serve(Listener& owner, tcp::socket socket, std::string remote)
    {
        // Counted from the moment it was accepted, so that a burst of connections cannot pass the cap between two.
        struct Count
        {
            Listener& Owner;
            std::string Address;
            ~Count()
            {
                Owner._connectionsOf.Remove(Address);
                --Owner._connections;
            }
        } count{owner, remote};

        boost::system::error_code ignored;
        const tcp::endpoint endpoint = socket.remote_endpoint(ignored);
        const bool loopback = !ignored && IsLoopbackAddress(endpoint.address());

        beast::tcp_stream stream(std::move(socket));
        if (!owner._tls)
        {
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
        beast::get_lowest_layer(secure).expires_after(std::chrono::seconds(5));
        co_await secure.async_shutdown(AsTuple());
    }

private:
    /// Answers requests until the connection ends; true when it was handed to the WebSocket service.
    template <class Stream>
    static asio::awaitable<bool> Requests(Listener& owner, Stream& stream, std::string& remote, bool secure)
    {
        beast::flat_buffer buffer(owner._limits.HeaderBytes);
        for (;;)
        {
            http::request_parser<http::string_body> parser;
            parser.header_limit(static_cast<std::uint32_t>(owner._limits.HeaderBytes));
            parser.body_limit(owner._limits.BodyBytes);
            beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(owner._limits.RequestSeconds));

            // The header block is looked at as it came before it is parsed: the parser would take a folded line or
            // a second Host, which two readers of one request may read two ways.
            auto [headError, headBytes] = co_await ReadHead(stream, buffer);
            if (headError == asio::error::not_found)
            {
                RefusalLog::Shared().Refused("a request that was too large", remote);
                co_await Send(stream, ToMessage(Plain(413, "The request is too large."), 11, false));
                co_return false;
            }
            if (headError)
                co_return false;
            if (const std::string_view fault = HeaderFault({static_cast<const char*>(buffer.data().data()), headBytes});
                !fault.empty())
            {
                RefusalLog::Shared().Refused(fault, remote);
                co_await Send(stream, ToMessage(Plain(400, "The request could not be read."), 11, false));
                co_return false;
            }

            auto [readError, read] = co_await http::async_read(stream, buffer, parser, AsTuple());
            if (readError == http::error::body_limit || readError == http::error::header_limit)
            {
                RefusalLog::Shared().Refused("a request that was too large", remote);
                co_await Send(stream, ToMessage(Plain(413, "The request is too large."), 11, false));
                co_return false;
            }
            if (readError)
            {
                if (readError != http::error::end_of_stream && readError != beast::error::timeout &&
                    readError != asio::error::eof && readError != asio::error::connection_reset &&
                    readError != asio::ssl::error::stream_truncated)
                {
                    co_await Send(stream, ToMessage(Plain(400, "The request could not be read."), 11, false));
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
                response = co_await asio::co_spawn(
                    owner._workers, Answer(*owner._http, ToRequest(message, remote, secure)), asio::use_awaitable);
            }
            // After a request that could not be read as meant, what follows on the connection cannot be trusted to
            // begin a request.
            const bool keepAlive = message.keep_alive() && response.Status != 400;
            const bool head = message.method() == http::verb::head;
            if (!co_await Send(stream, ToMessage(response, message.version(), keepAlive, head)) || !keepAlive)
                co_return false;
        }
    }

    /// Reads until the buffer holds a whole header block, up to and with its empty line, and answers its length;
    /// `not_found` when the buffer fills first. What it read stays in the buffer for the parser.
    template <class Stream>
    static asio::awaitable<std::pair<boost::system::error_code, std::size_t>> ReadHead(Stream& stream,
                                                                                       beast::flat_buffer& buffer)
    {
        constexpr std::string_view End = "\r\n\r\n";
        std::size_t searched = 0;
        for (;;)
        {
            const std::string_view data(static_cast<const char*>(buffer.data().data()), buffer.size());
            if (const std::size_t end = data.find(End, searched); end != std::string_view::npos)
                co_return std::pair{boost::system::error_code(), end + End.size()};
            searched = data.size() < End.size() ? 0 : data.size() - (End.size() - 1);
            if (buffer.size() >= buffer.max_size())
                co_return std::pair{boost::system::error_code(asio::error::not_found), std::size_t(0)};
            // In pieces that grow with the buffer, as the parser reads: a crowd of connections being opened holds no
            // more than their requests take while they wait for them.
            auto [error, got] =
                co_await stream.async_read_some(buffer.prepare(beast::read_size(buffer, 4096)), AsTuple());
            if (error)
                co_return std::pair{error, std::size_t(0)};
            buffer.commit(got);
        }
    }

    template <class Stream>
    static asio::awaitable<bool> Send(Stream& stream, http::response<http::string_body> message)
    {
        beast::get_lowest_layer(stream).expires_after(std::chrono::seconds(30));
        auto [error, written] = co_await http::async_write(stream, message, AsTuple());
        co_return !error;
    }
};

Listener::Listener(std::string host, std::uint16_t port, unsigned ioThreads, unsigned workerThreads,
                   ListenerLimits limits)
    : _host(std::move(host)), _requestedPort(port), _limits(limits), _workers(std::max(1u, workerThreads))
{
    for (unsigned index = 0; index < std::max(1u, ioThreads); ++index)
        _contexts.push_back(std::make_unique<asio::io_context>(1));
    if (_limits.MaxConnections == 0)
        _limits.MaxConnections = ConnectionsForOpenFiles(OpenFilesAllowed());
    RefusalLog::Shared().SetInterval(_limits.RefusalLogInterval);
    FailureLog::Shared().SetInterval(_limits.RefusalLogInterval);
}

Listener::~Listener()
{
    Stop();
}

void Listener::SetTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey)
{
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                     asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1 |
                     asio::ssl::context::single_dh_use);
    // TLS 1.2 offers only suites that keep past sessions secret and authenticate what they encrypt; TLS 1.3 has no
    // others.
    if (SSL_CTX_set_cipher_list(tls->native_handle(), "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:"
                                                      "ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-RSA-AES256-GCM-SHA384:"
                                                      "ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305") != 1)
        throw std::runtime_error("the TLS library offers none of the suites the server allows");
    // Read as the server starts: a FIFO or a folder in a file's place would hold the start up.
    for (const std::filesystem::path& file : {certificate, privateKey})
        if (const std::string why = NotPlainFile(file); !why.empty())
            throw std::runtime_error(why);
    try
    {
        tls->use_certificate_chain_file(certificate.string());
        tls->use_private_key_file(privateKey.string(), asio::ssl::context::pem);
    }
    catch (const boost::system::system_error& error)
    {
        throw std::runtime_error(fmt::format("cannot use the certificate {} with the key {}: {}", certificate.string(),
                                             privateKey.string(), error.code().message()));
    }
    if (SSL_CTX_check_private_key(tls->native_handle()) != 1)
        throw std::runtime_error(
            fmt::format("the key {} does not belong to the certificate {}", privateKey.string(), certificate.string()));
    _tls = std::move(tls);
}

std::vector<asio::io_context*> Listener::Contexts()
{
    std::vector<asio::io_context*> contexts;
    for (auto& context : _contexts)
        contexts.push_back(context.get());
    return contexts;
}

asio::io_context& Listener::NextContext()
{
    asio::io_context& context = *_contexts[_nextContext];
    _nextContext = (_nextContext + 1) % _contexts.size();
    return context;
}

void Listener::Start()
{
    const tcp::endpoint endpoint(asio::ip::make_address(_host), _requestedPort);
    _acceptor = std::make_unique<tcp::acceptor>(*_contexts.front());
    _acceptRetry = std::make_unique<asio::steady_timer>(*_contexts.front());
    _acceptor->open(endpoint.protocol());
    _acceptor->set_option(asio::socket_base::reuse_address(true));
    _acceptor->bind(endpoint);
    _acceptor->listen(asio::socket_base::max_listen_connections);
    _boundPort = _acceptor->local_endpoint().port();

    for (auto& context : _contexts)
    {
        _threads.emplace_back([context = context.get()] {
            WorkGuard guard(context->get_executor());
            for (;;)
            {
                try
                {
                    context->run();
                    break;
                }
                catch (const std::exception& error)
                {
                    // One connection's failure must not end everyone else's.
                    ServerLog::Error("A server thread caught: {}", error.what());
                }
            }
        });
    }
    asio::post(*_contexts.front(), [this] { Accept(); });
}

void Listener::Accept()
{
    asio::io_context& target = NextContext();
    if (const boost::system::error_code fault = _acceptFault ? _acceptFault() : boost::system::error_code())
    {
        asio::post(*_contexts.front(), [this, &target, fault] { Accepted(target, fault, tcp::socket(target)); });
        return;
    }
    _acceptor->async_accept(target, [this, &target](boost::system::error_code error, tcp::socket socket) {
        Accepted(target, error, std::move(socket));
    });
}

void Listener::Accepted(asio::io_context& target, boost::system::error_code error, tcp::socket socket)
{
    if (error == asio::error::operation_aborted || _stopped)
        return;
    if (!error)
    {
        _acceptDelay = std::chrono::milliseconds(0);
        std::string remote;
        if (const tcp::endpoint endpoint = socket.remote_endpoint(error); !error)
            remote = endpoint.address().to_string();
        error = {};
        // Near the cap the relay ends a connection that has long held no room, to make way for this one; until it
        // has gone the node holds one more than its cap, which the reserve of open files leaves room for.
        const std::size_t open = OpenConnections();
        const std::size_t nearCap = _limits.MaxConnections - _limits.MaxConnections / 20;
        const bool madeWay = open >= nearCap && open < _limits.MaxConnections + _limits.MaxConnections / 20 &&
                             _webSockets && _webSockets->MakeWay();
        if (open >= _limits.MaxConnections && !madeWay)
        {
            _turnedAway.TurnAway(std::move(socket), target, _tls == nullptr, "a connection beyond the cap",
                                 fmt::format("{} connections are open", OpenConnections()));
        }
        else if (const std::size_t held = OpenConnectionsOf(remote); held >= _limits.ConnectionsPerAddress)
        {
            _turnedAway.TurnAway(std::move(socket), target, _tls == nullptr,
                                 "a connection beyond the share of one address",
                                 fmt::format("{} connections are open from it", held));
        }
        else
        {
            socket.set_option(tcp::no_delay(true), error);
            ++_connections;
            _connectionsOf.Add(remote);
            asio::co_spawn(target, Session::Serve(*this, std::move(socket), std::move(remote)), asio::detached);
        }
    }
    else if (error != asio::error::connection_aborted)
    {
        // Out of open files, or of memory: the same call would fail again at once, so it waits a little longer each
        // time, and says so once an interval rather than once a try.
        _acceptDelay = std::clamp(_acceptDelay * 2, std::chrono::milliseconds(10), std::chrono::milliseconds(1000));
        RefusalLog::Shared().Refused("connections, since accepting them failed", "every address", error.message());
        _acceptRetry->expires_after(_acceptDelay);
        _acceptRetry->async_wait([this](boost::system::error_code waited) {
            if (!waited && !_stopped)
                Accept();
        });
        return;
    }
    Accept();
}

std::size_t Listener::OpenConnections() const
{
    return _connections.load() + (_webSockets ? _webSockets->OpenConnections() : 0);
}

std::size_t Listener::OpenConnectionsOf(const std::string& address) const
{
    return _connectionsOf.Of(address) + (_webSockets ? _webSockets->OpenConnectionsOf(address) : 0);
}

void Listener::Stop()
{
    if (_stopped)
        return;
    _stopped = true;
    if (_acceptor)
    {
        asio::post(*_contexts.front(), [this] {
            boost::system::error_code ignored;
            _acceptor->close(ignored);
            _acceptRetry->cancel();
        });
    }
    for (auto& context : _contexts)
        context->stop();
    _threads.clear();
    _workers.join();
    RefusalLog::Shared().Flush();
}
}
