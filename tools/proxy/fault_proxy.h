#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// A TCP proxy of our own that puts a bad network between clients and a server: it delays what passes, stalls
/// connections so that nothing more passes either way, and cuts them, at random from a seed. The same seed and the
/// same traffic give the same faults, as far as the traffic's own timing allows.
namespace Crovask::Tools::Proxy
{
struct FaultPlan
{
    std::uint64_t Seed = 1;
    /// Each piece read waits from 0 to this long before it goes on; order is kept.
    std::chrono::milliseconds MaxDelay{0};
    /// Chances, for each piece read, that the connection is stalled (nothing more passes, nothing is closed: a network
    /// that has gone away) or cut (both sides closed at once).
    double StallChance = 0;
    double CutChance = 0;
    /// A connection is left alone for its first pieces, so that it can at least say who it is.
    int SparedPieces = 0;
};

struct ProxyCounts
{
    std::uint64_t Connections = 0;
    std::uint64_t Stalled = 0;
    std::uint64_t Cut = 0;
    std::uint64_t Bytes = 0;
};

class FaultProxy
{
public:
    /// Forwards connections made to 127.0.0.1:`listenPort` (0: any free port) to the upstream address.
    FaultProxy(std::string upstreamHost, std::uint16_t upstreamPort, FaultPlan plan, std::uint16_t listenPort = 0);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    /// Binds and starts its own thread; throws when the port cannot be had.
    void Start();
    void Stop();

    std::uint16_t Port() const;
    /// Takes effect for what is read from now on.
    void SetPlan(FaultPlan plan);
    /// Cuts every open connection now.
    void CutAll();
    /// Told, on the proxy's own thread, of each connection as it opens and ends and of each fault it suffers, such as
    /// "connection 3 stalled". Set before `Start`.
    void SetJournal(std::function<void(std::string_view)> journal);
    ProxyCounts Counts() const;

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};
}
