#pragma once

#include "protocol/relay/relay_messages.h"
#include "server/relay/address_book.h"
#include "server/relay/member_ids.h"
#include "server/relay/relay_limits.h"
#include "server/relay/thread_load.h"
#include "server/transport/address_counts.h"
#include "server/transport/websocket_service.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Crovask::Server::Relay
{
class IRoomDirectory;
class Lobby;
class RelayPeer;
class Room;
struct RoomLookup;

/// The relay role of crovask-server: the WebSocket connections at "/relay", the lobby and the rooms of this node.
/// Connections run on the listener's I/O threads, each room on a strand of one of them.
class RelayService final : public IWebSocketService
{
public:
    /// `directory` may be shared with other nodes through a database; `node` names this node in logs and `Welcome`;
    /// `ids` tells who says Hello.
    RelayService(std::vector<boost::asio::io_context*> contexts, std::unique_ptr<IRoomDirectory> directory,
                 std::string node, MemberIds ids, RelayLimits limits = {});
    ~RelayService() override;
    RelayService(const RelayService&) = delete;
    RelayService& operator=(const RelayService&) = delete;

    void Accept(boost::beast::tcp_stream stream, UpgradeRequest request, std::string remoteAddress) override;
    void AcceptSecure(SecureStream stream, UpgradeRequest request, std::string remoteAddress) override;

    /// Stops taking rooms, ends every room and connection with `ShuttingDown`, and waits until they have closed or
    /// the grace of the limits is over. The I/O threads must still run.
    void Shutdown();

    std::size_t OpenConnections() const override;
    std::size_t OpenConnectionsOf(const std::string& remoteAddress) const override;

    // What connections use.
    const RelayLimits& Limits() const { return _limits; }
    /// What waits to be written to every connection together.
    std::atomic<std::size_t>& QueuedBytes() { return _queuedBytes; }
    /// The frames of connections past their budget that were read after they were cut, together.
    std::atomic<std::size_t>& ReadAfterCut() { return _readAfterCut; }
    const std::string& Node() const { return _node; }
    const MemberIds& Ids() const { return _ids; }
    bool Stopping() const { return _stopping.load(); }
    IRoomDirectory& Directory() { return *_directory; }
    Relay::Lobby& Lobby() { return *_lobby; }
    /// Runs `work` off the I/O threads, where the directory may block.
    void Offload(std::function<void()> work);
    /// Runs `work`, which asks the directory, where it may: at once on this I/O thread when the directory answers at
    /// once, and off the I/O threads otherwise.
    void AskDirectory(std::function<void()> work);
    /// Runs `work` off the I/O threads for a client at `remoteAddress`: no more than `OffloadsPerNetwork` of one
    /// network's (its IPv6 /48, or its address) at once wait there, and the rest wait behind them, so that a crowd of
    /// one network's connections each with one lookup stands in line behind its own and not in front of everyone
    /// else's. False, and nothing is run, when the network, or the node, has as many running and waiting as the
    /// limits let it (`SessionLookupsPerNetwork`, `SessionLookupsPerNode`).
    [[nodiscard]] bool OffloadFor(const std::string& remoteAddress, std::function<void()> work);
    static constexpr std::size_t OffloadsPerNetwork = 2;
    /// A new room, on the I/O thread of the connection that makes it: its deliveries to him need no hand-over.
    /// `closed` is called once it has closed.
    std::shared_ptr<Room> MakeRoom(const std::string& appVersion, const std::string& name,
                                   const Protocol::Relay::RoomOptions& options, boost::asio::any_io_executor near,
                                   std::function<void()> closed);
    /// From any thread: the I/O thread of `near` runs too late to take a new room.
    bool Busy(const boost::asio::any_io_executor& near) const;
    /// Takes one of the rooms that the node may hold open at once, on the I/O thread of `near`, for a client at
    /// `remoteAddress`, or says that the node holds them all or that the thread takes no more now; each taken is given
    /// back once its room has closed, or at once when it was not made. Where the thread does not take it now, it may
    /// wait in line for it instead (see `ThreadLoad`), and `awaiting` is called on the thread once it is taken or its
    /// wait is over.
    ThreadLoad::Answer TakeRoom(const boost::asio::any_io_executor& near, const std::string& remoteAddress,
                                ThreadLoad::Awaiting awaiting);
    void ReturnRoom(const boost::asio::any_io_executor& near, const ThreadLoad::Ticket& ticket);
    /// From any thread: where somebody else is about to make the room `key` (its version and name), `then` waits for
    /// him to make it or give up, and true; otherwise the caller is the one about to make it, and says so with
    /// `MakerDone` once the room is made or he has given up, and whether for want of room on its thread, which
    /// `then` is told.
    bool AwaitMaker(const std::string& key, std::function<void(bool full)> then);
    void MakerDone(const std::string& key, bool full);
    /// What the connections of each address spend together.
    AddressBook& Addresses() { return _addresses; }

    std::uint64_t Register(const std::shared_ptr<RelayPeer>& peer, const std::string& remoteAddress);
    void Unregister(std::uint64_t id, const std::string& remoteAddress);
    /// A connection is in a room from now on, or in none: one in none for long counts against the smaller share of its
    /// address (`RoomlessConnectionsPerAddress`), and goes first near the node's cap.
    void InRoom(std::uint64_t id, bool in);
    /// A connection is the signed-in player's whose session its Hello carried: it counts against his connections
    /// (`ConnectionsPerPlayer`), the oldest of which makes way for it beyond them, and no longer against the share of
    /// its address's connections in no room; near the node's cap it goes only once no stranger's can.
    void SignedIn(std::uint64_t id, const std::string& player);
    bool MakeWay() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Peer
    {
        std::weak_ptr<RelayPeer> Connection;
        std::string Key;
        /// Since when it has been in no room; nothing while it is in one, or is being ended to make way.
        std::optional<Clock::time_point> RoomlessSince;
        /// While it is in a room: since when, and since when it had been in none before. A stay shorter than
        /// `RoomlessAfter` only holds its time in no room still, so that a visit to a room now and then does not make
        /// a connection that holds none one that plays.
        Clock::time_point InRoomSince;
        std::optional<Clock::time_point> RoomlessBefore;
        /// The player whose session it holds; empty for a stranger's.
        std::string Player;
        Clock::time_point Opened;
    };
    /// The connections of each network that are in no room, oldest first.
    using Roomless = std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>>;

    ThreadLoad* LoadOf(const boost::asio::any_io_executor& near) const;
    /// Ends the connections of each address that have been in no room for long, beyond its share of them; every
    /// second.
    void Sweep();
    void SweepLater();
    /// Takes the connection out of those in no room, under the lock.
    void Unlist(std::uint64_t id, Peer& peer);
    Roomless& RoomlessOf(const Peer& peer) { return peer.Player.empty() ? _roomless : _roomlessSignedIn; }
    /// Ends the oldest connection in no room for long of the network that holds the most such among `roomless`, under
    /// the lock; false when there is none.
    bool MakeWayFrom(Roomless& roomless, std::vector<std::shared_ptr<RelayPeer>>& shed);
    /// Ends it to make way, under the lock; it is posted to its own thread.
    void Shed(std::uint64_t id, Peer& peer, std::vector<std::shared_ptr<RelayPeer>>& shed);

    std::vector<boost::asio::io_context*> _contexts;
    std::unique_ptr<IRoomDirectory> _directory;
    std::string _node;
    MemberIds _ids;
    RelayLimits _limits;
    std::unique_ptr<Relay::Lobby> _lobby;
    AddressBook _addresses{_limits};
    /// The bytes that every room's cache holds together.
    std::atomic<std::size_t> _cachedBytes = 0;
    std::atomic<std::size_t> _queuedBytes = 0;
    std::atomic<std::size_t> _readAfterCut = 0;
    std::atomic<std::size_t> _openRooms = 0;
    boost::asio::thread_pool _offload{2};
    /// For each network, its work in the offload's line and the work that waits behind it.
    struct Offloads
    {
        std::size_t Lined = 0;
        std::deque<std::function<void()>> Waiting;
    };
    std::mutex _offloadsMutex;
    std::unordered_map<std::string, Offloads> _offloadsOf;
    /// Those of every network together, running or waiting.
    std::size_t _offloads = 0;
    /// Lines up one network's work, and after it the next of that network that waits.
    void LineUp(std::string key, std::function<void()> work);
    /// One for each I/O thread, when the limits bound how late they may run.
    std::vector<std::shared_ptr<ThreadLoad>> _loads;
    /// Those who wait for another to make the room they asked for, by the room.
    std::mutex _makersMutex;
    std::unordered_map<std::string, std::vector<std::function<void(bool)>>> _makers;

    mutable std::mutex _mutex;
    std::map<std::uint64_t, Peer> _peers;
    /// Strangers' connections in no room, and signed-in players'.
    Roomless _roomless;
    Roomless _roomlessSignedIn;
    /// The connections of each signed-in player, oldest first.
    std::unordered_map<std::string, std::set<std::pair<Clock::time_point, std::uint64_t>>> _playersConnections;
    std::unique_ptr<boost::asio::steady_timer> _sweep;
    /// The connections of each address.
    AddressCounts _peersOf;
    std::vector<std::weak_ptr<Room>> _rooms;
    std::uint64_t _nextPeer = 1;
    std::atomic<bool> _stopping = false;
};
}
