/*
 * Runs one room: its seats, its properties, the events it keeps and its end. Requests are posted
 * or dispatched to the room's strand, where its timers run too, so this state needs no lock. Apart
 * from Join and Close, a request acts only if its connection holds a seat; changes reach the
 * members through Broadcast and, where the listing depends on them, the directory through Publish.
 * A seat that loses its connection may wait as inactive before it departs, and the last departure
 * leads through CloseIfEmpty to Shut.
 */
#include "server/relay/room.h"

#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "server/relay/handover.h"
#include "server/relay/relay_checks.h"
#include "server/relay/room_directory.h"
#include "server/transport/server_log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

// `directory` and `nodeCache` are held by reference and must outlive the room. The timers are
// bound to the strand, so their handlers never overlap with a request.
Room::Room(asio::any_io_executor executor, IRoomDirectory& directory, const RelayLimits& limits,
           std::atomic<std::size_t>& nodeCache, std::string appVersion, std::string name, RoomOptions options,
           std::function<void()> closed)
    : _strand(asio::make_strand(executor)),
      _directory(directory),
      _limits(limits),
      _nodeCache(nodeCache),
      _onClosed(std::move(closed)),
      _appVersion(std::move(appVersion)),
      _name(std::move(name)),
      _options(std::move(options)),
      _emptyTimer(_strand),
      _quietWatch(_strand)
{}

void Room::Join(std::shared_ptr<RelayPeer> peer, JoinRequest request)
{
    asio::post(_strand, [self = shared_from_this(), peer = std::move(peer), request = std::move(request)]() mutable {
        self->DoJoin(peer, std::move(request));
    });
}

void Room::Leave(std::shared_ptr<RelayPeer> peer, std::uint32_t requestId, bool forGood)
{
    asio::post(_strand, [self = shared_from_this(), peer = std::move(peer), requestId, forGood] {
        Seat* seat = self->SeatOf(peer.get());
        if (!seat)
            return;
        const std::size_t index = self->IndexOf(*seat);
        // He is told before the seat changes: afterwards the room holds no connection of his, and
        // Broadcast passes him by.
        peer->Removed(self.get(), requestId, Codes::Ok);
        if (forGood)
            self->Depart(index);
        else
            self->BecomeInactive(index);
    });
}

void Room::Disconnected(std::shared_ptr<RelayPeer> peer)
{
    asio::post(_strand, [self = shared_from_this(), peer = std::move(peer)] {
        if (Seat* seat = self->SeatOf(peer.get()))
            self->BecomeInactive(self->IndexOf(*seat));
    });
}

void Room::Raise(std::shared_ptr<RelayPeer> peer, Echo echo)
{
    // Nearly all a busy room does. On a thread where the room has nothing else queued, it runs at once rather than in a
    // handler of its own: it hands its frames over through `Handover` and calls the sender back no other way, and
    // anything queued for the room before it still runs first.
    asio::dispatch(_strand, [self = shared_from_this(), peer = std::move(peer), echo = std::move(echo)]() mutable {
        Seat* seat = self->SeatOf(peer.get());
        if (!seat)
            return;
        // Three bounds hold for kept events: their number in the room, their bytes there, and the
        // bytes of the node's rooms together. Other events pass even when these are reached.
        if (echo.Kept &&
            (self->_cache.size() >= self->_limits.CachedEvents ||
             self->_cacheBytes + echo.ContentSize > self->_limits.CachedEventBytes ||
             self->_nodeCache.load(std::memory_order_relaxed) + echo.ContentSize > self->_limits.NodeCachedBytes))
        {
            if (!std::exchange(self->_cacheFullLogged, true))
                ServerLog::Warning("Room {} refused events to keep: its cache, or the node's, is full",
                                   self->Describe());
            self->Refuse(peer, echo.RequestId, Codes::TooMuch, "the room keeps no more events");
            return;
        }
        // The sender is the seat the connection holds, whatever the event says inside.
        Stamp(echo, seat->Who.Actor, ++self->_sequence, seat->QuotedId, seat->Who.Actor == self->_leader);
        // The members and the cache share this one string. A refused event never gets here and
        // uses up no sequence number.
        const Frame frame = std::make_shared<const std::string>(std::move(echo.Text));
        if (echo.Kept)
        {
            // Both counters grow by the same amount, since DropCache takes `_cacheBytes` off the
            // node's.
            self->_cacheBytes += frame->size();
            self->_nodeCache.fetch_add(frame->size(), std::memory_order_relaxed);
            self->_cache.push_back(frame);
        }
        self->Broadcast(frame);
    });
}

