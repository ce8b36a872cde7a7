/*
 * Keeps the open connections in `_peers` and lists them oldest first: strangers in no room,
 * signed-in players in no room, and each player's own. A connection is registered as a stranger in
 * no room; SignedIn and InRoom move it between the lists, and Unregister takes it out of them.
 * MakeWay and the sweep of every second choose from the lists whom to end. The lists change only
 * under `_mutex`, and the chosen connections are called after it is released.
 */
#include "server/relay/relay_service.h"

#include "protocol/relay/relay_codes.h"
#include "server/relay/relay_peer.h"
#include "server/transport/share_key.h"

// Which connections the relay holds, which of them are in no room or are a signed-in player's, and which of them make
// way for newcomers.
namespace Crovask::Server::Relay
{
namespace Codes = Protocol::Relay::RelayCodes;

std::uint64_t RelayService::Register(const std::shared_ptr<RelayPeer>& peer, const std::string& remoteAddress)
{
    std::string key = ShareKey(remoteAddress);
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(_mutex);
    const std::uint64_t id = _nextPeer++;
    _roomless[key].emplace(now, id);
    _peers[id] = Peer{.Connection = peer, .Key = std::move(key), .RoomlessSince = now, .Opened = now};
    _peersOf.Add(remoteAddress);
    return id;
}

void RelayService::Unregister(std::uint64_t id, const std::string& remoteAddress)
{
    const std::scoped_lock lock(_mutex);
    const auto found = _peers.find(id);
    if (found == _peers.end())
        return;
    Unlist(id, found->second);
    if (const std::string& player = found->second.Player; !player.empty())
    {
        // This lookup finds an entry: SignedIn sets `Player` together with it, and clears `Player`
        // when it takes the entry out.
        const auto held = _playersConnections.find(player);
        held->second.erase({found->second.Opened, id});
        if (held->second.empty())
            _playersConnections.erase(held);
    }
    _peers.erase(found);
    _peersOf.Remove(remoteAddress);
}

void RelayService::SignedIn(std::uint64_t id, const std::string& player)
{
    std::vector<std::shared_ptr<RelayPeer>> displaced;
    {
        const std::scoped_lock lock(_mutex);
        const auto found = _peers.find(id);
        if (found == _peers.end() || !found->second.Player.empty() || player.empty())
            return;
        Peer& peer = found->second;
        // In no room, it moves from the strangers' to the players', keeping its time there.
        const std::optional<Clock::time_point> since = peer.RoomlessSince;
        // Unlist picks the list by `Player` and resets `RoomlessSince`: hence the copy above, and
        // the name set only afterwards.
        Unlist(id, peer);
        peer.Player = player;
        if (since)
        {
            peer.RoomlessSince = since;
            _roomlessSignedIn[peer.Key].emplace(*since, id);
        }
        auto& held = _playersConnections[player];
        held.emplace(peer.Opened, id);
        // His oldest make way; the one he opens now is what he means to use.
        while (held.size() > _limits.ConnectionsPerPlayer)
        {
            // The order is that of opening, not of signing in: with a limit of 2 and connections
            // opened at 10, 20 and 30, the one of 10 goes. It stays in `_peers` until Unregister,
            // which skips this set because `Player` is cleared.
            const std::uint64_t oldest = held.begin()->second;
            held.erase(held.begin());
            Peer& old = _peers.at(oldest);
            Unlist(oldest, old);
            old.Player.clear();
            if (auto connection = old.Connection.lock())
                displaced.push_back(std::move(connection));
        }
    }
    for (const auto& connection : displaced)
        connection->End(Codes::SeatTakenOver);
}

void RelayService::InRoom(std::uint64_t id, bool in)
{
    const Clock::time_point now = Clock::now();
    const std::scoped_lock lock(_mutex);
    const auto found = _peers.find(id);
    if (found == _peers.end())
        return;
    // One asked to make way that had gone into a room, or was on its way, stays, and says so here.
    Peer& peer = found->second;
    if (in && peer.RoomlessSince)
    {
        peer.InRoomSince = now;
        peer.RoomlessBefore = peer.RoomlessSince;
        Unlist(id, peer);
    }
    else if (!in && !peer.RoomlessSince)
    {
        // Moving the old start by the length of the stay leaves the time in no room as it was on
        // entry. With `RoomlessAfter` at 30 s, one in no room since 0 that enters at 50 and leaves
        // at 60 starts from 10, so 50 s still count; had it left at 90, it would start afresh.
        const Clock::duration stayed = now - peer.InRoomSince;
        const Clock::time_point since =
            peer.RoomlessBefore && stayed < _limits.RoomlessAfter ? *peer.RoomlessBefore + stayed : now;
        peer.RoomlessBefore.reset();
        peer.RoomlessSince = since;
        RoomlessOf(peer)[peer.Key].emplace(since, id);
    }
}

void RelayService::Unlist(std::uint64_t id, Peer& peer)
{
    if (!peer.RoomlessSince)
        return;
    Roomless& roomless = RoomlessOf(peer);
    if (const auto listed = roomless.find(peer.Key); listed != roomless.end())
    {
        listed->second.erase({*peer.RoomlessSince, id});
        // No empty set stays behind: MakeWayFrom reads the first entry of each without checking.
        if (listed->second.empty())
            roomless.erase(listed);
    }
    peer.RoomlessSince.reset();
}

void RelayService::Shed(std::uint64_t id, Peer& peer, std::vector<std::shared_ptr<RelayPeer>>& shed)
{
    // Unlisted at once, so that the next search does not pick it again while it closes;
    // OpenConnections counts it until Unregister.
    Unlist(id, peer);
    if (auto connection = peer.Connection.lock())
        shed.push_back(std::move(connection));
}

bool RelayService::MakeWayFrom(Roomless& roomless, std::vector<std::shared_ptr<RelayPeer>>& shed)
{
    const Clock::time_point longAgo = Clock::now() - _limits.RoomlessAfter;
    // The network that holds the most connections in no room, of which the oldest has been so for long.
    const Roomless::value_type* most = nullptr;
    for (const auto& entry : roomless)
    {
        // The size includes fresh connections, but the oldest decides who is considered: a network
        // with 9, all fresh, is passed over for one with 3 of which one is old.
        if (entry.second.begin()->first <= longAgo && (!most || entry.second.size() > most->second.size()))
            most = &entry;
    }
    if (!most)
        return false;
    // Copied out first, since Shed may erase the very entry that `most` points to.
    const std::uint64_t id = most->second.begin()->second;
    Shed(id, _peers.at(id), shed);
    return true;
}

bool RelayService::MakeWay()
{
    std::vector<std::shared_ptr<RelayPeer>> shed;
    {
        const std::scoped_lock lock(_mutex);
        // A stranger's goes first; a signed-in player's waiting in the lobby only once no stranger's can.
        if (!MakeWayFrom(_roomless, shed))
            MakeWayFrom(_roomlessSignedIn, shed);
    }
    for (const auto& connection : shed)
        connection->MakeWay();
    // True means that one was told to go, not that it has closed.
    return !shed.empty();
}

void RelayService::SweepLater()
{
    _sweep->expires_after(std::chrono::seconds(1));
    _sweep->async_wait([this](boost::system::error_code error) {
        if (error || _stopping)
            return;
        Sweep();
        SweepLater();
    });
}

void RelayService::Sweep()
{
    std::vector<std::shared_ptr<RelayPeer>> shed;
    {
        const std::scoped_lock lock(_mutex);
        const Clock::time_point longAgo = Clock::now() - _limits.RoomlessAfter;
        // Gathered first, because Shed erases from the sets and the map that the loop walks.
        std::vector<std::uint64_t> beyond;
        for (const auto& [key, roomless] : _roomless)
        {
            std::size_t old = 0;
            for (auto it = roomless.begin(); it != roomless.end() && it->first <= longAgo; ++it)
                ++old;
            // The oldest go, down to the share.
            auto it = roomless.begin();
            // With a share of 2 and five connections of which four are old, the two oldest go. The
            // fresh one counts for nothing here.
            for (; old > _limits.RoomlessConnectionsPerAddress; --old, ++it)
                beyond.push_back(it->second);
        }
        for (const std::uint64_t id : beyond)
            Shed(id, _peers.at(id), shed);
    }
    for (const auto& connection : shed)
        connection->MakeWay();
}

std::size_t RelayService::OpenConnections() const
{
    const std::scoped_lock lock(_mutex);
    return _peers.size();
}

std::size_t RelayService::OpenConnectionsOf(const std::string& remoteAddress) const
{
    return _peersOf.Of(remoteAddress);
}
}
