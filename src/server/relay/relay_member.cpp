/*
 * Serves one client from the upgrade of his connection to its end: what the channel receives is
 * charged to his limits, parsed, and handed on to the lobby, a join or his room, and the answers
 * queue on the same channel. Rooms and the lobby may call from other threads, so nearly all their
 * calls are posted to the connection's executor, where the plain fields are read and written
 * without a lock. A join is therefore answered later, by `Entered` or `JoinFailed`, and state may
 * have changed in between. `Close` starts a goodbye, while `Ended` does the last cleanup and runs
 * its body once.
 */
#include "server/relay/relay_member.h"

#include "protocol/relay/relay_codes.h"
#include "protocol/relay/relay_properties.h"
#include "runtime/overloaded.h"
#include "server/relay/event_echo.h"
#include "server/relay/handover.h"
#include "server/relay/lobby.h"
#include "server/relay/relay_checks.h"
#include "server/relay/relay_service.h"
#include "server/relay/room.h"
#include "server/relay/room_directory.h"

#include <boost/asio/post.hpp>

namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

// The service is held by reference and must outlive the member.
RelayMember::RelayMember(RelayService& service, std::string remote)
    : _service(service), _guard(service.Limits(), std::move(remote), &service.ReadAfterCut())
{}

void RelayMember::Start(boost::beast::tcp_stream stream, UpgradeRequest request)
{
    Begin(MakeChannel(std::move(stream), _service.Limits(), _guard, *this, _service.QueuedBytes()), std::move(request));
}

void RelayMember::Start(SecureStream stream, UpgradeRequest request)
{
    Begin(MakeChannel(std::move(stream), _service.Limits(), _guard, *this, _service.QueuedBytes()), std::move(request));
}

void RelayMember::Begin(std::unique_ptr<RelayChannel> channel, UpgradeRequest request)
{
    // The order matters: the executor comes from the channel, and registering gives the id that
    // the guard must hold before any message arrives. The channel starts last, since it may call
    // back from then on. `shared_from_this` needs a `shared_ptr` that already owns the member, so
    // none of this can be done in the constructor.
    _channel = std::move(channel);
    _executor = _channel->Executor();
    _guard.SetId(_service.Register(shared_from_this(), _guard.Remote()));
    _channel->Start(std::move(request), shared_from_this());
}

// -- What rooms and the lobby call ------------------------------------------------------------------------------------

void RelayMember::Deliver(Frame frame)
{
    Handover::Deliver(_executor, Self(), std::move(frame));
}

// Enqueues without a hop, so the caller must already be on this connection's thread.
void RelayMember::DeliverHere(Frame frame)
{
    _channel->Enqueue(std::move(frame));
}

void RelayMember::Entered(std::shared_ptr<Room> room, int actor, Frame joined, std::vector<Frame> replay)
{
    Handover::Post(_executor, [self = Self(), room = std::move(room), actor, joined = std::move(joined),
                               replay = std::move(replay)]() mutable {
        // The join is over: the kept join-or-create is dropped, as no second try is needed, and a
        // guess that found its room is given back.
        self->_joining = false;
        self->_joinOrCreate.reset();
        self->ReturnGuess();
        if (self->_ended)
        {
            // The connection ended while the join was on its way. `Ended` had no `_room` to tell
            // then, so the room that has just seated him is told here, or he would stay in it as a
            // member.
            room->Disconnected(self);
            return;
        }
        self->_room = std::move(room);
        self->_actor = actor;
        self->_service.InRoom(self->Id(), true);
        // The answer to the join is queued ahead of the room's kept events, so the client knows
        // his room before its events reach him.
        self->_channel->Enqueue(std::move(joined));
        self->_channel->Replay(std::move(replay));
        // What he changed while the join was on its way goes after it.
        if (std::exchange(self->_changedWhileJoining, false))
            self->_room->SetMemberProperties(self, self->_properties);
    });
}

void RelayMember::JoinFailed(std::uint32_t requestId, int code, std::string message)
{
    EndJoin(requestId, code, std::move(message), code == Codes::ServerBusy);
}

