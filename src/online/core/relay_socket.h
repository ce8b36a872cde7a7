#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Crovask::Online
{
/// What a relay socket tells the client that opened it. Each is called from the socket's own signals, never inside
/// one of the client's calls to it, so the client only notes them and acts on them in its next `Service`.
struct RelaySocketEvents
{
    std::function<void()> Opened;
    std::function<void(std::string text)> Received;
    /// The connection has ended; the close code, or 0 where none came.
    std::function<void(int code)> Closed;
};

/// The one WebSocket that a relay client speaks through, and nothing else: the client holds every state, this only
/// carries text frames. In the game a Qt socket is behind it; a test puts a socket of its own in its place, and plays
/// the relay by hand.
class RelaySocket
{
public:
    virtual ~RelaySocket() = default;

    /// Connects to the relay at this WebSocket address; `Opened` follows, or `Closed` when it cannot.
    virtual void Open(const std::string& address) = 0;
    /// One text frame.
    virtual void Send(const std::string& text) = 0;
    /// Says goodbye to the relay; `Closed` follows once it has answered or the line has gone.
    virtual void Close() = 0;
    /// Ends the connection at once, as a broken network would; `Closed` follows.
    virtual void Abort() = 0;
};

/// Makes the socket for each new connection; the events outlive it.
using RelaySocketFactory = std::function<std::unique_ptr<RelaySocket>(RelaySocketEvents events)>;

/// The game's socket: a `QWebSocket`.
std::unique_ptr<RelaySocket> MakeQtRelaySocket(RelaySocketEvents events);
}
