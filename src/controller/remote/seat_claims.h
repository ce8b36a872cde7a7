#pragma once

#include "controller/remote/game_room.h"
#include "state/fwd.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Core
{
class GameController;

/// Who may send what for a seat of an online game, as the room's members come and go. A member who leaves keeps his
/// seats for what he sent before he went; after that the computer plays them, and the leader speaks for it.
class SeatClaims
{
public:
    SeatClaims(const IGameRoom& room, GameController& controller);

    /// Whether what the member sent counts for the seat: he holds it, or it is a computer seat that no member hosts, or
    /// one whose holder has left, and he led the room when he sent it.
    bool MayActFor(int seat, const std::string& senderId, bool sentByLeader) const;
    /// The same for what the member sent beside the log, such as a marker, as the seat is held now. It waits in no
    /// order behind what a leaver sent before he went, so no departure keeps the seat his for it: once he has gone,
    /// what comes from him is late, and the leader speaks for the seat that the computer now plays.
    bool HoldsSeat(int seat, const std::string& senderId, bool sentByLeader) const;
    /// Whether the sender may send this action where the game is now; said in the log when he may not.
    bool IsEntitled(const RoomAction& message) const;

    /// One more message has been taken from the room.
    void CountTaken() { ++_messagesTaken; }
    /// The member has gone: the computer takes his seats, once what he sent before he went has been taken.
    void Release(const std::string& memberId);
    /// The members who hold a seat but are not in the room to play, each once.
    std::vector<std::string> AbsentHolders() const;

private:
    /// A seat's human, who has left, and how many messages had arrived by then.
    struct Departure
    {
        std::string MemberId;
        std::size_t Until;
    };

    bool MayActFor(int seat, const RoomAction& message) const;

    const IGameRoom& _room;
    GameController& _controller;
    std::size_t _messagesTaken = 0;
    std::array<std::optional<Departure>, SeatCount> _departures;
};
}
