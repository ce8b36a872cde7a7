/*
 * Builds the requests and answers questions about the joined room. Requests for lobby and joining
 * go through `Request_`, which checks that the connection is ready, while those about the current
 * room first pass `MayAskOfRoom`. A true result means only that the request was sent; the outcome
 * comes later through `Handle` and the callbacks. The questions look at the state before the
 * mirror, so they have no answer outside `Joined`.
 */
#include "online/core/relay_client.h"

#include "protocol/relay/relay_properties.h"

// What the client asks of the relay, and what it has heard of the room it is in.

namespace Crovask::Online
{
using namespace Protocol::Relay;

template <class M>
bool RelayClient::Request_(M message, Request kind)
{
    if (!IsConnectedAndReady())
        return false;
    // The four kinds that lead into a room change the state at once, before the relay answers. A
    // lobby request does not: its state waits for `LobbyJoined`.
    if (kind == Request::Create || kind == Request::Join || kind == Request::JoinOrCreate ||
        kind == Request::JoinRandom)
        _state = State::Joining;
    return Send(std::make_unique<M>(std::move(message)), kind);
}

bool RelayClient::OpJoinLobby()
{
    return Request_(JoinLobby{}, Request::Lobby);
}

bool RelayClient::OpLeaveLobby()
{
    return Request_(LeaveLobby{}, Request::Other);
}

bool RelayClient::OpCreateRoom(const std::string& name, const RoomOptions& options)
{
    CreateRoom request;
    request.RoomName = name;
    request.Options = options;
    return Request_(std::move(request), Request::Create);
}

bool RelayClient::OpJoinRoom(const std::string& name)
{
    JoinRoom request;
    request.RoomName = name;
    return Request_(std::move(request), Request::Join);
}

bool RelayClient::OpJoinOrCreateRoom(const std::string& name, const RoomOptions& options)
{
    JoinOrCreateRoom request;
    request.RoomName = name;
    request.Options = options;
    return Request_(std::move(request), Request::JoinOrCreate);
}

bool RelayClient::OpJoinRandomRoom(int maxMembers)
{
    JoinRandomRoom request;
    request.MaxMembers = maxMembers;
    return Request_(std::move(request), Request::JoinRandom);
}

bool RelayClient::OpLeaveRoom(bool forGood)
{
    if (!MayAskOfRoom())
        return false;
    // Dropped before the request goes out, so a connection lost before the answer leaves no seat
    // to come back to.
    if (forGood)
        _lastRoom.reset();
    LeaveRoom request;
    request.ForGood = forGood;
    // Takes the result of the send, so a leave that was not sent does not block the room's other
    // requests.
    _leaving = Send(std::make_unique<LeaveRoom>(request));
    return _leaving;
}

void RelayClient::SetLocalProperty(const std::string& key, std::int64_t value)
{
    // The local copy changes at once, without waiting for the relay, so `LocalProperties` gives
    // the new value straight away, connected or not.
    MergeProperties(_hello.MemberProperties, {{key, value}});
    if (IsConnectedAndReady())
    {
        SetMemberProperties request;
        // Only the changed key is sent, not the whole set.
        request.Changes = {{key, value}};
        Send(std::make_unique<SetMemberProperties>(std::move(request)));
    }
}

bool RelayClient::OpSetRoomProperties(SetRoomProperties changes)
{
    if (!MayAskOfRoom())
        return false;
    return Send(std::make_unique<SetRoomProperties>(std::move(changes)));
}

bool RelayClient::OpRaiseEvent(int code, std::string content, EventCache cache)
{
    if (!MayAskOfRoom())
        return false;
    RaiseEvent request;
    request.Code = code;
    request.Content = std::move(content);
    request.Cache = cache;
    return Send(std::make_unique<RaiseEvent>(std::move(request)));
}

bool RelayClient::MayAskOfRoom() const
{
    // After a leave the room is still his here until the relay answers it, and its news still comes, which may ask
    // for more of the room: the relay has taken him out by then, and would refuse it.
    return _state == State::Joined && !_leaving;
}

const RoomSnapshot* RelayClient::CurrentRoom() const
{
    return _state == State::Joined ? _mirror.Room() : nullptr;
}

std::optional<std::int64_t> RelayClient::RoomProperty(std::string_view key) const
{
    // A missing key and having no room both give an empty result; a caller that must tell them
    // apart has to ask `InRoom`.
    return CurrentRoom() ? _mirror.RoomProperty(key) : std::nullopt;
}

const RelayPlayer* RelayClient::LocalPlayer() const
{
    return CurrentRoom() ? _mirror.LocalPlayer() : nullptr;
}

bool RelayClient::IsMasterClient() const
{
    return CurrentRoom() && _mirror.IsLeader();
}
}