void Room::SetMemberProperties(std::shared_ptr<RelayPeer> peer, Properties changes)
{
    asio::post(_strand, [self = shared_from_this(), peer = std::move(peer), changes = std::move(changes)] {
        Seat* seat = self->SeatOf(peer.get());
        if (!seat)
            return;
        // Measured before merging, so that a refused change leaves the member as he was.
        if (MergedSize(seat->Who.MemberProperties, changes) > Checks::MaxProperties)
        {
            self->Refuse(peer, 0, Codes::BadRequest, "a member has too many properties");
            return;
        }
        MergeProperties(seat->Who.MemberProperties, changes);
        MemberChanged changed;
        changed.Actor = seat->Who.Actor;
        changed.Changes = changes;
        self->Broadcast(MakeFrame(std::move(changed)));
    });
}

void Room::SetRoomProperties(std::shared_ptr<RelayPeer> peer, Protocol::Relay::SetRoomProperties changes)
{
    asio::post(_strand, [self = shared_from_this(), peer = std::move(peer), changes = std::move(changes)] {
        if (!self->SeatOf(peer.get()))
            return;
        RoomOptions& options = self->_options;
        if (MergedSize(options.RoomProperties, changes.Changes) > Checks::MaxProperties)
        {
            self->Refuse(peer, changes.RequestId, Codes::BadRequest, "a room has too many properties");
            return;
        }
        RoomChanged changed;
        // The keys are read before the move below takes the changes away.
        for (const auto& change : changes.Changes)
            changed.ChangedKeys.push_back(change.first);
        MergeProperties(options.RoomProperties, changes.Changes);
        // Members hear what changed, not the whole room again: they merge it into what they have.
        Properties changedProperties = std::move(changes.Changes);
        // This tests whether the request carries the field, not what it says: `Open` set to false
        // is applied and named in `ChangedKeys`, while an absent one stays as it was. A new
        // `MemberTimeToLive` holds for members who drop from now on; waits already running keep
        // their time.
        const auto set = [&](auto& field, const auto& value, const char* key) {
            if (value)
            {
                field = *value;
                changed.ChangedKeys.emplace_back(key);
            }
        };
        set(options.Open, changes.Open, "Open");
        set(options.Visible, changes.Visible, "Visible");
        set(options.MaxMembers, changes.MaxMembers, "MaxMembers");
        set(options.MemberTimeToLive, changes.MemberTimeToLive, "MemberTimeToLive");
        set(options.ListedProperties, changes.ListedProperties, "ListedProperties");
        changed.Room = self->Snapshot(false);
        changed.Room.RoomProperties = std::move(changedProperties);
        self->Broadcast(MakeFrame(std::move(changed)));
        self->Publish();
    });
}

void Room::Close(int code)
{
    asio::post(_strand, [self = shared_from_this(), code] {
        if (self->_closed)
            return;
        for (Seat& seat : self->_seats)
        {
            if (seat.Peer)
                seat.Peer->Removed(self.get(), 0, code);
            // A wait that has just run out may still call its handler, which then finds no seat of
            // its actor and does nothing.
            if (seat.Expiry)
                seat.Expiry->cancel();
        }
        self->_seats.clear();
        self->CountActive();
        // Whoever waits for the room to close may end its members' connections next: they hear of it first.
        Handover::Flush();
        self->Shut();
    });
}

