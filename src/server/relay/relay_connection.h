#pragma once

#include "server/transport/websocket_service.h"

#include <memory>
#include <string>

namespace Crovask::Server::Relay
{
class RelayService;

/// Takes over an upgraded connection: answers the WebSocket handshake and serves the relay on it until it ends.
void ServeRelayConnection(RelayService& service, boost::beast::tcp_stream stream, UpgradeRequest request,
                          std::string remoteAddress);
void ServeRelayConnection(RelayService& service, SecureStream stream, UpgradeRequest request,
                          std::string remoteAddress);
}
