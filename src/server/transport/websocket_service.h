#pragma once

#include "server/transport/http_service.h"

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>

#include <cstddef>
#include <string>

namespace Crovask::Server
{
using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;
/// A connection over TLS, its handshake done.
using SecureStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;

/// Takes over the connections that ask to become WebSockets. It is called on the connection's own thread, with the
/// stream and the upgrade request; the handshake is its to answer.
class IWebSocketService
{
public:
    virtual ~IWebSocketService() = default;
    virtual void Accept(boost::beast::tcp_stream stream, UpgradeRequest request, std::string remoteAddress) = 0;
    /// The same over TLS. A service that does not take such connections leaves them to close.
    virtual void AcceptSecure(SecureStream /*stream*/, UpgradeRequest /*request*/, std::string /*remoteAddress*/) {}
    /// The connections it holds now, which count against the listener's cap as its own do.
    virtual std::size_t OpenConnections() const = 0;
    /// Those of them that came from the address, which count against its share of the cap.
    virtual std::size_t OpenConnectionsOf(const std::string& /*remoteAddress*/) const { return 0; }
    /// Near the cap: ends one of its connections that has long held nothing of the service's (in the relay, no room),
    /// from the address that holds the most such, so that a newcomer may be taken in its place; false when it has
    /// none to end.
    virtual bool MakeWay() { return false; }
};
}