void Room::BecomeInactive(std::size_t index)
{
    Seat& seat = _seats[index];
    if (_options.MemberTimeToLive == 0)
    {
        Depart(index);
        return;
    }
    // The connection goes before the news is sent, so only the others hear it. `Quiet` is cleared
    // too: WatchQuiet takes a seat without a connection as not quiet, and would otherwise announce
    // a change.
    seat.Peer.reset();
    seat.Who.Inactive = true;
    seat.Quiet = false;
    CountActive();
    MemberLeft left;
    left.Actor = seat.Who.Actor;
    left.Inactive = true;
    Broadcast(MakeFrame(std::move(left)));

    // The leader stays the leader while he is away: his computer seats run on his machine until his time is up.
    if (!seat.Expiry)
        seat.Expiry = std::make_unique<asio::steady_timer>(_strand);
    seat.Expiry->expires_after(std::chrono::milliseconds(_options.MemberTimeToLive));
    // The actor is kept and not the index, which shifts when an earlier seat goes: with actors 1,
    // 2 and 3 seated, the last moves from index 2 to 1 once actor 1 departs. `Inactive` is checked
    // because he may have returned after the time ran out but before this runs.
    seat.Expiry->async_wait([self = shared_from_this(), actor = seat.Who.Actor](boost::system::error_code error) {
        if (error)
            return;
        const auto found = std::ranges::find(self->_seats, actor, [](const Seat& seat) { return seat.Who.Actor; });
        if (found != self->_seats.end() && found->Who.Inactive)
            self->Depart(static_cast<std::size_t>(found - self->_seats.begin()));
    });
}

void Room::Depart(std::size_t index)
{
    const int actor = _seats[index].Who.Actor;
    if (_seats[index].Expiry)
        _seats[index].Expiry->cancel();
    _seats.erase(_seats.begin() + static_cast<std::ptrdiff_t>(index));
    CountActive();

    if (actor == _leader)
    {
        // The new leader is named before the old one's departure, so that someone is there to free his seats.
        const auto active = std::ranges::find_if(_seats, [](const Seat& seat) { return !seat.Who.Inactive; });
        // The first member present leads, or else the first seat of all: with 3 away and 5 present
        // it is 5, with both away 3. With no seats it is 0, which means no leader and is not
        // announced.
        _leader = active != _seats.end() ? active->Who.Actor : _seats.empty() ? 0 : _seats.front().Who.Actor;
        if (_leader != 0)
        {
            LeaderChanged changed;
            changed.Actor = _leader;
            Broadcast(MakeFrame(std::move(changed)));
        }
    }
    MemberLeft left;
    left.Actor = actor;
    Broadcast(MakeFrame(std::move(left)));
    // This comes before the room may shut, since Publish does nothing once it is closed.
    Publish();
    CloseIfEmpty();
}

void Room::CloseIfEmpty()
{
    if (!_seats.empty() || _closed)
        return;
    // Nobody is left to rejoin: what the room kept for him goes at once, though the room may wait a while.
    DropCache();
    if (_options.EmptyRoomTimeToLive == 0)
    {
        Shut();
        return;
    }
    // Setting the time cancels an earlier wait, so each emptying gets its full time. The handler
    // looks at the seats again, as somebody may have joined while it was queued.
    _emptyTimer.expires_after(std::chrono::milliseconds(_options.EmptyRoomTimeToLive));
    _emptyTimer.async_wait([self = shared_from_this()](boost::system::error_code error) {
        if (!error && self->_seats.empty())
            self->Shut();
    });
}

void Room::WatchQuiet()
{
    // One wait runs at a time, however often this is called. The handler clears the flag first, so
    // that a room that had emptied can be watched again.
    if (std::exchange(_watchingQuiet, true))
        return;
    _quietWatch.expires_after(std::chrono::seconds(1));
    _quietWatch.async_wait([weak = weak_from_this()](boost::system::error_code error) {
        const std::shared_ptr<Room> self = weak.lock();
        if (error || !self)
            return;
        self->_watchingQuiet = false;
        if (self->_closed || self->_seats.empty())
            return;
        // A room being set up with others lets a dropped member go at once, and does not wait for a quiet one either.
        const bool keepsSeats = self->_options.MemberTimeToLive > 0;
        const auto now = std::chrono::steady_clock::now();
        for (Seat& seat : self->_seats)
        {
            // Only a change is news: a member silent for many rounds is announced once, and once
            // more when he is heard again. If `MemberTimeToLive` becomes 0, those announced as
            // quiet are taken back.
            const bool quiet = keepsSeats && seat.Peer && now - seat.Peer->LastHeard() >= QuietAfter;
            if (quiet == seat.Quiet)
                continue;
            seat.Quiet = quiet;
            MemberQuiet news;
            news.Actor = seat.Who.Actor;
            news.Quiet = quiet;
            self->Broadcast(MakeFrame(std::move(news)));
        }
        self->WatchQuiet();
    });
}

