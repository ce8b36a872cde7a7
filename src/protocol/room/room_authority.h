#pragma once

#include "protocol/room/room_messages.h"

#include <array>
#include <optional>
#include <string>

namespace Crovask::Protocol::Room
{
/// Who sent an event, in the relay's word: the member id of the connection it came on, and whether he led the room
/// when the relay took it. An event kept in the room is judged by these, however long ago its sender left.
struct Sender
{
    std::string MemberId;
    bool Leads = false;
};

struct Verdict
{
    bool Allowed = true;
    /// Why not, for the log.
    std::string Why;
};

/// The rules of who may say what in a room. Every machine judges every event, its own too, in the room's one order,
/// from the relay's stamp and what the room has taken before, and so comes to the same decisions as the others, a
/// member who joins later among them: the game start and the optional rules count only from the leader; a seat from
/// the leader, or from a member who takes a free seat or changes or gives up his own. It knows no connection.
class RoomAuthority
{
public:
    Verdict Judge(const RoomMessage& message, const Sender& sender) const;
    /// Keeps a message that was allowed, for what it decides of those after it.
    void Take(const RoomMessage& message);

    /// The last configuration of each seat, as the room has taken them.
    const std::optional<Core::PlayerConfig>& Seat(int seat) const { return _seats.at(seat); }

private:
    Verdict JudgeSeat(const PlayerConfigEvent& change, const Sender& sender) const;

    std::array<std::optional<Core::PlayerConfig>, Core::SeatCount> _seats;
};
}