void RelayMember::EndJoin(std::uint32_t requestId, int code, std::string message, bool nodeFull)
{
    Handover::Post(_executor, [self = Self(), requestId, code, message = std::move(message), nodeFull]() mutable {
        self->_joining = false;
        if (nodeFull)
            self->_guard.Note(Limit::NodeFull);
        // Only a join that took a guess and failed in one of these three ways spends it. A full
        // room or a busy server says nothing about whether a name was guessed right, so there the
        // guess is given back.
        const bool guessed = self->_guess && (code == Codes::GameDoesNotExist || code == Codes::ReconnectTooLate ||
                                              code == Codes::JoinFailedFoundActiveJoiner);
        if (!guessed)
            self->ReturnGuess();
        else if (self->FailedJoin())
        {
            // The answer to the join itself goes first; `Close` then adds its own error with
            // request 0.
            self->Reply(requestId, code, std::move(message));
            return self->Close(Codes::TooMuch);
        }
        // Taking the pending join out empties it, and the new try passes false for `mayRetry`, so
        // a room that keeps closing cannot make this loop.
        std::optional<PendingJoin> pending = std::exchange(self->_joinOrCreate, std::nullopt);
        if (pending && code == Codes::GameDoesNotExist && !self->_ended)
        {
            // The room closed between finding it and joining it: made anew, as the request asked.
            return self->OnJoin(Kind::JoinOrCreate, requestId, std::move(pending->Name), &pending->Options, 0, {},
                                false);
        }
        self->Reply(requestId, code, std::move(message));
    });
}

void RelayMember::Removed(const Room* room, std::uint32_t requestId, int code)
{
    Handover::Post(_executor, [self = Self(), room, requestId, code] {
        // The pointer is only compared, never followed, so it may name a room already gone. A late
        // removal from an earlier room leaves the present one alone, but is still answered.
        if (self->_room.get() == room)
        {
            self->_room.reset();
            self->_actor = 0;
            self->_service.InRoom(self->Id(), false);
        }
        RoomLeft left;
        left.RequestId = requestId;
        left.Code = code;
        self->_channel->Enqueue(MakeFrame(std::move(left)));
        if (code == Codes::ShuttingDown || code == Codes::SeatTakenOver)
            self->Close(code);
    });
}

void RelayMember::End(int code)
{
    Handover::Post(_executor, [self = Self(), code] { self->Close(code); });
}

void RelayMember::MakeWay()
{
    Handover::Post(_executor, [self = Self()] {
        // He was chosen on another thread and may have entered a room, or begun a join, before
        // this runs. Then he stays, and the service is told again where he stands.
        if (self->_room || self->_joining)
            return self->_service.InRoom(self->Id(), self->_room != nullptr);
        self->_guard.Note(Limit::MadeWay);
        self->Close(Codes::ServerBusy, Ending::MakeWay);
    });
}

void RelayMember::Cut()
{
    // Aborts the channel at once, with no error reply and no goodbye queued from here.
    Handover::Post(_executor, [self = Self()] { self->_channel->Abort(); });
}

// -- What the channel tells -------------------------------------------------------------------------------------------

bool RelayMember::Admitted(std::size_t bytes)
{
    // Only `Pass` lets the message through. `Tell` drops it as `Drop` does, but also says so to
    // the client.
    switch (_guard.Admit(bytes))
    {
    case Admission::Pass: return true;
    case Admission::Tell: Reply(0, Codes::TooMuch, "too many messages; they are dropped until you slow down"); break;
    case Admission::Drop: break;
    case Admission::End: Close(Codes::TooMuch, Ending::Shed); break;
    }
    return false;
}

void RelayMember::Received(std::string_view message, bool text)
{
    // What the message causes for the connections of this thread, most often its room's echoes, leaves as it ends.
    const Handover::HereAtEnd here;
    // Stamped before the limits are checked, so a message that is dropped still shows he is alive.
    // Relaxed order is enough, as no other data is published with the time.
    _lastHeard.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (!Admitted(message.size()))
        return;
    if (!text)
    {
        Bad("messages are JSON text");
        return;
    }
    Handle(message);
}

