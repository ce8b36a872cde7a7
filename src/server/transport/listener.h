#pragma once

#include "server/transport/address_counts.h"
#include "server/transport/http_service.h"
#include "server/transport/refusal_log.h"
#include "server/transport/turned_away.h"
#include "server/transport/websocket_service.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Crovask::Server
{
struct ListenerLimits
{
    /// A request's headers, and its body, may be no longer than these.
    std::size_t HeaderBytes = 8 * 1024;
    std::size_t BodyBytes = 64 * 1024;
    /// A request must arrive whole within this many seconds; a kept-alive connection may idle as long.
    int RequestSeconds = 30;
    /// Connections of every kind held at once; 0 is as many as the process's open files allow, less a reserve.
    std::size_t MaxConnections = 0;
    /// Connections of every kind that one address may hold at once, so that a stranger who opens them and says
    /// nothing cannot take every one of the cap from everyone else.
    std::size_t ConnectionsPerAddress = 1000;
    /// How often the node logs refusals of one kind from one address: the first at once, the rest as a count.
    std::chrono::milliseconds RefusalLogInterval = RefusalLog::DefaultInterval;
};

/// One port, for both roles: HTTP requests go to the HTTP service, WebSocket upgrades to the WebSocket service.
/// Connections are spread over one I/O thread a core; HTTP requests are answered on a separate pool of workers.
class Listener
{
public:
    Listener(std::string host, std::uint16_t port, unsigned ioThreads, unsigned workerThreads,
             ListenerLimits limits = {});
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /// Either may be null, and is then answered with 404 or a refused upgrade. Set both before `Start`.
    void SetHttpService(IHttpService* service) { _http = service; }
    void SetWebSocketService(IWebSocketService* service) { _webSockets = service; }

    /// Speaks TLS on every connection, with this certificate chain and private key (PEM files). Set before `Start`;
    /// throws with the reason when either cannot be read or they do not match.
    void SetTls(const std::filesystem::path& certificate, const std::filesystem::path& privateKey);
    bool Secure() const { return _tls != nullptr; }

    /// Asked on the listener's thread before each accept: an error it gives is that accept's outcome, as if the
    /// system had failed it, and new connections wait in the port's queue meanwhile. It lets a test fail accepting as
    /// a process out of open files does, without using them up. Set before `Start`.
    void SetAcceptFault(std::function<boost::system::error_code()> fault) { _acceptFault = std::move(fault); }

    /// Binds and starts accepting; throws when the address cannot be had.
    void Start();
    /// Stops accepting at once; open connections are for their services to end. Then joins every thread.
    void Stop();

    /// The port bound, which is useful after asking for port 0.
    std::uint16_t Port() const { return _boundPort; }
    const std::string& Host() const { return _host; }
    /// The I/O contexts, one a thread, for services that keep work of their own on them.
    std::vector<boost::asio::io_context*> Contexts();

    /// Its own connections and those it has handed to the WebSocket service.
    std::size_t OpenConnections() const;

private:
    class Session;

    /// What the address holds: the listener's own connections from it and the WebSocket service's.
    std::size_t OpenConnectionsOf(const std::string& address) const;

    void Accept();
    void Accepted(boost::asio::io_context& target, boost::system::error_code error,
                  boost::asio::ip::tcp::socket socket);
    boost::asio::io_context& NextContext();

    std::string _host;
    std::uint16_t _requestedPort;
    std::uint16_t _boundPort = 0;
    ListenerLimits _limits;
    IHttpService* _http = nullptr;
    IWebSocketService* _webSockets = nullptr;
    std::unique_ptr<boost::asio::ssl::context> _tls;
    std::function<boost::system::error_code()> _acceptFault;
    /// Connections beyond the cap that are being answered. Declared before the contexts, which end the last of them.
    TurnedAway _turnedAway;

    std::vector<std::unique_ptr<boost::asio::io_context>> _contexts;
    std::vector<std::jthread> _threads;
    std::size_t _nextContext = 0;
    boost::asio::thread_pool _workers;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> _acceptor;
    std::unique_ptr<boost::asio::steady_timer> _acceptRetry;
    std::chrono::milliseconds _acceptDelay{0};
    std::atomic<std::size_t> _connections = 0;
    /// The listener's own connections of each address.
    AddressCounts _connectionsOf;
    std::atomic<bool> _stopped = false;
};
}
