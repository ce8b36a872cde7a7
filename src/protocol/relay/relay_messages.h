#pragma once

#include "runtime/archive.h"
#include "runtime/record.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

/// What the game's client and the relay say to each other over one WebSocket: one JSON text frame a message, each an
/// object whose "$type" is one of the classes below. A request may carry a `RequestId`; the answer to it (a reply or
/// an `ErrorReply`) carries the same number. Everything else the relay pushes has `RequestId` 0.
///
/// A connection goes: `Hello` (answered by `Welcome`), then optionally `JoinLobby`, then a room by `CreateRoom`,
/// `JoinRoom`, `JoinOrCreateRoom` or `JoinRandomRoom` (answered by `RoomJoined`, followed by the room's cached events
/// in their order), then `RaiseEvent`s and property writes, until `LeaveRoom` or the connection ends. A member whose
/// connection ends stays in the room, inactive, for the room's member time-to-live; `JoinRoom` with his actor number
/// and the `RejoinSecret` of his `RoomJoined` takes him back into the same seat.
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
///   ones stay until the room closes, whoever sent them, and are replayed in order after every `RoomJoined`.
/// - When several nodes share a database, a request for a room of another node is answered with `Redirect` (but
///   `CreateRoom` with `GameIdAlreadyExists`); the client connects to `Redirect::Address` + "/relay" and asks again.
namespace Crovask::Protocol::Relay
{
/// Member and room properties are small whole numbers; a flag is 0 or 1. Keys and order are the writer's.
using Properties = std::vector<std::pair<std::string, std::int64_t>>;

/// Whether a raised event stays in the room for those who join later, and for how long.
enum class EventCache : std::uint8_t
{
    /// Delivered to those in the room now, and to nobody later.
    None = 0,
    /// Kept until the room closes, and replayed in order to everyone who joins or rejoins.
    Room = 1,
    /// As `Room`; kept even when its sender leaves the room for good.
    Global = 2,
};

class RelayMessage : public Record
{
public:
    static const TypeTable& Types();
    void Describe(Archive& archive) override;

    std::uint32_t RequestId = 0;
};

// -- What the client sends -------------------------------------------------------------------------------------------

/// The first message of a connection. Clients whose `AppVersion` differs never see each other's rooms.
class Hello final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string AppVersion;
    /// The member id that others see: an id the client made up, which proves nothing and is no credential.
    std::string UserId;
    std::string Name;
    /// The member's own properties, carried into every room he joins.
    Properties MemberProperties;
};

class JoinLobby final : public RelayMessage
{};

class LeaveLobby final : public RelayMessage
{};

/// How a room is made when a request creates one.
struct RoomOptions
{
    void Describe(Archive& archive);

    bool Visible = true;
    bool Open = true;
    int MaxMembers = 5;
    /// Milliseconds a member whose connection ended stays in the room, inactive.
    int MemberTimeToLive = 0;
    /// Milliseconds an empty room is kept.
    int EmptyRoomTimeToLive = 0;
    Properties RoomProperties;
    /// The room properties that the lobby's list shows.
    std::vector<std::string> ListedProperties;
};

class CreateRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string RoomName;
    RoomOptions Options;
};

class JoinRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string RoomName;
    /// A rejoin names the actor number and secret that the first join gave; 0 and empty for a new member.
    int RejoinActor = 0;
    std::string RejoinSecret;
};

class JoinOrCreateRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string RoomName;
    RoomOptions Options;
};

/// Joins a visible, open room with space, of exactly this capacity. `NoMatchFound` when there is none.
class JoinRandomRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int MaxMembers = 5;
};

class LeaveRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    /// A member who leaves for good gives up his seat; otherwise he stays, inactive, for the time-to-live.
    bool ForGood = true;
};

/// Sets the sender's own properties; a value of the key's old kind replaces it. Others hear `MemberChanged`.
class SetMemberProperties final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    Properties Changes;
};

/// Any member may write the room's properties and settings. Unset optionals stay as they are.
class SetRoomProperties final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    Properties Changes;
    std::optional<bool> Open;
    std::optional<bool> Visible;
    std::optional<int> MaxMembers;
    std::optional<int> MemberTimeToLive;
    std::optional<std::vector<std::string>> ListedProperties;
};

