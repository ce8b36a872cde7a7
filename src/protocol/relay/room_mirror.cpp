/*
 * Keeps a client's copy of the room it is in. Enter fills it from the join's snapshot, each Apply
 * brings it up to date and returns what changed, and Leave empties it. Players live in _players,
 * which the member messages change; the Members inside _room stay as they were at the join, so
 * current members must be read from Players.
 */
#include "protocol/relay/room_mirror.h"

#include "protocol/relay/relay_properties.h"
#include "runtime/log.h"

#include <algorithm>

namespace Crovask::Protocol::Relay
{
std::optional<std::int64_t> RelayPlayer::Property(std::string_view key) const
{
    return FindProperty(Properties, key);
}

void RoomMirror::Enter(const RoomJoined& joined)
{
    // Set before the players are made, since MakePlayer compares each actor with it to fill
    // IsLocal.
    _localActor = joined.Actor;
    _replaying = std::max(joined.Replayed, 0);
    _room = joined.Room;
    _players.clear();
    for (const Member& member : joined.Room.Members)
        _players.push_back(MakePlayer(member));
}

// _localActor keeps its old value, which is why LocalPlayer and IsLeader ask for a room first.
void RoomMirror::Leave()
{
    _room.reset();
    _players.clear();
    _replaying = 0;
}

bool RoomMirror::Replayed()
{
    // With 2 events awaited, the first call counts down to 1 and gives false, the second reaches 0
    // and gives true. Later calls stop at the first test, so the count never goes below 0.
    return _replaying > 0 && --_replaying == 0;
}

std::optional<std::int64_t> RoomMirror::RoomProperty(std::string_view key) const
{
    return _room ? FindProperty(_room->RoomProperties, key) : std::nullopt;
}

// The pointer leads into _players, so do not hold it across Enter, Leave or an Apply that adds or
// removes a player.
const RelayPlayer* RoomMirror::PlayerByActor(int actor) const
{
    const auto found = std::ranges::find(_players, actor, &RelayPlayer::Actor);
    return found == _players.end() ? nullptr : &*found;
}

const RelayPlayer* RoomMirror::LocalPlayer() const
{
    return _room ? PlayerByActor(_localActor) : nullptr;
}

bool RoomMirror::IsLeader() const
{
    return _room && _room->LeaderActor == _localActor;
}

RelayPlayer RoomMirror::MakePlayer(const Member& member) const
{
    return {member.Actor,
            member.UserId,
            member.Name,
            member.Inactive,
            member.MemberProperties,
            member.Actor == _localActor,
            member.Inactive ? member.TimeLeft : std::nullopt};
}

RoomMirror::News RoomMirror::Apply(const MemberJoined& entered)
{
    if (!_room)
        return {};
    RelayPlayer player = MakePlayer(entered.Who);
    // An actor already listed has come back: his entry is replaced where it stands, which keeps
    // his place and sets Quiet to false again.
    const auto listed = std::ranges::find(_players, player.Actor, &RelayPlayer::Actor);
    if (listed != _players.end())
    {
        *listed = player;
        return {News::Kind::ActivityChanged, std::move(player)};
    }
    _players.push_back(player);
    return {News::Kind::Entered, std::move(player)};
}

RoomMirror::News RoomMirror::Apply(const MemberLeft& gone)
{
    if (!_room)
        return {};
    const auto listed = std::ranges::find(_players, gone.Actor, &RelayPlayer::Actor);
    if (listed == _players.end())
    {
        Log::Warning("The relay says that actor {} left, who was not in the room", gone.Actor);
        return {};
    }
    if (gone.Inactive)
    {
        listed->Inactive = true;
        listed->Quiet = false;
        listed->TimeLeft.reset();
        return {News::Kind::ActivityChanged, *listed};
    }
    // Copied first, because the erase destroys the entry that the news has to carry.
    RelayPlayer player = *listed;
    _players.erase(listed);
    return {News::Kind::Left, std::move(player)};
}

RoomMirror::News RoomMirror::Apply(const MemberQuiet& quiet)
{
    if (!_room)
        return {};
    const auto listed = std::ranges::find(_players, quiet.Actor, &RelayPlayer::Actor);
    // Only an active member can be quiet, and a state he is already in is no news.
    if (listed == _players.end() || listed->Inactive || listed->Quiet == quiet.Quiet)
        return {};
    listed->Quiet = quiet.Quiet;
    return {News::Kind::ActivityChanged, *listed};
}

RoomMirror::News RoomMirror::Apply(const MemberChanged& changed)
{
    if (!_room)
        return {};
    const auto listed = std::ranges::find(_players, changed.Actor, &RelayPlayer::Actor);
    if (listed == _players.end())
        return {};
    MergeProperties(listed->Properties, changed.Changes);
    return {News::Kind::MemberChanged, *listed};
}

RoomMirror::News RoomMirror::Apply(const RoomChanged& change)
{
    if (!_room)
        return {};
    // The relay sends the room's settings and only the properties that changed; the member list and the leader are
    // the client's own, kept from the member messages in their order.
    const RoomSnapshot& room = change.Room;
    _room->Visible = room.Visible;
    _room->Open = room.Open;
    _room->MaxMembers = room.MaxMembers;
    _room->MemberTimeToLive = room.MemberTimeToLive;
    _room->ListedProperties = room.ListedProperties;
    // A key that the message leaves out keeps its value.
    MergeProperties(_room->RoomProperties, room.RoomProperties);
    return {News::Kind::RoomChanged, {}};
}

RoomMirror::News RoomMirror::Apply(const LeaderChanged& leader)
{
    if (!_room)
        return {};
    _room->LeaderActor = leader.Actor;
    const RelayPlayer* player = PlayerByActor(leader.Actor);
    // A leader who is not listed is still recorded in the room; the news then carries a blank
    // player with actor 0.
    return {News::Kind::LeaderChanged, player ? *player : RelayPlayer{}};
}
}
