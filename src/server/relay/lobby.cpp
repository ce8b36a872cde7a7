/*
 * Gathers changed versions in a set and, one interval after the first change, sends each version's
 * watchers a fresh list. One mutex guards the watchers, the set and the flag of a pending push,
 * while the timer is armed and fires on the strand.
 */
#include "server/relay/lobby.h"

#include "server/relay/room_directory.h"

#include <boost/asio/post.hpp>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
using namespace Protocol::Relay;

Lobby::Lobby(asio::any_io_executor executor, IRoomDirectory& directory, const RelayLimits& limits)
    : _strand(asio::make_strand(executor)), _directory(directory), _limits(limits), _timer(_strand)
{}

void Lobby::Enter(const std::shared_ptr<RelayPeer>& peer, const std::string& appVersion, std::uint32_t requestId)
{
    {
        const std::scoped_lock lock(_mutex);
        // Registered before the list is read, so a change that comes in between still reaches this
        // peer with a later push.
        _watchers[appVersion][peer.get()] = peer;
    }
    LobbyJoined joined;
    joined.RequestId = requestId;
    peer->Deliver(MakeFrame(std::move(joined)));
    peer->Deliver(ListFrame(appVersion));
}

void Lobby::Leave(const RelayPeer* peer, const std::string& appVersion)
{
    const std::scoped_lock lock(_mutex);
    const auto found = _watchers.find(appVersion);
    if (found == _watchers.end())
        return;
    found->second.erase(peer);
    if (found->second.empty())
        _watchers.erase(found);
}

void Lobby::Changed(const std::string& appVersion)
{
    const std::scoped_lock lock(_mutex);
    if (!_watchers.contains(appVersion))
        return;
    _changed.insert(appVersion);
    // Only the first change arms the timer: three within one interval give one push.
    if (std::exchange(_pushing, true))
        return;
    asio::post(_strand, [this] {
        _timer.expires_after(_limits.ListInterval);
        _timer.async_wait([this](boost::system::error_code error) {
            if (!error)
                Push();
        });
    });
}

void Lobby::Push()
{
    std::set<std::string> changed;
    {
        const std::scoped_lock lock(_mutex);
        changed.swap(_changed);
        // Lowered before the lists are built, so that a change from here on arms a push of its
        // own.
        _pushing = false;
    }
    for (const std::string& appVersion : changed)
    {
        const Frame frame = ListFrame(appVersion);
        std::vector<std::shared_ptr<RelayPeer>> watchers;
        {
            const std::scoped_lock lock(_mutex);
            const auto found = _watchers.find(appVersion);
            // The last watcher may have left during the interval.
            if (found == _watchers.end())
                continue;
            for (const auto& [key, watcher] : found->second)
            {
                if (auto peer = watcher.lock())
                    watchers.push_back(std::move(peer));
            }
        }
        for (const auto& peer : watchers)
            peer->Deliver(frame);
    }
}

// Both callers have released `_mutex` by now, so the directory is never asked under it.
Frame Lobby::ListFrame(const std::string& appVersion) const
{
    RoomList list;
    list.Rooms = _directory.List(appVersion, _limits.ListedRooms);
    return MakeFrame(std::move(list));
}
}
