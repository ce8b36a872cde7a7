#pragma once

#include "server/relay/relay_limits.h"
#include "server/relay/relay_peer.h"
#include "server/transport/websocket_service.h"

#include <boost/asio/any_io_executor.hpp>

#include <atomic>
#include <memory>
#include <string_view>
#include <vector>

namespace Crovask::Server::Relay
{
class ConnectionGuard;

/// What a channel tells the one it serves, on the connection's own thread.
class IChannelEvents
{
public:
    virtual ~IChannelEvents() = default;
    /// One whole message has come; `text` tells a text frame from a binary one.
    virtual void Received(std::string_view message, bool text) = 0;
    /// A ping or a pong has come, of so many bytes: control frames cost the peer as messages do.
    virtual void Control(std::size_t bytes) = 0;
    /// Nothing has come for the idle time, a message has begun and not ended within it, or no `Greeted` came within
    /// the hello time.
    virtual void TimedOut() = 0;
    /// The connection has ended: nothing more is read or written.
    virtual void Ended() = 0;
};

/// One WebSocket connection's stream and nothing else: it answers the handshake, reads whole messages within the
/// frame limit, pings and watches for silence, queues and writes frames in order, and closes with a code and drains.
/// Every call is made on the connection's own thread.
class RelayChannel
{
public:
    virtual ~RelayChannel() = default;

    /// Answers the upgrade and reads until the connection ends. `owner` is kept alive as long as the channel works.
    virtual void Start(UpgradeRequest request, std::shared_ptr<void> owner) = 0;

    /// Writes the frame after everything queued before it; a null frame is a ping. A reader whose queue would grow
    /// beyond its limit is cut off.
    virtual void Enqueue(Frame frame) = 0;
    /// Writes these frames after everything queued so far and before anything queued later, each once the one before
    /// it has gone: a room's cache reaches a joiner as fast as he reads it, however large it is, and does not count
    /// against his queue.
    virtual void Replay(std::vector<Frame> frames) = 0;
    /// Sends the close frame with this code once everything queued has gone; a peer that does not let it go is cut
    /// off after a grace.
    virtual void Close(int code) = 0;
    /// Ends a connection that has gone past its budget, or must make way: nothing more of what it sends is read, not
    /// even the frames behind the one being read, what is queued and the close frame with this code (unless a close
    /// is on its way already) go as its socket takes them, and it is cut within a second; at once once they have
    /// gone, unless it `lingers` for the peer to read them first, as one who has sent much he never had read may
    /// lose them otherwise.
    virtual void Shed(int code, bool linger = true) = 0;
    /// Ends the connection now.
    virtual void Abort() = 0;
    /// The peer has said who he is: messages as long as this may come from now on, and the hello time is over.
    virtual void Greeted(std::size_t frameBytes) = 0;

    /// Closing or ended: nothing more is sent but what is on its way.
    virtual bool Closing() const = 0;
    virtual bool Ended() const = 0;
    virtual const boost::asio::any_io_executor& Executor() const = 0;
};

/// `nodeQueued` counts what waits to be written to every channel of the node; it outlives them all.
std::unique_ptr<RelayChannel> MakeChannel(boost::beast::tcp_stream stream, const RelayLimits& limits,
                                          ConnectionGuard& guard, IChannelEvents& events,
                                          std::atomic<std::size_t>& nodeQueued);
std::unique_ptr<RelayChannel> MakeChannel(SecureStream stream, const RelayLimits& limits, ConnectionGuard& guard,
                                          IChannelEvents& events, std::atomic<std::size_t>& nodeQueued);
}
