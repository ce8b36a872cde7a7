#pragma once

#include "protocol/relay/client_to_relay.h"
#include "protocol/relay/relay_message_base.h"
#include "protocol/relay/relay_to_client.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

/// What the game's client and the relay say to each other over one WebSocket: one JSON text frame a message, each an
/// object whose "$type" is one of the classes below. A request may carry a `RequestId`; the answer to it (a reply or
/// an `ErrorReply`) carries the same number. Everything else the relay pushes has `RequestId` 0.
///
/// A connection goes: `Hello` (answered by `Welcome`), then optionally `JoinLobby`, then a room by `CreateRoom`,
/// `JoinRoom`, `JoinOrCreateRoom` or `JoinRandomRoom` (answered by `RoomJoined`, followed by the room's cached events
/// in their order, as many as its `Replayed` says), then `RaiseEvent`s and property writes, until `LeaveRoom` or the
/// connection ends. A member whose connection ends stays in the room, inactive, for the room's member time-to-live;
/// `JoinRoom` with his actor number and the `RejoinSecret` of his `RoomJoined` takes him back into the same seat.
///
/// What a client may rely on:
/// - Asking for a room takes the connection out of the lobby first (`LobbyLeft`); `JoinLobby` again after leaving it.
/// - The others hear `MemberJoined` when someone enters; the one who enters hears only his `RoomJoined`, whose
///   snapshot lists him. A member whose connection ends is `MemberLeft` with `Inactive` at once and `MemberLeft`
///   without it when his time runs out (at once when the time-to-live is 0); leaving for good skips the first.
/// - A rejoin with the right secret while the old connection still seems alive moves the seat to the new connection;
///   the old one hears `RoomLeft` with `SeatTakenOver` and is closed. A wrong secret is `JoinFailedFoundActiveJoiner`,
///   a seat whose time has run out `ReconnectTooLate`, a fresh join under the id of an absent member
///   `JoinFailedFoundInactiveJoiner` and under the id of one present `JoinFailedFoundActiveJoiner`.
/// - The relay names the leader: the first member, and when the leader departs the earliest active member, whose
///   `LeaderChanged` comes before the old leader's `MemberLeft`. A leader who is only inactive stays the leader.
/// - Events of every `EventCache` kind go to every active member, the sender too, in the room's one order; the kept
///   ones stay until the room closes, whoever sent them, and are replayed in order after every `RoomJoined`, which
///   says how many follow; nothing else comes between them.
/// - When several nodes share a database, a request for a room of another node is answered with `Redirect` (but
///   `CreateRoom` with `GameIdAlreadyExists`); the client connects to `Redirect::Address` + "/relay" and asks again.
namespace Crovask::Protocol::Relay
{
/// Everything a client may send the relay, and everything the relay may send a client: each end reads only the
/// other's, with its reader below, and handles every alternative in one `std::visit`, so that a message added here
/// without a handler at its receiving end does not compile. `Ping` goes both ways.
using FromClient = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinOrCreateRoom, JoinRandomRoom,
                                LeaveRoom, SetMemberProperties, SetRoomProperties, RaiseEvent, Ping>;
using FromRelay =
    std::variant<Welcome, Pong, ErrorReply, Redirect, LobbyJoined, LobbyLeft, RoomList, RoomJoined, RoomLeft,
                 MemberJoined, MemberLeft, MemberChanged, RoomChanged, LeaderChanged, EventRaised, Ping, MemberQuiet>;

/// Reads one frame of a client's. Throws `DataError` with a message for anything that is not one of his messages,
/// the relay's among them.
FromClient ReadFromClient(std::string_view text);
/// Reads one frame of the relay's; as `ReadFromClient`, for the relay's messages.
FromRelay ReadFromRelay(std::string_view text);

std::string WriteRelayMessage(const std::unique_ptr<RelayMessage>& message);

template <std::derived_from<RelayMessage> M>
std::string WriteRelayMessage(M message)
{
    return WriteRelayMessage(std::unique_ptr<RelayMessage>(std::make_unique<M>(std::move(message))));
}
}
