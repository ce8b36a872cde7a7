#include "server/relay/room.h"

#include "protocol/relay/relay_codes.h"
#include "server/transport/server_log.h"

#include <sodium.h>

#include <algorithm>

// How a member comes into a room: a first join, a rejoin with his secret, and the answer and cache he is given.
namespace Crovask::Server::Relay
{
namespace Codes = Protocol::Relay::RelayCodes;
using namespace Protocol::Relay;

namespace
{
std::string NewSecret()
{
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

bool SameSecret(const std::string& kept, const std::string& given)
{
    return !kept.empty() && kept.size() == given.size() && sodium_memcmp(kept.data(), given.data(), kept.size()) == 0;
}
}

void Room::DoJoin(const std::shared_ptr<RelayPeer>& peer, JoinRequest request)
{
    if (_closed)
    {
        peer->JoinFailed(request.RequestId, Codes::GameDoesNotExist, "the room has closed");
        return;
    }
    if (request.RejoinActor != 0)
    {
        Rejoin(peer, request);
        return;
    }
    for (const Seat& seat : _seats)
    {
        if (seat.Who.UserId == request.UserId)
        {
            // Seats carry the member's id, so one id holds one seat; an inactive one is taken back by rejoining.
            // A refused join, as every other: the connection may go on to join elsewhere.
            if (seat.Peer)
                peer->JoinFailed(request.RequestId, Codes::JoinFailedFoundActiveJoiner, "that member is in the room");
            else
                peer->JoinFailed(request.RequestId, Codes::JoinFailedFoundInactiveJoiner,
                                 "that member is away from the room; rejoin");
            return;
        }
    }
    if (!request.Created && !_options.Open)
    {
        peer->JoinFailed(request.RequestId, Codes::GameClosed, "the room is closed");
        return;
    }
    if (!request.Created && std::cmp_greater_equal(_seats.size(), _options.MaxMembers))
    {
        peer->JoinFailed(request.RequestId, Codes::GameFull, "the room is full");
        return;
    }

    Seat& seat = _seats.emplace_back();
    seat.Who.Actor = _nextActor++;
    seat.Who.UserId = std::move(request.UserId);
    seat.QuotedId = Quoted(seat.Who.UserId);
    seat.Who.Name = std::move(request.Name);
    seat.Who.MemberProperties = std::move(request.MemberProperties);
    seat.Secret = NewSecret();
    if (_leader == 0)
        _leader = seat.Who.Actor;
    _emptyTimer.cancel();

    MemberJoined joined;
    joined.Who = seat.Who;
    Broadcast(MakeFrame(std::move(joined)));
    Admit(peer, seat, request.RequestId, request.Created);
    Publish();
}

void Room::Rejoin(const std::shared_ptr<RelayPeer>& peer, const JoinRequest& request)
{
    const auto found = std::ranges::find(_seats, request.RejoinActor, [](const Seat& seat) { return seat.Who.Actor; });
    if (found == _seats.end())
    {
        peer->JoinFailed(request.RequestId, Codes::ReconnectTooLate, "that member has left the room");
        return;
    }
    Seat& seat = *found;
    if (!SameSecret(seat.Secret, request.RejoinSecret))
    {
        ServerLog::Warning("Room {}: connection {} tried to rejoin as actor {} with a wrong secret", Describe(),
                           peer->Id(), seat.Who.Actor);
        peer->JoinFailed(request.RequestId, Codes::JoinFailedFoundActiveJoiner, "the rejoin was refused");
        return;
    }
    if (seat.Peer == peer)
    {
        peer->JoinFailed(request.RequestId, Codes::AlreadyInRoom, "already in the room");
        return;
    }
    const bool wasInactive = !seat.Peer;
    if (seat.Peer)
    {
        // The secret proves it is him; his old connection is one he has given up on but that has not ended yet.
        seat.Peer->Removed(this, 0, Codes::SeatTakenOver);
    }
    if (seat.Expiry)
        seat.Expiry->cancel();
    seat.Who.Inactive = false;
    if (wasInactive)
    {
        MemberJoined joined;
        joined.Who = seat.Who;
        joined.Rejoined = true;
        Broadcast(MakeFrame(std::move(joined)));
    }
    Admit(peer, seat, request.RequestId, false);
}

void Room::Admit(const std::shared_ptr<RelayPeer>& peer, Seat& seat, std::uint32_t requestId, bool created)
{
    seat.Peer = peer;
    // His seat taken over on a new connection while the old one had gone quiet: the room hears him again.
    if (std::exchange(seat.Quiet, false))
    {
        MemberQuiet heard;
        heard.Actor = seat.Who.Actor;
        Broadcast(MakeFrame(std::move(heard)));
    }
    RoomJoined answer;
    answer.RequestId = requestId;
    answer.Created = created;
    answer.Actor = seat.Who.Actor;
    answer.RejoinSecret = seat.Secret;
    answer.Room = Snapshot();
    answer.Replayed = static_cast<int>(_cache.size());
    // The cache goes to him as his socket takes it, after the answer and before anything newer.
    peer->Entered(shared_from_this(), seat.Who.Actor, MakeFrame(std::move(answer)), _cache);
    CountActive();
    WatchQuiet();
}
}
