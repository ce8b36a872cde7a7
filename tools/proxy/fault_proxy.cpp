/*
 * Relays TCP connections from the loopback address to an upstream server and harms them as the
 * plan says. One thread runs everything: `Accept` takes each client and spawns `Serve`, which
 * connects upstream and runs a `Pump` for each direction, both sharing one `Link`. Links and their
 * list are used on that thread without a lock, while the plan and the counts are also reached by
 * callers and are guarded by the mutex. Calls from outside that must touch links are posted to the
 * thread.
 */
#include "fault_proxy.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <fmt/format.h>

#include <array>
#include <list>
#include <mutex>
#include <thread>

namespace Crovask::Tools::Proxy
{
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace
{
// Errors come back as values beside the result, so a closed socket ends a loop instead of throwing
// out of a coroutine.
constexpr auto AsTuple = asio::as_tuple(asio::use_awaitable);

/// SplitMix64: small, well mixed and the same everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// From 0 up to, not including, 1.
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

private:
    std::uint64_t _state;
};
}

class FaultProxy::Impl
{
public:
    Impl(std::string host, std::uint16_t port, FaultPlan plan, std::uint16_t listenPort)
        : _host(std::move(host)), _port(port), _plan(plan), _listenPort(listenPort), _acceptor(_context)
    {}

    // Shared by both directions of a connection: a stall or cut met in one holds for the other,
    // and `Pieces` counts the two together.
    struct Link
    {
        explicit Link(asio::io_context& context) : Client(context), Server(context) {}
        tcp::socket Client;
        tcp::socket Server;
        Random Chance{0};
        std::uint64_t Id = 0;
        int Pieces = 0;
        bool Stalled = false;
        bool Ended = false;

        void Close()
        {
            boost::system::error_code ignored;
            Client.close(ignored);
            Server.close(ignored);
        }
    };

