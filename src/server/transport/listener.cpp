/*
 * Accepts TCP connections and spreads them over several I/O contexts, each run by one thread,
 * while a separate pool holds the workers. Accepting is a chain on the first context: one accept
 * is outstanding, its result is judged against the cap and the share of an address, and then the
 * next begins, at once or after a wait when accepting failed. The counters behind those checks
 * take in the web sockets as well. TLS is set before the start, and stopping ends the contexts
 * before it waits for the workers.
 */
#include "server/transport/listener.h"

#include "server/transport/listener_session.h"
#include "server/transport/open_files.h"
#include "server/transport/plain_file.h"
#include "server/transport/refusal_log.h"
#include "server/transport/server_log.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include <algorithm>

namespace Crovask::Server
{
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace
{
using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;
}

// Zero threads of either kind count as one. The contexts exist from here on, before any thread
// runs them.
Listener::Listener(std::string host, std::uint16_t port, unsigned ioThreads, unsigned workerThreads,
                   ListenerLimits limits)
    : _host(std::move(host)), _requestedPort(port), _limits(limits), _workers(std::max(1u, workerThreads))
{
    for (unsigned index = 0; index < std::max(1u, ioThreads); ++index)
        _contexts.push_back(std::make_unique<asio::io_context>(1));
    // A cap of zero means none was chosen: it is derived from the number of files the process may
    // open.
    if (_limits.MaxConnections == 0)
        _limits.MaxConnections = ConnectionsForOpenFiles(OpenFilesAllowed());
    RefusalLog::Shared().SetInterval(_limits.RefusalLogInterval);
    FailureLog::Shared().SetInterval(_limits.RefusalLogInterval);
}

Listener::~Listener()
{
    Stop();
}

// Call it before `Start`, since the accepting thread reads `_tls` without a lock. Every failure
// throws.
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
    // A mismatched pair is refused here, rather than at the first client's handshake.
    if (SSL_CTX_check_private_key(tls->native_handle()) != 1)
        throw std::runtime_error(
            fmt::format("the key {} does not belong to the certificate {}", privateKey.string(), certificate.string()));
    // Stored only once all checks have passed, so a throw above leaves the earlier setting as it
    // was.
    _tls = std::move(tls);
}

// The listener still owns the contexts; the pointers are good only while it lives.
std::vector<asio::io_context*> Listener::Contexts()
{
    std::vector<asio::io_context*> contexts;
    for (auto& context : _contexts)
        contexts.push_back(context.get());
    return contexts;
}

// Takes the contexts in turn: with three of them 0, 1, 2, then 0 again. The index has no lock, as
// `Accept` calls this on the first context's thread alone.
asio::io_context& Listener::NextContext()
{
    asio::io_context& context = *_contexts[_nextContext];
    _nextContext = (_nextContext + 1) % _contexts.size();
    return context;
}

