/*
 * Works out whether a seat is played on this machine, from its player and, online, from the room.
 * The answers are worked out anew on every call, so they follow the room as members leave. Local
 * human and local computer are the two basic answers, and the remote ones are what those leave
 * over.
 */
#include "controller/seating.h"

#include "controller/remote/game_room.h"
#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Core
{
SeatRef::SeatRef(const Player& player) : Index(player.Seat) {}

bool SeatRoles::IsLocalHuman(SeatRef seat) const
{
    const Player& player = _state.PlayerAt(seat.Index);
    if (!_room)
        return player.IsHuman();
    return player.IsHuman() && player.Config.OnlineID && _room->IsPlayerLocal(*player.Config.OnlineID);
}

bool SeatRoles::IsLocalAI(SeatRef seat) const
{
    const Player& player = _state.PlayerAt(seat.Index);
    if (!player.IsAI() || !_room)
        return player.IsAI();
    // A computer seat that a member hosts runs on his machine until he leaves; every other runs on the leader's.
    const std::optional<std::string>& host = player.Config.OnlineID;
    // An empty host ID counts as no host, so both cases fall to the leader's machine.
    return host && !host->empty() ? _room->IsPlayerLocal(*host) : _room->IsLocalLeader();
}

bool SeatRoles::IsRemoteAI(SeatRef seat) const
{
    return _state.PlayerAt(seat.Index).IsAI() && !IsLocalAI(seat);
}

bool SeatRoles::IsRemotePlayer(SeatRef seat) const
{
    // The NoSeat test has to come before the two local checks, which look the seat up in the
    // state.
    return _room && seat.Index != NoSeat && !IsLocalHuman(seat) && !IsLocalAI(seat);
}

bool SeatRoles::HasDisconnected(SeatRef seat) const
{
    const auto& memberId = _state.PlayerAt(seat.Index).Config.OnlineID;
    // Online, a seat without a member ID counts as disconnected too, even a computer seat that
    // names no host.
    return _room && !(memberId && _room->HasPlayer(*memberId));
}

bool SeatRoles::IsOnlyLocalHumanMorvane() const
{
    // Relies on Morvane standing after the hunters in Players, since the search stops at the first
    // local human.
    return FirstLocalHuman() == MorvaneSeat;
}

bool SeatRoles::IsOnlyLocalHumanAllHunters() const
{
    if (!IsAnyHunterLocalHuman())
        return false;
    const Player& first = _state.PlayerAt(FirstLocalHuman());
    return std::ranges::all_of(_state.Players,
                               [&](const Player& other) { return !IsLocalHuman(other) || other.IsSameHuman(first); });
}

bool SeatRoles::IsAnyHunterLocalHuman() const
{
    return std::ranges::any_of(_state.Hunters(), [&](const Player& hunter) { return IsLocalHuman(hunter); });
}

bool SeatRoles::AllHuntersOneMachine() const
{
    return !_room || _room->MaxPlayers() < SeatCount;
}

bool SeatRoles::HasPhaseMarkerAuthority() const
{
    return !_state.Preloading && (!_room || _room->IsLocalLeader());
}

int SeatRoles::FirstLocalHuman() const
{
    const auto first = std::ranges::find_if(_state.Players, [&](const Player& player) { return IsLocalHuman(player); });
    return first == _state.Players.end() ? NoSeat : first->Seat;
}
}
