#include "server/relay/relay_service.h"

#include "protocol/relay/relay_codes.h"
#include "server/relay/handover.h"
#include "server/relay/lobby.h"
#include "server/relay/relay_connection.h"
#include "server/relay/relay_peer.h"
#include "server/relay/room.h"
#include "server/relay/room_directory.h"
#include "server/relay/thread_load.h"
#include "server/transport/server_log.h"
#include "server/transport/share_key.h"

#include <boost/asio/post.hpp>
#include <boost/asio/query.hpp>
#include <sodium.h>

#include <thread>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace Codes = Protocol::Relay::RelayCodes;

RelayService::RelayService(std::vector<asio::io_context*> contexts, std::unique_ptr<IRoomDirectory> directory,
                           std::string node, MemberIds ids, RelayLimits limits)
    : _contexts(std::move(contexts)),
      _directory(std::move(directory)),
      _node(std::move(node)),
      _ids(std::move(ids)),
      _limits(limits)
{
    if (_contexts.empty())
        throw std::invalid_argument("the relay needs an I/O context");
    if (sodium_init() < 0)
        throw std::runtime_error("the relay cannot make secrets: libsodium did not start");
    _lobby = std::make_unique<Relay::Lobby>(_contexts.front()->get_executor(), *_directory, _limits);
    _directory->SetListChanged([this](const std::string& appVersion) { _lobby->Changed(appVersion); });
    Handover::Serve(_contexts);
    _sweep = std::make_unique<asio::steady_timer>(*_contexts.front());
    asio::post(*_contexts.front(), [this] { SweepLater(); });
    if (_limits.BusyLag.count() > 0 || _limits.BusyPercent > 0)
    {
        const ThreadLoad::Bounds bounds{.Lag = _limits.BusyLag,
                                        .BusyPercent = _limits.BusyPercent,
                                        .RoomsAtOnce = _limits.RoomsAtOnce,
                                        .RoomsAtOncePerAddress = _limits.RoomsAtOncePerAddress};
        for (asio::io_context* context : _contexts)
        {
            _loads.push_back(std::make_shared<ThreadLoad>(*context, bounds, _loads.size()));
            _loads.back()->Start();
        }
    }
}

RelayService::~RelayService()
{
    _sweep->cancel();
    for (const auto& load : _loads)
        load->Stop();
    Handover::Forget(_contexts);
    _offload.join();
    _directory->Stop();
    _directory->SetListChanged({});
}

void RelayService::Accept(boost::beast::tcp_stream stream, UpgradeRequest request, std::string remoteAddress)
{
    ServeRelayConnection(*this, std::move(stream), std::move(request), std::move(remoteAddress));
}

void RelayService::Offload(std::function<void()> work)
{
    asio::post(_offload, [work = std::move(work)] {
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            ServerLog::Error("The relay's room directory failed: {}", error.what());
        }
    });
}

bool RelayService::OffloadFor(const std::string& remoteAddress, std::function<void()> work)
{
    std::string key = Network48Of(remoteAddress);
    if (key.empty())
        key = ShareKey(remoteAddress);
    {
        const std::scoped_lock lock(_offloadsMutex);
        if (_offloads >= _limits.SessionLookupsPerNode)
            return false;
        Offloads& offloads = _offloadsOf[key];
        if (offloads.Lined + offloads.Waiting.size() >= _limits.SessionLookupsPerNetwork)
        {
            if (offloads.Lined == 0)
                _offloadsOf.erase(key);
            return false;
        }
        ++_offloads;
        if (offloads.Lined >= OffloadsPerNetwork)
        {
            offloads.Waiting.push_back(std::move(work));
            return true;
        }
        ++offloads.Lined;
    }
    LineUp(std::move(key), std::move(work));
    return true;
}

void RelayService::LineUp(std::string key, std::function<void()> work)
{
    Offload([this, key = std::move(key), work = std::move(work)]() mutable {
        try
        {
            work();
        }
        catch (const std::exception& error)
        {
            ServerLog::Error("The relay's work off its threads failed: {}", error.what());
        }
        std::function<void()> next;
        {
            const std::scoped_lock lock(_offloadsMutex);
            --_offloads;
            const auto found = _offloadsOf.find(key);
            if (found->second.Waiting.empty())
            {
                if (--found->second.Lined == 0)
                    _offloadsOf.erase(found);
                return;
            }
            next = std::move(found->second.Waiting.front());
            found->second.Waiting.pop_front();
        }
        LineUp(std::move(key), std::move(next));
    });
}

void RelayService::AcceptSecure(SecureStream stream, UpgradeRequest request, std::string remoteAddress)
{
    ServeRelayConnection(*this, std::move(stream), std::move(request), std::move(remoteAddress));
}