void Room::Shut()
{
    // The steps below run once, whichever comes first: Close, the last departure or the end of the
    // empty room's wait.
    if (std::exchange(_closed, true))
        return;
    _closedSeen = true;
    _emptyTimer.cancel();
    _quietWatch.cancel();
    DropCache();
    _directory.Remove(_appVersion, _name, this);
    // This comes last, once the cache's bytes are given back and the directory has been told.
    if (_onClosed)
        _onClosed();
}

void Room::DropCache()
{
    // Shut drops the cache again after CloseIfEmpty has; `_cacheBytes` is 0 by then, so nothing is
    // taken off twice. `_sequence` is left alone, and numbers go on rising if somebody joins the
    // emptied room.
    _nodeCache.fetch_sub(_cacheBytes, std::memory_order_relaxed);
    _cacheBytes = 0;
    _cache.clear();
    _cache.shrink_to_fit();
    _cacheFullLogged = false;
}

// To be called after each change to who holds a connection, or the count goes stale. It is atomic,
// so reading it does not need the strand.
void Room::CountActive()
{
    const auto active = std::ranges::count_if(_seats, [](const Seat& seat) { return seat.Peer != nullptr; });
    _activeMembers.store(static_cast<int>(active), std::memory_order_relaxed);
}

// `peer` must not be null, or an inactive seat would match. The pointer returned holds only until
// seats are added or removed.
Room::Seat* Room::SeatOf(const RelayPeer* peer)
{
    const auto found = std::ranges::find_if(_seats, [peer](const Seat& seat) { return seat.Peer.get() == peer; });
    return found != _seats.end() ? &*found : nullptr;
}

std::size_t Room::IndexOf(const Seat& seat) const
{
    return static_cast<std::size_t>(&seat - _seats.data());
}

void Room::Broadcast(const Frame& frame) const
{
    for (const Seat& seat : _seats)
    {
        if (seat.Peer)
            seat.Peer->Deliver(frame);
    }
}

void Room::Refuse(const std::shared_ptr<RelayPeer>& peer, std::uint32_t requestId, int code, std::string message) const
{
    ErrorReply reply;
    reply.RequestId = requestId;
    reply.Code = code;
    reply.Message = std::move(message);
    peer->Deliver(MakeFrame(std::move(reply)));
}

RoomSnapshot Room::Snapshot(bool members) const
{
    RoomSnapshot snapshot;
    snapshot.Name = _name;
    snapshot.Visible = _options.Visible;
    snapshot.Open = _options.Open;
    snapshot.MaxMembers = _options.MaxMembers;
    snapshot.MemberTimeToLive = _options.MemberTimeToLive;
    snapshot.LeaderActor = _leader;
    snapshot.ListedProperties = _options.ListedProperties;
    if (!members)
        return snapshot;
    snapshot.RoomProperties = _options.RoomProperties;
    const auto now = std::chrono::steady_clock::now();
    for (const Seat& seat : _seats)
    {
        snapshot.Members.push_back(seat.Who);
        if (seat.Who.Inactive && seat.Expiry)
        {
            // Of 60000 ms, a member away for 45000 has 15000 left. Where the time is over but the
            // handler has not run yet, the rest is negative and given as 0.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(seat.Expiry->expiry() - now);
            snapshot.Members.back().TimeLeft = static_cast<int>(std::max<std::int64_t>(0, left.count()));
        }
    }
    return snapshot;
}

void Room::Publish()
{
    // Publishing after Shut would hand the directory a room that it was just told to remove.
    if (_closed)
        return;
    RoomSummary summary;
    summary.Name = _name;
    summary.Open = _options.Open;
    // Inactive seats count too, so a member who only goes inactive does not change the listing.
    summary.MemberCount = static_cast<int>(_seats.size());
    summary.MaxMembers = _options.MaxMembers;
    for (const auto& property : _options.RoomProperties)
    {
        // With properties `a` and `b` and listed keys `b` and `c`, only `b` is published: a listed
        // key without a property is passed over.
        if (std::ranges::find(_options.ListedProperties, property.first) != _options.ListedProperties.end())
            summary.ListedProperties.push_back(property);
    }
    _directory.Publish(_appVersion, summary, _options.Visible);
}

std::string Room::Describe() const
{
    return fmt::format("{}/{}", _appVersion, _name);
}
}
