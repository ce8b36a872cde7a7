#pragma once

#include "server/relay/relay_limits.h"
#include "server/relay/relay_peer.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace Crovask::Server::Relay
{
class IRoomDirectory;

/// The connections that watch the list of rooms, by application version. A change of the list is pushed whole to
/// every watcher of that version, no more often than the limits allow, so a busy node sends one list for many changes.
class Lobby
{
public:
    Lobby(boost::asio::any_io_executor executor, IRoomDirectory& directory, const RelayLimits& limits);

    /// Answers with `LobbyJoined` and the list as it is now.
    void Enter(const std::shared_ptr<RelayPeer>& peer, const std::string& appVersion, std::uint32_t requestId);
    void Leave(const RelayPeer* peer, const std::string& appVersion);
    /// The list of that version may have changed.
    void Changed(const std::string& appVersion);

private:
    void Push();
    Frame ListFrame(const std::string& appVersion) const;

    boost::asio::strand<boost::asio::any_io_executor> _strand;
    IRoomDirectory& _directory;
    const RelayLimits& _limits;
    boost::asio::steady_timer _timer;

    std::mutex _mutex;
    std::map<std::string, std::map<const RelayPeer*, std::weak_ptr<RelayPeer>>> _watchers;
    std::set<std::string> _changed;
    bool _pushing = false;
};
}