    void Start()
    {
        const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), _listenPort);
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(asio::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen();
        // Asks the socket, because with a listen port of 0 the system picks one. It is set before
        // the thread starts, so `Port` reads it without the lock.
        _boundPort = _acceptor.local_endpoint().port();
        // Queued before the thread starts, since `run` returns at once when it has no work.
        asio::co_spawn(_context, Accept(), asio::detached);
        _thread = std::jthread([this] { _context.run(); });
    }

    void Stop()
    {
        asio::post(_context, [this] {
            boost::system::error_code ignored;
            _acceptor.close(ignored);
            for (const auto& link : _links)
                link->Close();
        });
        _context.stop();
        if (_thread.joinable())
            _thread.join();
    }

    asio::awaitable<void> Accept()
    {
        for (;;)
        {
            auto link = std::make_shared<Link>(_context);
            auto [error] = co_await _acceptor.async_accept(link->Client, AsTuple);
            if (error)
                co_return;
            {
                const std::scoped_lock lock(_mutex);
                // Each connection draws from its own sequence, so the traffic of others does not
                // shift its faults. The count is read before it is raised: with seed 1 the first
                // connection gets 1000003 and `Id` 1, the second 1000004 and `Id` 2.
                link->Chance = Random(_plan.Seed * 1000003 + _counts.Connections);
                link->Id = ++_counts.Connections;
            }
            Note(*link, "opened");
            asio::co_spawn(_context, Serve(link), asio::detached);
        }
    }

    asio::awaitable<void> Serve(std::shared_ptr<Link> link)
    {
        tcp::resolver resolver(_context);
        auto [resolveError, endpoints] = co_await resolver.async_resolve(_host, std::to_string(_port), AsTuple);
        if (resolveError)
            co_return link->Close();
        auto [connectError, connected] = co_await asio::async_connect(link->Server, endpoints, AsTuple);
        if (connectError)
            co_return link->Close();
        boost::system::error_code ignored;
        link->Client.set_option(tcp::no_delay(true), ignored);
        link->Server.set_option(tcp::no_delay(true), ignored);
        _links.push_back(link);
        asio::co_spawn(_context, Pump(link, link->Client, link->Server), asio::detached);
        co_await Pump(link, link->Server, link->Client);
        // The other pump may still be finishing; it holds its own pointer, so the sockets outlive
        // their place in the list.
        std::erase(_links, link);
    }

    // The next piece is read only after the last has been delayed and written, which keeps the
    // order within a direction. `from` and `to` refer into `link`, so the pointer must be held by
    // value for as long as the coroutine lives.
    asio::awaitable<void> Pump(std::shared_ptr<Link> link, tcp::socket& from, tcp::socket& to)
    {
        std::array<char, 16 * 1024> buffer;
        asio::steady_timer timer(_context);
        for (;;)
        {
            auto [readError, read] = co_await from.async_read_some(asio::buffer(buffer), AsTuple);
            if (readError)
                break;
            const FaultPlan plan = Plan();
            // A stalled connection is still read and the data dropped, so the sender sees an open
            // line and a close by either side is still noticed.
            if (link->Stalled)
                continue;
            // With 2 spared pieces, the third, from whichever side, is the first at risk.
            if (++link->Pieces > plan.SparedPieces)
            {
                // One roll decides both faults: with a cut chance of 0.1 and a stall chance of
                // 0.2, a roll of 0.05 cuts, 0.25 stalls and 0.6 lets the piece through.
                const double roll = link->Chance.Unit();
                if (roll < plan.CutChance)
                {
                    Count(&ProxyCounts::Cut);
                    Note(*link, "cut");
                    link->Ended = true;
                    break;
                }
                if (roll < plan.CutChance + plan.StallChance)
                {
                    // Nothing more passes either way, and nobody is told.
                    Count(&ProxyCounts::Stalled);
                    Note(*link, "stalled");
                    link->Stalled = true;
                    continue;
                }
            }
            if (plan.MaxDelay.count() > 0)
            {
                // The added 1 brings the longest delay within reach: a maximum of 50 gives 0 to
                // 50.
                timer.expires_after(std::chrono::milliseconds(link->Chance.Next() %
                                                              static_cast<std::uint64_t>(plan.MaxDelay.count() + 1)));
                co_await timer.async_wait(AsTuple);
            }
            auto [writeError, written] = co_await asio::async_write(to, asio::buffer(buffer.data(), read), AsTuple);
            if (writeError)
                break;
            const std::scoped_lock lock(_mutex);
            _counts.Bytes += read;
        }
        // The first pump to arrive tells which side ended; the other, woken by `Close`, finds the
        // mark set and stays quiet. A cut sets the mark beforehand, so it is not also told as an
        // end.
        if (!std::exchange(link->Ended, true))
            Note(*link, &from == &link->Client ? "ended by the client" : "ended by the server");
        link->Close();
    }

    FaultPlan Plan()
    {
        const std::scoped_lock lock(_mutex);
        return _plan;
    }

    void Note(const Link& link, std::string_view what) const
    {
        if (_journal)
            _journal(fmt::format("connection {} {}", link.Id, what));
    }

    void Count(std::uint64_t ProxyCounts::* counter)
    {
        const std::scoped_lock lock(_mutex);
        ++(_counts.*counter);
    }

    std::string _host;
    std::uint16_t _port;
    mutable std::mutex _mutex;
    FaultPlan _plan;
    ProxyCounts _counts;
    std::uint16_t _listenPort;
    std::uint16_t _boundPort = 0;
    asio::io_context _context;
    tcp::acceptor _acceptor;
    std::list<std::shared_ptr<Link>> _links;
    std::function<void(std::string_view)> _journal;
    std::jthread _thread;
};

FaultProxy::FaultProxy(std::string upstreamHost, std::uint16_t upstreamPort, FaultPlan plan, std::uint16_t listenPort)
    : _impl(std::make_unique<Impl>(std::move(upstreamHost), upstreamPort, plan, listenPort))
{}

FaultProxy::~FaultProxy()
{
    Stop();
}

void FaultProxy::Start()
{
    _impl->Start();
}

void FaultProxy::Stop()
{
    _impl->Stop();
}

std::uint16_t FaultProxy::Port() const
{
    return _impl->_boundPort;
}

void FaultProxy::SetPlan(FaultPlan plan)
{
    const std::scoped_lock lock(_impl->_mutex);
    _impl->_plan = plan;
}

void FaultProxy::CutAll()
{
    asio::post(_impl->_context, [impl = _impl.get()] {
        // Closing only queues the waking of the pumps, so no link leaves the list while this loop
        // walks it.
        for (const auto& link : impl->_links)
        {
            link->Close();
            impl->Count(&ProxyCounts::Cut);
            impl->Note(*link, "cut");
            link->Ended = true;
        }
    });
}

void FaultProxy::SetJournal(std::function<void(std::string_view)> journal)
{
    _impl->_journal = std::move(journal);
}

ProxyCounts FaultProxy::Counts() const
{
    const std::scoped_lock lock(_impl->_mutex);
    return _impl->_counts;
}
}
