/*
 * Turns what the relay says into client state first and callbacks after, so a listener that asks
 * the client from inside a callback finds the new state. `Handle` matches an answer to its request
 * by id and then branches on the message's type. News of members, properties and leader passes
 * through the mirror, and `Tell` makes at most one callback of what the mirror reports. A
 * successful join ends in `Joined`, while an error during a join, or leaving the room, goes back
 * to `ConnectedToMaster`. A redirect stores a join, which the next connection's `Welcome` sends.
 */
#include "online/core/relay_client.h"

#include "protocol/relay/relay_codes.h"
#include "runtime/log.h"
#include "runtime/overloaded.h"

// What the relay says to a client: the answers to its requests, and the news of its room, which the mirror keeps and
// the callbacks hear.
namespace Crovask::Online
{
using namespace Protocol::Relay;

// The message is not const because the room list is moved out of it, so the caller must not read
// it again afterwards.
void RelayClient::Handle(FromRelay& message)
{
    Request kind = Request::Other;
    const std::uint32_t requestId = std::visit([](const RelayMessage& m) { return m.RequestId; }, message);
    // An id of 0 marks a message that answers no request. A known id gives back the kind it was
    // sent as: if 7 was stored as `Create`, an error with id 7 is reported as a failed create. The
    // entry is erased with the first answer, so a second one with that id would count as `Other`.
    if (const auto pending = _pending.find(requestId); requestId != 0 && pending != _pending.end())
    {
        kind = pending->second;
        _pending.erase(pending);
    }

    // What follows a room's end is news of a room that this client has already left.
    const auto news = [this](const auto& said) {
        // `Apply` runs as an argument, thus before `Tell` and even without callbacks: the mirror
        // stays current, and listeners see the room as it is after the change.
        if (_mirror.Room())
            Tell(_mirror.Apply(said), said);
    };
    std::visit(Overloaded{
                   [this](const Ping& ping) {
                       // The answer carries the ping's own id and goes straight to the socket
                       // rather than through `Send`.
                       Pong pong;
                       pong.RequestId = ping.RequestId;
                       if (_socket)
                           _socket->Send(WriteRelayMessage(pong));
                   },
                   [](const Pong&) {},
                   [this](const Welcome& welcome) {
                       // The relay says who this connection is; one of an older build took the Hello's word.
                       if (!welcome.UserId.empty())
                           _hello.UserId = welcome.UserId;
                       // This is the state that stays when no join is waiting; both branches below
                       // replace it with `Joining` before they send.
                       _state = State::ConnectedToMaster;
                       _wasReady = true;
                       // A redirected join comes before a rejoin. It is sent as `Join` whatever
                       // the first request was, so a refusal on the new node is handled as a
                       // failed join.
                       if (_redirected)
                       {
                           _state = State::Joining;
                           Send(std::move(_redirected), Request::Join);
                       }
                       else if (_rejoinWhenReady && _lastRoom)
                       {
                           // Cleared before sending, so one reconnect asks for the seat once; a
                           // later `Welcome` does not ask again unless the flag is set anew.
                           _rejoinWhenReady = false;
                           JoinRoom rejoin;
                           rejoin.RoomName = _lastRoom->Room;
                           rejoin.RejoinActor = _lastRoom->Actor;
                           rejoin.RejoinSecret = _lastRoom->Secret;
                           _state = State::Joining;
                           Send(std::make_unique<JoinRoom>(std::move(rejoin)), Request::Join);
                       }
                       // Told after a waiting join has been sent, so a listener may find the
                       // client in `Joining` here rather than `ConnectedToMaster`.
                       if (Callbacks)
                           Callbacks->OnConnectedToMaster();
                   },
                   [this, kind](const ErrorReply& error) {
                       // Only a join is undone by an error. A refused request in a joined room,
                       // such as a property change, leaves the member in `Joined`.
                       if (_state == State::Joining)
                           _state = State::ConnectedToMaster;
                       Failed(kind, error.Code, error.Message);
                   },
                   [this](const Redirect& redirect) {
                       // The room lives on another node: ask there, under the same name.
                       auto again = std::make_unique<JoinRoom>();
                       again->RoomName = redirect.RoomName;
                       // The seat's proof goes along only if the redirect names the room last
                       // joined; for another room this is a plain join without a seat.
                       if (_lastRoom && _lastRoom->Room == redirect.RoomName)
                       {
                           again->RejoinActor = _lastRoom->Actor;
                           again->RejoinSecret = _lastRoom->Secret;
                       }
                       _redirected = std::move(again);
                       // A node is named by its server's address; its relay is at the same path as this one's.
                       _address = redirect.Address.ends_with("/relay") ? redirect.Address : redirect.Address + "/relay";
                       // The new address and the waiting join are both in place before the close,
                       // since the connection that follows needs them.
                       _socket->Close();
                   },
                   [this](const LobbyJoined&) {
                       _state = State::JoinedLobby;
                       if (Callbacks)
                           Callbacks->OnJoinedLobby();
                   },
                   [this](const LobbyLeft&) {
                       if (_state == State::JoinedLobby)
                           _state = State::ConnectedToMaster;
                       if (Callbacks)
                           Callbacks->OnLeftLobby();
                   },
                   [this](Protocol::Relay::RoomList& list) {
                       // The new list replaces the old one whole; nothing is merged.
                       _roomList = std::move(list.Rooms);
                       if (Callbacks)
                           Callbacks->OnRoomListUpdate();
                   },
                   [this](const RoomJoined& joined) {
                       _removedWith.reset();
                       _leaving = false;
                       // The mirror must be filled before the seat is looked up in it, and before
                       // the state becomes `Joined`, from which point the room can be read from
                       // outside.
                       _mirror.Enter(joined);
                       // A seat keeps the id that its member first had in the room, which a rejoin takes back.
                       if (const RelayPlayer* seat = _mirror.LocalPlayer())
                           _hello.UserId = seat->UserId;
                       _state = State::Joined;
                       // Kept before the callbacks run, so the seat can already be saved from
                       // within `OnJoinedRoom`.
                       _lastRoom = Rejoin{joined.Room.Name, joined.Actor, joined.RejoinSecret};
                       if (joined.Created && Callbacks)
                           Callbacks->OnCreatedRoom();
                       if (Callbacks)
                           Callbacks->OnJoinedRoom();
                       // With no cached events on the way, no `EventRaised` would end the replay,
                       // so its end is told here.
                       if (!_mirror.Replaying() && Callbacks)
                           Callbacks->OnRoomReplayed();
                   },
                   [this](const RoomLeft& left) {
                       // Cleared first and set again only for a code other than `Ok`, so a leave
                       // that was asked for does not keep the reason of an earlier removal.
                       _removedWith.reset();
                       _leaving = false;
                       if (left.Code != RelayCodes::Ok)
                       {
                           Log::Warning("The relay took this member out of the room: {}", left.Code);
                           _removedWith = left.Code;
                       }
                       // Mirror, seat and state are all cleared before `OnLeftRoom`, so the
                       // listener finds no room. The seat goes whatever the code is, and a later
                       // reconnect has nothing to come back to.
                       _mirror.Leave();
                       _lastRoom.reset();
                       if (_state == State::Joined)
                           _state = State::ConnectedToMaster;
                       if (Callbacks)
                           Callbacks->OnLeftRoom();
                   },
                   [this](const EventRaised& event) {
                       if (!_mirror.Room())
                           return;
                       // Asked before the event is told but used after it, so the listener hears
                       // the last cached event first and `OnRoomReplayed` second.
                       const bool pastHeard = _mirror.Replayed();
                       if (Callbacks)
                           Callbacks->OnEvent(event);
                       if (pastHeard && Callbacks)
                           Callbacks->OnRoomReplayed();
                   },
                   [&](const MemberJoined& joined) { news(joined); },
                   [&](const MemberLeft& left) { news(left); },
                   [&](const MemberChanged& changed) { news(changed); },
                   [&](const MemberQuiet& quiet) { news(quiet); },
                   [&](const RoomChanged& changed) { news(changed); },
                   [&](const LeaderChanged& leader) { news(leader); },
               },
               message);
}

// `news` calls this only if there was a room when the message came, and the leader case relies on
// that when it reads the room.
void RelayClient::Tell(const RoomMirror::News& news, const RelayMessage& message)
{
    using Kind = RoomMirror::News::Kind;
    if (!Callbacks)
        return;
    switch (news.What)
    {
    case Kind::None: return;
    case Kind::Entered: return Callbacks->OnPlayerEnteredRoom(news.Member);
    case Kind::ActivityChanged: return Callbacks->OnPlayerActivityChanged(news.Member);
    // The member comes from the news itself, as the mirror no longer lists him.
    case Kind::Left: return Callbacks->OnPlayerLeftRoom(news.Member);
    case Kind::MemberChanged: return Callbacks->OnPlayerPropertiesUpdate(news.Member);
    case Kind::RoomChanged:
        // The cast relies on the mirror reporting this kind only for a `RoomChanged` message.
        return Callbacks->OnRoomPropertiesUpdate(static_cast<const RoomChanged&>(message).ChangedKeys);
    case Kind::LeaderChanged:
        // The leader is looked up after the change; the listener gets null if that actor is not
        // listed.
        return Callbacks->OnMasterClientSwitched(_mirror.PlayerByActor(_mirror.Room()->LeaderActor));
    }
}
}