void RelayMember::Control(std::size_t bytes)
{
    _lastHeard.store(std::chrono::steady_clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    // The result is ignored because a control frame has nothing to handle further, but it still
    // spends budget and may end the connection.
    Admitted(bytes);
}

void RelayMember::TimedOut()
{
    Close(Codes::IdleTimeOut);
}

void RelayMember::Ended()
{
    // Later calls do nothing. Posted calls that are still on their way, such as `Entered`, read
    // this flag to learn that the connection is gone.
    if (std::exchange(_ended, true))
        return;
    if (_room)
        _room->Disconnected(Self());
    _room.reset();
    if (_inLobby)
        _service.Lobby().Leave(this, _appVersion);
    _service.Unregister(_guard.Id(), _guard.Remote());
}

// -- Answers ----------------------------------------------------------------------------------------------------------

void RelayMember::Close(int code, Ending ending)
{
    if (_channel->Closing())
    {
        // Past his budget while his goodbye is on its way, he is cut.
        if (ending == Ending::Shed)
            _channel->Shed(code);
        return;
    }
    // These three codes end the connection without an error reply; for a shutdown or a seat taken
    // over, `Removed` has already queued a `RoomLeft` with the code.
    if (code != Codes::Ok && code != Codes::ShuttingDown && code != Codes::SeatTakenOver)
        Reply(0, code, "the relay ends this connection");
    // His room need not wait for the goodbye: a connection being ended is one he has lost.
    if (_room)
        _room->Disconnected(Self());
    // Letting go of the room here keeps `Ended` from reporting the same loss a second time.
    _room.reset();
    if (ending == Ending::Close)
        _channel->Close(code);
    else
        _channel->Shed(code, ending == Ending::Shed);
}

void RelayMember::Reply(std::uint32_t requestId, int code, std::string message)
{
    ErrorReply reply;
    reply.RequestId = requestId;
    reply.Code = code;
    reply.Message = std::move(message);
    _channel->Enqueue(MakeFrame(std::move(reply)));
}

// In a room of 10 active members, a message of 500 bytes costs 9 × 500 = 4,500 bytes here, on top
// of the 500 charged on arrival. Alone or in no room he pays nothing more. The message itself is
// not held back by this charge.
void RelayMember::ChargeFanOut(std::size_t bytes)
{
    // The sender's own copy was paid as it came in; each other member's is his to pay too.
    if (const int others = _room ? _room->ActiveMembers() - 1 : 0; others > 0)
        _guard.Charge(bytes * static_cast<std::size_t>(others));
}

void RelayMember::Refuse(std::uint32_t requestId, int code, const std::string& reason)
{
    _guard.Refused(reason);
    Reply(requestId, code, reason);
}

void RelayMember::Bad(const std::string& reason)
{
    // The guard counts the bad message first, but the reply is queued before any closing, so the
    // client learns the reason even for the last one. Request 0 is used since the message may not
    // have been readable enough to give an id.
    const bool tooMany = _guard.Bad(reason);
    Reply(0, Codes::BadRequest, reason);
    if (tooMany)
        Close(Codes::BadRequest, Ending::Shed);
}

// -- Requests ---------------------------------------------------------------------------------------------------------

void RelayMember::Handle(std::string_view text)
{
    // Most of what comes is events: read for what the relay needs, without the full reader, when written plainly.
    if (_hello)
    {
        // An empty result means only that the text is not a plainly written event; it falls
        // through to the full reader, which also reports malformed text.
        if (const std::optional<PlainEvent> event = ReadPlainEvent(text))
        {
            if (MayRaise(event->RequestId, event->Code, text.size()))
                _room->Raise(Self(), BeginEcho(*event, _quotedId));
            return;
        }
    }
    FromClient message;
    try
    {
        message = ReadFromClient(text);
    }
    catch (const DataError& error)
    {
        Bad(error.what());
        return;
    }
    // `_hello` is still false while the session is being looked up, so messages sent on early are
    // refused rather than queued.
    if (!_hello && !std::holds_alternative<Hello>(message))
    {
        const std::uint32_t requestId = std::visit([](const RelayMessage& m) { return m.RequestId; }, message);
        return Refuse(requestId, Codes::HelloFirst,
                      _greeting ? "the Hello's Welcome comes before anything else" : "the first message is Hello");
    }
    // There is no catch-all handler, so a message type that none of these accepts fails to compile
    // instead of being ignored.
    std::visit(Overloaded{
                   [this](Hello& hello) { OnHello(hello); },
                   [this](const Ping& ping) {
                       Pong pong;
                       pong.RequestId = ping.RequestId;
                       _channel->Enqueue(MakeFrame(pong));
                   },
                   [this](const JoinLobby& join) { OnJoinLobby(join.RequestId); },
                   [this](const LeaveLobby& leave) { OnLeaveLobby(leave.RequestId); },
                   [this](const CreateRoom& create) {
                       OnJoin(Kind::Create, create.RequestId, create.RoomName, &create.Options, 0, {});
                   },
                   [this](JoinRoom& join) {
                       // No options are passed, since a plain join must find an existing room. The
                       // rejoin actor and secret matter only here; the other kinds pass 0 and an
                       // empty secret.
                       OnJoin(Kind::Join, join.RequestId, join.RoomName, nullptr, join.RejoinActor,
                              std::move(join.RejoinSecret));
                   },
                   [this](const JoinOrCreateRoom& either) {
                       OnJoin(Kind::JoinOrCreate, either.RequestId, either.RoomName, &either.Options, 0, {});
                   },
                   [this](const JoinRandomRoom& random) { OnJoinRandom(random); },
                   [this](const LeaveRoom& leave) {
                       if (!_room)
                           return Refuse(leave.RequestId, Codes::NotInRoom, "not in a room");
                       // `_room` stays set here; it is cleared once `Removed` comes back for this
                       // room.
                       _room->Leave(Self(), leave.RequestId, leave.ForGood);
                   },
                   [this, &text](SetMemberProperties& member) {
                       ChargeFanOut(text.size());
                       OnSetMemberProperties(member);
                   },
                   [this, &text](SetRoomProperties& room) {
                       if (!_room)
                           return Refuse(room.RequestId, Codes::NotInRoom, "not in a room");
                       // Checked before the charge, so refused changes cost only their own bytes
                       // and not the copies for the others.
                       if (std::string reason = Checks::RoomChanges(room); !reason.empty())
                           return Refuse(room.RequestId, Codes::BadRequest, reason);
                       ChargeFanOut(text.size());
                       _room->SetRoomProperties(Self(), std::move(room));
                   },
                   [this, &text](const RaiseEvent& event) {
                       if (MayRaise(event.RequestId, event.Code, text.size()))
                           _room->Raise(Self(), BeginEcho(event, _quotedId));
                   },
               },
               message);
}

// Both the plain reader and the full one pass through here, so the rules are the same for each.
// The bounds are inclusive, and the copies are charged only once the event is sure to go on to the
// room.
bool RelayMember::MayRaise(std::uint32_t requestId, int code, std::size_t bytes)
{
    if (!_room)
    {
        Refuse(requestId, Codes::NotInRoom, "not in a room");
        return false;
    }
    if (code < 0 || code > Protocol::Relay::MaxEventCode)
    {
        Refuse(requestId, Codes::BadRequest,
               "an event's code is from 0 to " + std::to_string(Protocol::Relay::MaxEventCode));
        return false;
    }
    ChargeFanOut(bytes);
    return true;
}

void RelayMember::OnJoinLobby(std::uint32_t requestId)
{
    // A join on its way counts too, or he could land in a room while entering the lobby.
    if (_room || _joining)
        return Refuse(requestId, Codes::AlreadyInRoom, "the lobby is for those in no room");
    _inLobby = true;
    _service.Lobby().Enter(Self(), _appVersion, requestId);
}

void RelayMember::OnLeaveLobby(std::uint32_t requestId)
{
    if (!_inLobby)
        return Refuse(requestId, Codes::NotInLobby, "not in the lobby");
    LeaveTheLobby(requestId);
}

// Does not check that he is in the lobby; the caller must.
void RelayMember::LeaveTheLobby(std::uint32_t requestId)
{
    _inLobby = false;
    _service.Lobby().Leave(this, _appVersion);
    LobbyLeft left;
    left.RequestId = requestId;
    _channel->Enqueue(MakeFrame(left));
}

void RelayMember::OnSetMemberProperties(SetMemberProperties& changes)
{
    // Checked before merging, so a refused change leaves his stored properties as they were.
    if (std::string reason = Checks::Properties(changes.Changes); !reason.empty())
        return Refuse(changes.RequestId, Codes::BadRequest, reason);
    MergeProperties(_properties, changes.Changes, Checks::MaxProperties);
    // In a room, only the changes are sent on. During a join the flag makes `Entered` send the
    // whole merged set afterwards. Otherwise they just stay stored in `_properties`.
    if (_room)
        _room->SetMemberProperties(Self(), std::move(changes.Changes));
    else if (_joining)
        _changedWhileJoining = true;
}
}
