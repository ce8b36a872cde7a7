#include "server/relay/relay_member.h"

#include "protocol/relay/relay_codes.h"
#include "server/relay/relay_checks.h"
#include "server/relay/relay_connection.h"
#include "server/relay/relay_service.h"
#include "server/relay/room.h"
#include "server/relay/room_directory.h"
#include "server/transport/server_log.h"

#include <boost/asio/post.hpp>

// How a member comes into a room: here, by the directory's word, or sent on to the node that owns it.
namespace Crovask::Server::Relay
{
namespace asio = boost::asio;
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

bool RelayMember::MayJoin(std::uint32_t requestId)
{
    if (_service.Stopping())
    {
        Refuse(requestId, Codes::ShuttingDown, "the relay is shutting down");
        return false;
    }
    if (_room || _joining)
    {
        Refuse(requestId, Codes::AlreadyInRoom, "already in a room");
        return false;
    }
    return true;
}

JoinRequest RelayMember::MakeRequest(std::uint32_t requestId)
{
    if (_inLobby)
        LeaveTheLobby(0);
    _joining = true;
    _guess.reset();
    _joinOrCreate.reset();
    return {.RequestId = requestId, .UserId = _userId, .Name = _name, .MemberProperties = _properties};
}

void RelayMember::OnJoin(Kind kind, std::uint32_t requestId, std::string name, const RoomOptions* options,
                         int rejoinActor, std::string rejoinSecret, bool mayRetry)
{
    if (!MayJoin(requestId))
        return;
    std::string reason = Checks::Name("the room's name", name);
    if (reason.empty() && options)
        reason = Checks::Options(*options);
    if (reason.empty() && rejoinActor < 0)
        reason = "an actor number is positive";
    if (!reason.empty())
        return Refuse(requestId, Codes::BadRequest, reason);

    // A guess is taken before it is answered, so that those sent together, on as many connections, pass no more than
    // what is left for them; it is given back where it was none.
    std::optional<AddressBook::Guess> guess;
    if (kind == Kind::Join && !(guess = _service.Addresses().TakeGuess(_guard.Remote())))
        return TooManyFailedJoins(requestId);

    JoinRequest request = MakeRequest(requestId);
    _guess = guess;
    if (kind == Kind::JoinOrCreate && mayRetry)
        _joinOrCreate = PendingJoin{.Name = name, .Options = *options};
    request.RejoinActor = rejoinActor;
    request.RejoinSecret = std::move(rejoinSecret);
    RoomOptions made = options ? *options : RoomOptions{};
    _service.AskDirectory(
        [self = Self(), kind, name = std::move(name), made = std::move(made), request = std::move(request)]() mutable {
            IRoomDirectory& directory = self->_service.Directory();
            if (kind != Kind::Create)
            {
                // A directory kept in a database that cannot be read now answers the join as busy, rather than leave it
                // unanswered for good, and gives back what it took as a guess: it found nothing either way.
                RoomLookup found;
                try
                {
                    found = directory.Find(self->_appVersion, name);
                }
                catch (const std::exception& error)
                {
                    ServerLog::Error("The relay's room directory failed: {}", error.what());
                    return self->EndJoin(request.RequestId, Codes::ServerBusy,
                                         "the rooms cannot be looked up now; try again soon", false);
                }
                // A room that is there is joined whatever this connection holds; only making one counts against it.
                if (kind == Kind::Join || found.Local || !found.Elsewhere.empty())
                    return self->Go(std::move(found), name, std::move(request), Codes::GameDoesNotExist);
            }
            self->Make(name, made, std::move(request), kind == Kind::JoinOrCreate);
        });
}

void RelayMember::Make(const std::string& name, const RoomOptions& options, JoinRequest request, bool mayExist,
                       bool follows)
{
    // Those who ask for a new room while another is about to make it wait for him, rather than each wait in line for
    // a room of his own: they join it as soon as it is there, and leave the line to the rooms yet to be made. A room
    // taken in line counts as coming load from then on, and a member who came into it after its load should have
    // shown would take the thread past what it holds.
    const std::string key = _appVersion + '\n' + name;
    if (follows && _service.AwaitMaker(key, [self = Self(), name, options, request, mayExist](bool full) mutable {
            RelayService& service = self->_service;
            service.AskDirectory([self = std::move(self), name = std::move(name), options = std::move(options),
                                  request = std::move(request), mayExist, full]() mutable {
                self->Followed(name, options, std::move(request), mayExist, full);
            });
        }))
        return;
    // What his connection and his address may make is taken before he waits for the thread, and given back where it
    // has no room for him: one who may make no more now is told so at once, and takes no turn in the line from others.
    if (std::string why = TakeRoom(); !why.empty())
    {
        if (follows)
            _service.MakerDone(key, false);
        return JoinFailed(request.RequestId, Codes::TooMuch, std::move(why));
    }
    // A node that carries more than it can delays every event of every room; a room refused goes to another time or
    // another node, and the rooms already here stay as quick as they were.
    ThreadLoad::Answer answer = _service.TakeRoom(
        _executor, _guard.Remote(),
        [self = Self(), name, options, request, mayExist, follows](std::optional<ThreadLoad::Ticket> ticket) mutable {
            // The directory is asked where it was for the first try.
            RelayService& service = self->_service;
            service.AskDirectory([self = std::move(self), ticket = std::move(ticket), name = std::move(name),
                                  options = std::move(options), request = std::move(request), mayExist,
                                  follows]() mutable {
                self->Make(std::move(ticket), name, options, std::move(request), mayExist, follows);
            });
        });
    if (!answer.InLine)
        Make(std::move(answer.Room), name, options, std::move(request), mayExist, follows);
}

void RelayMember::Followed(const std::string& name, const RoomOptions& options, JoinRequest request, bool mayExist,
                           bool full)
{
    if (RoomLookup found = _service.Directory().Find(_appVersion, name); found.Local || !found.Elsewhere.empty())
    {
        if (!mayExist)
            return JoinFailed(request.RequestId, Codes::GameIdAlreadyExists, "that room exists");
        return Go(std::move(found), name, std::move(request), Codes::GameDoesNotExist);
    }
    // The thread that had no room for the one he waited for has none for him, who waited as long; but one refused for
    // what his own connection or address may do is no reason to refuse this one, who asks for it himself, once.
    if (full)
        return NoRoomFree(request.RequestId);
    Make(name, options, std::move(request), mayExist, false);
}

void RelayMember::Make(std::optional<ThreadLoad::Ticket> ticket, const std::string& name, const RoomOptions& options,
                       JoinRequest request, bool mayExist, bool leads)
{
    // Whatever comes of it, those who waited for him go on: into the room, refused with him, or to ask themselves.
    struct Done
    {
        RelayService* Service;
        std::string Key;
        bool Full;
        ~Done()
        {
            if (Service)
                Service->MakerDone(Key, Full);
        }
    } const done{.Service = leads ? &_service : nullptr, .Key = _appVersion + '\n' + name, .Full = !ticket};
    if (!ticket)
    {
        ReturnBudget();
        // Another may have made it meanwhile, and a room that is there is joined.
        if (RoomLookup found = _service.Directory().Find(_appVersion, name); found.Local || !found.Elsewhere.empty())
        {
            if (!mayExist)
                return JoinFailed(request.RequestId, Codes::GameIdAlreadyExists, "that room exists");
            return Go(std::move(found), name, std::move(request), Codes::GameDoesNotExist);
        }
        return NoRoomFree(request.RequestId);
    }
    RelayService& service = _service;
    std::shared_ptr<RelayMember> self = Self();
    const RoomLookup lookup = service.Directory().FindOrCreate(_appVersion, name, [&] {
        // The room outlives his connection as it may; what it gives back on closing is his count, his address's and
        // the node's, not the connection itself, which it does not keep.
        auto closed = [held = _roomsHeld, &service, remote = _guard.Remote(), near = _executor, ticket = *ticket] {
            --*held;
            service.Addresses().ReturnRoom(remote, true);
            service.ReturnRoom(near, ticket);
        };
        std::shared_ptr<Room> room = service.MakeRoom(_appVersion, name, options, _executor, std::move(closed));
        JoinRequest first = request;
        first.Created = true;
        room->Join(self, std::move(first));
        return room;
    });
    if (lookup.Created)
        return;
    ReturnRoom(*ticket);
    if (!mayExist && (lookup.Local || !lookup.Elsewhere.empty()))
        return JoinFailed(request.RequestId, Codes::GameIdAlreadyExists, "that room exists");
    Go(lookup, name, std::move(request), Codes::GameDoesNotExist);
}

void RelayMember::NoRoomFree(std::uint32_t requestId)
{
    // A relay that stops tells those still in line why.
    if (_service.Stopping())
        return JoinFailed(requestId, Codes::ShuttingDown, "the relay is shutting down");
    JoinFailed(requestId, Codes::ServerBusy, "the server is too busy for new rooms; try again soon");
}

std::string RelayMember::TakeRoom()
{
    const RelayLimits& limits = _service.Limits();
    if (!_roomsHeld)
    {
        _roomsHeld = std::make_shared<std::atomic<std::size_t>>(0);
        _newRooms.emplace(static_cast<double>(limits.NewRoomsPerConnection),
                          static_cast<double>(limits.NewRoomsPerConnectionAMinute) / 60);
    }
    if (_roomsHeld->load() >= limits.RoomsPerConnection)
        return "you hold as many rooms as you may; leave one first";
    if (!_newRooms->Take(1, TokenBucket::Clock::now()))
        return "you make new rooms faster than you may; wait a minute";
    switch (_service.Addresses().TakeRoom(_guard.Remote()))
    {
    case AddressBook::Rooms::Taken: ++*_roomsHeld; return {};
    case AddressBook::Rooms::AllHeld: _newRooms->Refund(1); return "you hold as many rooms as you may; leave one first";
    case AddressBook::Rooms::TooFast: break;
    }
    _newRooms->Refund(1);
    return "your address makes new rooms faster than it may; wait a minute";
}

void RelayMember::ReturnBudget()
{
    --*_roomsHeld;
    _newRooms->Refund(1);
    _service.Addresses().ReturnRoom(_guard.Remote(), false);
}

void RelayMember::ReturnRoom(const ThreadLoad::Ticket& ticket)
{
    ReturnBudget();
    _service.ReturnRoom(_executor, ticket);
}

bool RelayMember::FailedJoin()
{
    _service.Addresses().FailedJoin(_guard.Remote(), *std::exchange(_guess, std::nullopt));
    return ++_failedJoins >= _service.Limits().FailedJoinsPerConnection;
}

void RelayMember::ReturnGuess()
{
    if (const std::optional<AddressBook::Guess> taken = std::exchange(_guess, std::nullopt))
        _service.Addresses().ReturnGuess(_guard.Remote(), *taken);
}

void RelayMember::TooManyFailedJoins(std::uint32_t requestId)
{
    _guard.Note(Limit::TooManyFailedJoins);
    Reply(requestId, Codes::TooMuch, "too many joins from your address found no room; wait a minute");
    Close(Codes::TooMuch);
}

void RelayMember::OnJoinRandom(const JoinRandomRoom& random)
{
    if (!MayJoin(random.RequestId))
        return;
    JoinRequest request = MakeRequest(random.RequestId);
    _service.AskDirectory([self = Self(), maxMembers = random.MaxMembers, request = std::move(request)]() mutable {
        RoomLookup lookup = self->_service.Directory().FindRandom(self->_appVersion, maxMembers);
        self->Go(std::move(lookup), {}, std::move(request), Codes::NoMatchFound);
    });
}

void RelayMember::Go(RoomLookup lookup, const std::string& name, JoinRequest request, int absent)
{
    if (lookup.Local)
        return lookup.Local->Join(Self(), std::move(request));
    if (!lookup.Elsewhere.empty())
    {
        asio::post(_executor, [self = Self(), address = std::move(lookup.Elsewhere), name,
                               requestId = request.RequestId]() mutable {
            self->_joining = false;
            self->_joinOrCreate.reset();
            self->ReturnGuess();
            Redirect redirect;
            redirect.RequestId = requestId;
            redirect.Address = std::move(address);
            redirect.RoomName = name;
            self->_channel->Enqueue(MakeFrame(std::move(redirect)));
        });
        return;
    }
    JoinFailed(request.RequestId, absent, absent == Codes::NoMatchFound ? "no room is free" : "no such room");
}

void ServeRelayConnection(RelayService& service, boost::beast::tcp_stream stream, UpgradeRequest request,
                          std::string remoteAddress)
{
    std::make_shared<RelayMember>(service, std::move(remoteAddress))->Start(std::move(stream), std::move(request));
}

void ServeRelayConnection(RelayService& service, SecureStream stream, UpgradeRequest request, std::string remoteAddress)
{
    std::make_shared<RelayMember>(service, std::move(remoteAddress))->Start(std::move(stream), std::move(request));
}
}