/// An event for everyone in the room, the sender too, in the one order of the room.
class RaiseEvent final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Code = 0;
    std::string Content;
    EventCache Cache = EventCache::None;
};

/// Answered by `Pong` with the same number; the relay pings too, and a connection silent for long is closed.
class Ping final : public RelayMessage
{};

// -- What the relay sends --------------------------------------------------------------------------------------------

class Welcome final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    /// The relay's name for this node, for logs.
    std::string Node;
};

class Pong final : public RelayMessage
{};

/// A request failed; `Code` is one of `RelayCodes`.
class ErrorReply final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Code = 0;
    std::string Message;
};

/// The room asked for lives on another node: connect there ("ws://HOST:PORT", to which "/relay" is added) and ask
/// again.
class Redirect final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string Address;
    std::string RoomName;
};

class LobbyJoined final : public RelayMessage
{};

class LobbyLeft final : public RelayMessage
{};

struct RoomSummary
{
    void Describe(Archive& archive);

    std::string Name;
    bool Open = true;
    int MemberCount = 0;
    int MaxMembers = 0;
    /// Only the room's listed properties.
    Properties ListedProperties;
};

/// The whole list of visible rooms of the client's `AppVersion`, pushed on entering the lobby and on every change.
class RoomList final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::vector<RoomSummary> Rooms;
};

struct Member
{
    void Describe(Archive& archive);

    /// Rises with every join into the room; never reused in it.
    int Actor = 0;
    std::string UserId;
    std::string Name;
    bool Inactive = false;
    Properties MemberProperties;
    /// In a room's snapshot, for an inactive member: the milliseconds left of his time-to-live, so that one who joins
    /// counts the wait from when the relay began it. None elsewhere, and from a relay that does not say.
    std::optional<int> TimeLeft;
};

struct RoomSnapshot
{
    void Describe(Archive& archive);

    std::string Name;
    bool Visible = true;
    bool Open = true;
    int MaxMembers = 0;
    int MemberTimeToLive = 0;
    int LeaderActor = 0;
    Properties RoomProperties;
    std::vector<std::string> ListedProperties;
    std::vector<Member> Members;
};

/// The client is in the room. The room's cached events follow, in order, before anything newer.
class RoomJoined final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    bool Created = false;
    int Actor = 0;
    /// Proves, at a rejoin, that it is this member coming back. Kept by the client only.
    std::string RejoinSecret;
    RoomSnapshot Room;
};

/// The client has left the room, by asking or because the relay removed it.
class RoomLeft final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Code = 0;
};

class MemberJoined final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    Member Who;
    /// The member came back into his seat.
    bool Rejoined = false;
};

class MemberLeft final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Actor = 0;
    /// True while the member is only inactive, waiting out his time-to-live.
    bool Inactive = false;
};

class MemberChanged final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Actor = 0;
    Properties Changes;
};

class RoomChanged final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    /// The whole state after the change, and which properties changed.
    RoomSnapshot Room;
    std::vector<std::string> ChangedKeys;
};

/// The relay chose a new leader. It is sent before the old leader's departure.
class LeaderChanged final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Actor = 0;
};

/// An event raised in the room. `Sender` is the actor number of the connection it came on; nothing else says who sent.
class EventRaised final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Code = 0;
    std::string Content;
    int Sender = 0;
    /// The event's place in the room's one order, from 1.
    std::int64_t Sequence = 0;
    /// The sender's member id, and whether he was leading the room when the relay took the event. Both are the
    /// relay's word, kept with the event, so that one replayed after its sender has gone is judged as it was then.
    std::string SenderId;
    bool SenderLeads = false;
};

/// Everything a client may send the relay, and everything the relay may send a client: each end reads only the
/// other's, with its reader below, and handles every alternative in one `std::visit`, so that a message added here
/// without a handler at its receiving end does not compile. `Ping` goes both ways.
using FromClient = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinOrCreateRoom, JoinRandomRoom,
                                LeaveRoom, SetMemberProperties, SetRoomProperties, RaiseEvent, Ping>;
using FromRelay =
    std::variant<Welcome, Pong, ErrorReply, Redirect, LobbyJoined, LobbyLeft, RoomList, RoomJoined, RoomLeft,
                 MemberJoined, MemberLeft, MemberChanged, RoomChanged, LeaderChanged, EventRaised, Ping>;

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
