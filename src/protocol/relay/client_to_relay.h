#pragma once

#include "protocol/relay/relay_message_base.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The messages that the game's client sends the relay; relay_messages.h says how a connection goes.
namespace Crovask::Protocol::Relay
{
/// The first message of a connection. Clients whose `AppVersion` differs never see each other's rooms.
class Hello final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string AppVersion;
    /// An id the client made up, which proves nothing: the relay never takes it as the member's, and reads it only as
    /// relays of older builds did, which took it.
    std::string UserId;
    /// A display name, held to the rule of display names.
    std::string Name;
    /// The member's own properties, carried into every room he joins.
    Properties MemberProperties;
    /// The ticket of the player's session on this server, when he has signed in to it: the relay checks it as the
    /// backend does, and the member id that others see is then the player's. Without one the relay draws an id for
    /// the connection. Said only where there is one.
    std::string SessionTicket;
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

/// A room asked for by its name and, where it is made, with these options.
class RoomRequest : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string RoomName;
    RoomOptions Options;
};

/// Makes the room; `GameIdAlreadyExists` when it is there.
class CreateRoom final : public RoomRequest
{};

class JoinRoom final : public RelayMessage
{
public:
    void Describe(Archive& archive) override;

    std::string RoomName;
    /// A rejoin names the actor number and secret that the first join gave; 0 and empty for a new member.
    int RejoinActor = 0;
    std::string RejoinSecret;
};

/// Joins the room where it is there, and makes it where it is not.
class JoinOrCreateRoom final : public RoomRequest
{};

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
}
