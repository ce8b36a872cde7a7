#pragma once

#include "protocol/relay/relay_messages.h"
#include "server/relay/event_echo.h"
#include "server/relay/relay_limits.h"
#include "server/relay/relay_peer.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Crovask::Server::Relay
{
class IRoomDirectory;

/// What a connection brings to a join.
struct JoinRequest
{
    std::uint32_t RequestId = 0;
    std::string UserId;
    std::string Name;
    Protocol::Relay::Properties MemberProperties;
    /// A rejoin: the actor number and the secret that the first join gave.
    int RejoinActor = 0;
    std::string RejoinSecret;
    /// This request made the room.
    bool Created = false;
};

/// One room: its members, properties, leader and events. All of its work runs on its own strand, so a room never
/// waits for another and never needs a lock; every public call queues the work there and returns at once, but for
/// `Raise`, which may run at once.
class Room final : public std::enable_shared_from_this<Room>
{
public:
    /// `nodeCache` counts the bytes that every room of the node caches; `closed` is called once the room has closed.
    Room(boost::asio::any_io_executor executor, IRoomDirectory& directory, const RelayLimits& limits,
         std::atomic<std::size_t>& nodeCache, std::string appVersion, std::string name,
         Protocol::Relay::RoomOptions options, std::function<void()> closed = {});

    const std::string& AppVersion() const { return _appVersion; }
    const std::string& Name() const { return _name; }

    void Join(std::shared_ptr<RelayPeer> peer, JoinRequest request);
    /// Leaving for good gives up the seat; otherwise the member waits out his time-to-live, inactive.
    void Leave(std::shared_ptr<RelayPeer> peer, std::uint32_t requestId, bool forGood);
    /// The connection has ended without leaving.
    void Disconnected(std::shared_ptr<RelayPeer> peer);
    /// Stamps the echo and sends it to every member, the sender too: at once when called on the thread of the room's
    /// strand while the room has nothing queued, otherwise queued as the rest.
    void Raise(std::shared_ptr<RelayPeer> peer, Echo echo);
    void SetMemberProperties(std::shared_ptr<RelayPeer> peer, Protocol::Relay::Properties changes);
    void SetRoomProperties(std::shared_ptr<RelayPeer> peer, Protocol::Relay::SetRoomProperties changes);
    /// Ends the room: every member is told why and taken out.
    void Close(int code);
    /// From any thread: the room has closed.
    bool Closed() const { return _closedSeen.load(); }
    /// From any thread: the members in the room now, whom whatever one of them sends reaches.
    int ActiveMembers() const { return _activeMembers.load(std::memory_order_relaxed); }

private:
    struct Seat
    {
        Protocol::Relay::Member Who;
        /// His member id as his events' stamp gives it.
        std::string QuotedId;
        std::string Secret;
        /// Null while the member is inactive.
        std::shared_ptr<RelayPeer> Peer;
        /// The room has been told that nothing has come from him for `QuietAfter`.
        bool Quiet = false;
        std::unique_ptr<boost::asio::steady_timer> Expiry;
    };

    void DoJoin(const std::shared_ptr<RelayPeer>& peer, JoinRequest request);
    void Rejoin(const std::shared_ptr<RelayPeer>& peer, const JoinRequest& request);
    void Admit(const std::shared_ptr<RelayPeer>& peer, Seat& seat, std::uint32_t requestId, bool created);
    void BecomeInactive(std::size_t index);
    void Depart(std::size_t index);
    void CloseIfEmpty();
    /// Once a second while the room keeps seats for members who lose their line: tells the room of each member who has
    /// gone quiet, or is heard again.
    void WatchQuiet();
    /// Forgets what the room keeps for joiners, and gives its bytes back to the node.
    void DropCache();
    void CountActive();
    void Shut();

    Seat* SeatOf(const RelayPeer* peer);
    std::size_t IndexOf(const Seat& seat) const;
    void Broadcast(const Frame& frame) const;
    void Refuse(const std::shared_ptr<RelayPeer>& peer, std::uint32_t requestId, int code, std::string message) const;
    /// The room as a joiner sees it; without `members`, only its settings, without its members and properties.
    Protocol::Relay::RoomSnapshot Snapshot(bool members = true) const;
    void Publish();
    std::string Describe() const;

    boost::asio::strand<boost::asio::any_io_executor> _strand;
    IRoomDirectory& _directory;
    const RelayLimits& _limits;
    std::atomic<std::size_t>& _nodeCache;
    std::function<void()> _onClosed;
    std::string _appVersion;
    std::string _name;
    Protocol::Relay::RoomOptions _options;

    std::vector<Seat> _seats;
    int _nextActor = 1;
    int _leader = 0;
    std::int64_t _sequence = 0;
    std::vector<Frame> _cache;
    std::size_t _cacheBytes = 0;
    bool _cacheFullLogged = false;
    boost::asio::steady_timer _emptyTimer;
    boost::asio::steady_timer _quietWatch;
    bool _watchingQuiet = false;
    bool _closed = false;
    std::atomic<bool> _closedSeen = false;
    std::atomic<int> _activeMembers = 0;
};
}