std::shared_ptr<Room> RelayService::MakeRoom(const std::string& appVersion, const std::string& name,
                                             const Protocol::Relay::RoomOptions& options, asio::any_io_executor near,
                                             std::function<void()> closed)
{
    auto room = std::make_shared<Room>(std::move(near), *_directory, _limits, _cachedBytes, appVersion, name, options,
                                       std::move(closed));
    const std::scoped_lock lock(_mutex);
    if (_rooms.size() >= 64 && _rooms.size() == _rooms.capacity())
        std::erase_if(_rooms, [](const std::weak_ptr<Room>& kept) { return kept.expired(); });
    _rooms.push_back(room);
    return room;
}

ThreadLoad* RelayService::LoadOf(const asio::any_io_executor& near) const
{
    const asio::execution_context* context = &asio::query(near, asio::execution::context);
    const auto found = std::ranges::find_if(_loads, [&](const auto& load) { return &load->Context() == context; });
    return found != _loads.end() ? found->get() : nullptr;
}

bool RelayService::Busy(const asio::any_io_executor& near) const
{
    const ThreadLoad* load = LoadOf(near);
    return load && load->Busy();
}

std::optional<ThreadLoad::Ticket> RelayService::TakeRoom(const asio::any_io_executor& near,
                                                         const std::string& remoteAddress)
{
    const std::size_t most = _limits.RoomsPerThread * _contexts.size();
    if (_openRooms.fetch_add(1, std::memory_order_relaxed) >= most && most != 0)
    {
        _openRooms.fetch_sub(1, std::memory_order_relaxed);
        return std::nullopt;
    }
    ThreadLoad* load = LoadOf(near);
    if (!load)
        return ThreadLoad::Ticket{};
    std::optional<ThreadLoad::Ticket> ticket = load->TakeRoom(ShareKey(remoteAddress));
    if (!ticket)
        _openRooms.fetch_sub(1, std::memory_order_relaxed);
    return ticket;
}

void RelayService::ReturnRoom(const asio::any_io_executor& near, const ThreadLoad::Ticket& ticket)
{
    _openRooms.fetch_sub(1, std::memory_order_relaxed);
    if (ThreadLoad* load = LoadOf(near))
        load->ReturnRoom(ticket);
}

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
        if (listed->second.empty())
            roomless.erase(listed);
    }
    peer.RoomlessSince.reset();
}

void RelayService::Shed(std::uint64_t id, Peer& peer, std::vector<std::shared_ptr<RelayPeer>>& shed)
{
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
        if (entry.second.begin()->first <= longAgo && (!most || entry.second.size() > most->second.size()))
            most = &entry;
    }
    if (!most)
        return false;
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
        std::vector<std::uint64_t> beyond;
        for (const auto& [key, roomless] : _roomless)
        {
            std::size_t old = 0;
            for (auto it = roomless.begin(); it != roomless.end() && it->first <= longAgo; ++it)
                ++old;
            // The oldest go, down to the share.
            auto it = roomless.begin();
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

void RelayService::Shutdown()
{
    if (_stopping.exchange(true))
        return;
    for (const auto& load : _loads)
        load->Stop();
    std::vector<std::shared_ptr<Room>> rooms;
    std::vector<std::shared_ptr<RelayPeer>> peers;
    {
        const std::scoped_lock lock(_mutex);
        for (const auto& kept : _rooms)
        {
            if (auto room = kept.lock())
                rooms.push_back(std::move(room));
        }
        for (const auto& [id, kept] : _peers)
        {
            if (auto peer = kept.Connection.lock())
                peers.push_back(std::move(peer));
        }
    }
    ServerLog::Info("The relay is ending {} rooms and {} connections", rooms.size(), peers.size());
    for (const auto& room : rooms)
        room->Close(Codes::ShuttingDown);
    // Members hear that their room has ended before their connection does.
    const auto roomsUntil = std::chrono::steady_clock::now() + _limits.ShutdownGrace;
    while (std::ranges::any_of(rooms, [](const auto& room) { return !room->Closed(); }) &&
           std::chrono::steady_clock::now() < roomsUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rooms.clear();
    for (const auto& peer : peers)
        peer->End(Codes::ShuttingDown);

    const auto waitUntil = [this](std::chrono::steady_clock::time_point deadline) {
        while (OpenConnections() > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    waitUntil(std::chrono::steady_clock::now() + _limits.ShutdownGrace);
    if (OpenConnections() > 0)
    {
        ServerLog::Warning("The relay cuts {} connections that did not close in time", OpenConnections());
        for (const auto& peer : peers)
            peer->Cut();
        waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(1));
    }
}
}
