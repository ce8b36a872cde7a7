#pragma once

#include "protocol/relay/relay_messages.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Crovask::Server::Relay
{
class Room;

/// One frame, written once and shared by everyone it goes to.
using Frame = std::shared_ptr<const std::string>;

template <std::derived_from<Protocol::Relay::RelayMessage> M>
Frame MakeFrame(M message)
{
    return std::make_shared<const std::string>(Protocol::Relay::WriteRelayMessage(std::move(message)));
}

/// A client connection as a room sees it. Every call is safe from any thread: it queues the work on the
/// connection's own thread, in the order of the calls.
class RelayPeer : public std::enable_shared_from_this<RelayPeer>
{
public:
    virtual ~RelayPeer() = default;

    /// Writes the frame after everything given before it.
    virtual void Deliver(Frame frame) = 0;
    /// The same, called on the connection's own thread.
    virtual void DeliverHere(Frame frame) = 0;
    /// The room has taken the connection in as this actor; `joined` is its answer, and `replay` what the room kept
    /// for joiners, written after it, as the connection takes them, and before anything newer.
    virtual void Entered(std::shared_ptr<Room> room, int actor, Frame joined, std::vector<Frame> replay) = 0;
    /// A join failed.
    virtual void JoinFailed(std::uint32_t requestId, int code, std::string message) = 0;
    /// The connection is no longer in the room, with `RoomLeft` and this code.
    virtual void Removed(const Room* room, std::uint32_t requestId, int code) = 0;

    /// Ends the connection with this code once what is queued has gone.
    virtual void End(int code) = 0;
    /// Ends it to make way for a newcomer, unless it is in a room or on its way into one by the time it hears: the
    /// service is then told where it is (`RelayService::InRoom`).
    virtual void MakeWay() = 0;
    /// Ends it now.
    virtual void Cut() = 0;

    /// When anything last came from the peer, a message or a control frame. Safe from any thread.
    virtual std::chrono::steady_clock::time_point LastHeard() const = 0;

    /// For logs only: which connection this is.
    virtual std::uint64_t Id() const = 0;
};
}
