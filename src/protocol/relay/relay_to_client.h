#pragma once

#include "protocol/relay/relay_message_base.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The messages that the relay sends the game's client; relay_messages.h says how a connection goes.
namespace Crovask::Protocol::Relay
{
class Welcome final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    /// The relay's name for this node, for logs.
    std::string Node;
    /// The member id that the relay took for this connection, which others see: the player's, from the Hello's
    /// session, or one drawn for the connection. None from a relay that took the Hello's own.
    std::string UserId;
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
    /// How many of the room's cached events follow, so that the client knows when it has heard the room's past. None
    /// from a relay that does not say.
    int Replayed = 0;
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

/// The relay has heard nothing from the member, not even his pings, for `QuietAfter`, though his connection is still
/// open (`Quiet`); or it hears him again. A member whose connection ends is `MemberLeft` instead.
class MemberQuiet final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    int Actor = 0;
    bool Quiet = false;
};

/// A client says something at least every two seconds, a ping if nothing else; silent for this long, the room hears
/// that his line has gone quiet.
inline constexpr std::chrono::seconds QuietAfter{5};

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
}
