#pragma once

#include "state/game_config.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Crovask::Online
{
struct SeatChange
{
    int Seat = 0;
    Core::PlayerConfig Config;
};

/// The rules of a room until its leader changes them: the game places the hunters.
inline constexpr Core::AdvancedRules InitialRoomRules{.FreePlacement = false};

/// A member of the room, as the seats see him.
struct SeatedMember
{
    std::string Id;
    bool IsSpectator = false;
};

/// The five seats of a room being set up, as this machine knows them. A member's wish is sent to the room as a
/// change and applied here only when the room hands it back, so every member applies the same changes in the same
/// order and ends with the same seats.
class RoomSeats
{
public:
    using Seats = Core::GameConfig::PlayerConfigs;

    /// Every seat starts with the computer, under these names.
    RoomSeats(std::array<std::string, Core::SeatCount> computerNames, int maxMembers);

    const Seats& Players() const { return _seats; }
    const Core::PlayerConfig& At(int seat) const { return _seats.at(seat); }

    /// One person plays all four hunters: only in rooms smaller than the lobby makes.
    bool AllHuntersOneHuman() const { return _maxMembers < Core::SeatCount; }
    int LocalHumanCount(const std::string& localId) const;
    bool IsHeldBy(int seat, const std::string& memberId) const;
    bool IsFree(int seat) const { return !_seats.at(seat).OnlineID; }

    Core::PlayerConfig ComputerSeat(int seat) const;

    /// What to send when the local member takes (`claim`) or gives up a seat.
    std::vector<SeatChange> Claim(int seat, bool claim, const std::string& localId, const std::string& localName) const;
    /// What to send to pass a seat of the local member to the next (`direction` 1) or previous (-1) person at this
    /// machine.
    std::optional<SeatChange> ChangeLocalPlayer(int seat, int direction, const std::string& localId,
                                                const std::string& localName) const;

    struct Arrival
    {
        bool Stored = false;
        /// The leader sends the seat's holder again, for peers that wait for that word.
        std::optional<SeatChange> Repeat;
        /// The leader frees the other side of the table, which one person may not hold with this one.
        std::vector<SeatChange> Releases;
    };

    /// A seat's configuration as the room handed it back. A claim of a seat that another person holds is refused by
    /// every member alike, so the first claim that reached the room keeps the seat on every machine, whatever else
    /// comes between the losing claim and the leader's word.
    Arrival Apply(const Core::PlayerConfig& received, int seat, bool isLeader);

    /// The leader gives the seats of a member who has left to the computer, at once, and sends them.
    std::vector<SeatChange> FreeSeatsOf(const std::string& memberId);

    /// A public build starts only with somebody to play against, and with a seat for everyone who plays.
    bool CanStart(bool isLeader, const std::vector<SeatedMember>& members, bool isPublicBuild) const;

private:
    Core::PlayerConfig HumanSeat(int localPlayer, const std::string& localId, const std::string& localName) const;
    bool UsedByLocalHuman(int localPlayer, const std::string& localId, int exceptSeat = -1) const;

    std::array<std::string, Core::SeatCount> _computerNames;
    int _maxMembers;
    Seats _seats;
};

/// The game of a room whose members change nothing: the computer in every seat, under these names, and the rules
/// above.
Core::GameConfig InitialRoomGame(std::array<std::string, Core::SeatCount> computerNames);
}