void Listener::Start()
{
    // The host must be an IP address in text form; a name is not looked up but throws. Everything
    // up to `listen` runs on the caller's thread before any other starts, so a port in use is
    // reported to the caller as an exception.
    const tcp::endpoint endpoint(asio::ip::make_address(_host), _requestedPort);
    _acceptor = std::make_unique<tcp::acceptor>(*_contexts.front());
    _acceptRetry = std::make_unique<asio::steady_timer>(*_contexts.front());
    _acceptor->open(endpoint.protocol());
    _acceptor->set_option(asio::socket_base::reuse_address(true));
    _acceptor->bind(endpoint);
    _acceptor->listen(asio::socket_base::max_listen_connections);
    // Read back from the socket, because with a requested port of 0 the system picks one.
    _boundPort = _acceptor->local_endpoint().port();

    for (auto& context : _contexts)
    {
        _threads.emplace_back([context = context.get()] {
            // Without the guard `run` would return as soon as its context had nothing to do, and
            // the thread would end before its first connection.
            WorkGuard guard(context->get_executor());
            for (;;)
            {
                try
                {
                    // Returns normally only once the context is stopped. After an exception the
                    // loop calls it again, and the handlers still queued go on.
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
        // Posted rather than called, as a real accept would deliver it: `Accepted` may call
        // `Accept` again, and direct calls would nest deeper with each fault.
        asio::post(*_contexts.front(), [this, &target, fault] { Accepted(target, fault, tcp::socket(target)); });
        return;
    }
    // The new socket belongs to the target context, but this handler runs on the acceptor's own,
    // the first.
    _acceptor->async_accept(target, [this, &target](boost::system::error_code error, tcp::socket socket) {
        Accepted(target, error, std::move(socket));
    });
}

void Listener::Accepted(asio::io_context& target, boost::system::error_code error, tcp::socket socket)
{
    // Ends the chain: no further accept is begun.
    if (error == asio::error::operation_aborted || _stopped)
        return;
    if (!error)
    {
        _acceptDelay = std::chrono::milliseconds(0);
        std::string remote;
        // The peer may be gone already; then the address stays empty and the connection passes
        // through the same checks.
        if (const tcp::endpoint endpoint = socket.remote_endpoint(error); !error)
            remote = endpoint.address().to_string();
        error = {};
        // Near the cap the relay ends a connection that has long held no room, to make way for this one; until it
        // has gone the node holds one more than its cap, which the reserve of open files leaves room for.
        const std::size_t open = OpenConnections();
        // With a cap of 1000, room is sought from 950 open connections up to 1049, and from 1050
        // on a newcomer is refused outright. With a cap below 20 the margin is 0, so nothing is
        // ever asked to make way.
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
            // The newcomer is not yet in the count: with a share of 8, the ninth is turned away
            // while eight are open.
            _turnedAway.TurnAway(std::move(socket), target, _tls == nullptr,
                                 "a connection beyond the share of one address",
                                 fmt::format("{} connections are open from it", held));
        }
        else
        {
            // Small writes go out at once instead of waiting to be joined with later ones. A
            // failure here does not keep the connection from being served.
            socket.set_option(tcp::no_delay(true), error);
            // Counted before the session is spawned, so the next accept sees this connection even
            // if its session has not begun to run. The address must be added before it is moved
            // away below.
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
        // The waits run 10, 20, 40 and so on to 640 ms, then stay at 1000 ms, until a successful
        // accept sets the delay back to 0.
        _acceptRetry->expires_after(_acceptDelay);
        _acceptRetry->async_wait([this](boost::system::error_code waited) {
            if (!waited && !_stopped)
                Accept();
        });
        // The timer carries the chain on; falling through would start a second accept beside it.
        return;
    }
    // Also reached when a peer gave up before it was accepted, which says nothing against trying
    // again at once.
    Accept();
}

// The two parts are read one after the other, so under load the sum is a close figure rather than
// an exact one.
std::size_t Listener::OpenConnections() const
{
    return _connections.load() + (_webSockets ? _webSockets->OpenConnections() : 0);
}

std::size_t Listener::OpenConnectionsOf(const std::string& address) const
{
    return _connectionsOf.Of(address) + (_webSockets ? _webSockets->OpenConnectionsOf(address) : 0);
}

// The destructor calls it too, so a second call returns at once. It waits for the workers, so none
// of them may call it. A stopped listener cannot be started again, as the flag stays set.
void Listener::Stop()
{
    if (_stopped)
        return;
    _stopped = true;
    // There is no acceptor if the listener was never started.
    if (_acceptor)
    {
        asio::post(*_contexts.front(), [this] {
            boost::system::error_code ignored;
            _acceptor->close(ignored);
            _acceptRetry->cancel();
        });
    }
    // Makes every `run` return in spite of its work guard.
    for (auto& context : _contexts)
        context->stop();
    _threads.clear();
    _workers.join();
    // Comes last, so that refusals noted until the threads ended are included.
    RefusalLog::Shared().Flush();
}
}
