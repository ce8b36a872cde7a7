#pragma once

#include "state/fwd.h"

namespace Crovask::Core
{
class IGameRoom;

/// A seat, named by its index or by its player.
struct SeatRef
{
    SeatRef(int index) : Index(index) {}
    SeatRef(const Player& player);

    int Index;
};

/// Who plays each seat, as seen from this machine: a human here, the computer here, or somebody elsewhere.
class SeatRoles
{
public:
    /// `room` is null offline.
    SeatRoles(const GameState& state, const IGameRoom* room) : _state(state), _room(room) {}

    bool IsLocalHuman(SeatRef seat) const;
    /// Online, the room leader plays every computer seat that no member hosts.
    bool IsLocalAI(SeatRef seat) const;
    bool IsRemoteAI(SeatRef seat) const;
    /// `NoSeat` is never remote.
    bool IsRemotePlayer(SeatRef seat) const;
    bool IsLocalPlayer(SeatRef seat) const { return !IsRemotePlayer(seat); }
    bool HasDisconnected(SeatRef seat) const;

    /// Morvane is a local human and no hunter is.
    bool IsOnlyLocalHumanMorvane() const;
    /// Some hunter is a local human, and that one person plays every local human seat.
    bool IsOnlyLocalHumanAllHunters() const;
    bool IsAnyHunterLocalHuman() const;
    bool AllHuntersOneMachine() const;

    /// Whether this machine writes the markers that end a phase or a trade. A replay takes them from its log.
    bool HasPhaseMarkerAuthority() const;

private:
    int FirstLocalHuman() const;

    const GameState& _state;
    const IGameRoom* _room;
};
}
