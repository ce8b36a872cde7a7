/*
 * Keeps the seats of a room and works out the changes that members send about them. Claim and
 * ChangeLocalPlayer only compute what to send; Apply stores what the room hands back, and
 * FreeSeatsOf alone changes seats ahead of that. People sharing one machine have the same OnlineID
 * and are told apart by LocalGamePlayerID, counted from 0. A room with fewer places than seats
 * treats the hunters as one block.
 */
#include "online/room_setup/room_seats.h"

#include <fmt/format.h>

#include <algorithm>

namespace Crovask::Online
{
using Core::PlayerConfig;
using Core::PlayerType;

namespace
{
constexpr int Morvane = Core::MorvaneSeat;

bool IsHuman(const PlayerConfig& seat)
{
    return seat.Type == PlayerType::Human;
}
}

RoomSeats::RoomSeats(std::array<std::string, Core::SeatCount> computerNames, int maxMembers)
    : _computerNames(std::move(computerNames)), _maxMembers(maxMembers)
{
    for (int seat = 0; seat < Core::SeatCount; ++seat)
        _seats[seat] = ComputerSeat(seat);
}

PlayerConfig RoomSeats::ComputerSeat(int seat) const
{
    return {.Type = PlayerType::AI, .PlayerName = _computerNames.at(seat)};
}

bool RoomSeats::IsHeldBy(int seat, const std::string& memberId) const
{
    const PlayerConfig& config = _seats.at(seat);
    // A computer's seat has no OnlineID, and an unset one equals no member's id.
    return IsHuman(config) && config.OnlineID == memberId;
}

int RoomSeats::LocalHumanCount(const std::string& localId) const
{
    return static_cast<int>(std::ranges::count_if(
        _seats, [&](const PlayerConfig& seat) { return IsHuman(seat) && seat.OnlineID == localId; }));
}

bool RoomSeats::UsedByLocalHuman(int localPlayer, const std::string& localId, int exceptSeat) const
{
    for (int seat = 0; seat < Core::SeatCount; ++seat)
    {
        // Numbers are compared only within one member's seats, since each machine counts its own
        // people. With `exceptSeat`, a seat being passed on does not block its own number.
        if (seat != exceptSeat && IsHeldBy(seat, localId) && _seats[seat].LocalGamePlayerID == localPlayer)
            return true;
    }
    return false;
}

PlayerConfig RoomSeats::HumanSeat(int localPlayer, const std::string& localId, const std::string& localName) const
{
    // Person 0 is the logged-in player and bears the plain name; person 1 appears as "Name (1)".
    return {.Type = PlayerType::Human,
            .PlayerName = localPlayer == 0 ? localName : fmt::format("{} ({})", localName, localPlayer),
            .LocalGamePlayerID = localPlayer,
            .IsLoggedInPlayer = localPlayer == 0,
            .OnlineID = localId};
}

std::vector<SeatChange> RoomSeats::Claim(int seat, bool claim, const std::string& localId,
                                         const std::string& localName) const
{
    const bool hunter = seat != Morvane;
    if (!claim)
    {
        // Where one person plays all hunters, giving up any one of them gives up the whole block.
        if (!hunter || !AllHuntersOneHuman())
            return {{seat, ComputerSeat(seat)}};
        std::vector<SeatChange> released;
        for (int h = 0; h < Core::HunterCount; ++h)
            released.push_back({h, ComputerSeat(h)});
        return released;
    }
    if (hunter && AllHuntersOneHuman())
    {
        std::vector<SeatChange> taken;
        for (int h = 0; h < Core::HunterCount; ++h)
            taken.push_back({h, HumanSeat(0, localId, localName)});
        return taken;
    }

    int localPlayer = 0;
    if (!AllHuntersOneHuman() && !hunter)
    {
        // Morvane goes to the lowest number that none of the member's seats uses: with hunters
        // held by 0 and 1 it is 2. If every number is taken, it falls back to 0.
        for (localPlayer = 0; localPlayer < Core::SeatCount && UsedByLocalHuman(localPlayer, localId); ++localPlayer)
        {
        }
        if (localPlayer == Core::SeatCount)
            localPlayer = 0;
    }
    else if (!AllHuntersOneHuman() && IsHeldBy(Morvane, localId))
    {
        // Hunters may share a person with each other but not with Morvane: if Morvane is played by
        // 0 the new hunter goes to 1, and if by 2, to 0.
        const int morvanePlayer = _seats[Morvane].LocalGamePlayerID;
        localPlayer = morvanePlayer == 0 ? 1 : 0;
    }
    return {{seat, HumanSeat(localPlayer, localId, localName)}};
}

std::optional<SeatChange> RoomSeats::ChangeLocalPlayer(int seat, int direction, const std::string& localId,
                                                       const std::string& localName) const
{
    if (!IsHeldBy(seat, localId))
        return std::nullopt;
    const int current = _seats[seat].LocalGamePlayerID;
    const int count = LocalHumanCount(localId);
    int highest = 0;
    for (int s = 0; s < Core::SeatCount; ++s)
    {
        if (IsHeldBy(s, localId))
            highest = std::max(highest, _seats[s].LocalGamePlayerID);
    }
    // Going back from 0 must reach the first unused number, not skip past it. With three seats all
    // held by person 0, the cycle is min(0 + 2, 3) = 2, so 0 goes back to 1; a cycle of 3 would
    // give 2.
    const int cycle = direction > 0 ? count : std::min(highest + 2, count);
    if (cycle <= 0)
        return std::nullopt;
    // Adding the cycle keeps the sum from going negative: back from 0 in a cycle of 2 is (2 - 1 +
    // 0) % 2 = 1.
    const int step = cycle + direction;
    const auto next = [&](int x) { return (step + x) % cycle; };

    int chosen = next(current);
    if (seat == Morvane)
    {
        // Passes over people who play a hunter. With hunters held by 0 and 1 and Morvane by 2,
        // going back tries 1, then 0, then stops at 2, so the seat stays as it was.
        while (chosen != current && UsedByLocalHuman(chosen, localId, Morvane))
            chosen = next(chosen);
    }
    else if (IsHeldBy(Morvane, localId))
    {
        const int morvanePlayer = _seats[Morvane].LocalGamePlayerID;
        for (int tries = 0; chosen == morvanePlayer && tries < cycle; ++tries)
            chosen = next(chosen);
        if (chosen == morvanePlayer)
            chosen = current;
    }
    return SeatChange{seat, HumanSeat(chosen, localId, localName)};
}

RoomSeats::Arrival RoomSeats::Apply(const PlayerConfig& received, int seat, bool isLeader)
{
    Arrival arrival;
    PlayerConfig& current = _seats.at(seat);
    // Only a claim by a different member is refused. The holder's own changes pass, which lets him
    // hand the seat to another local person, and a computer's configuration passes too, which is
    // how seats are released.
    if (IsHuman(current) && IsHuman(received) && current.OnlineID != received.OnlineID)
    {
        if (isLeader)
            arrival.Repeat = SeatChange{seat, current};
        return arrival;
    }

    if (isLeader && AllHuntersOneHuman() && IsHuman(received) && received.OnlineID)
    {
        const std::string& claimant = *received.OnlineID;
        // Seat 0 stands for all the hunters here, because they are claimed and released together.
        // The releases are only returned; the seats change when they arrive here in their turn.
        if (seat == Morvane && IsHeldBy(0, claimant))
            arrival.Releases = Claim(0, false, claimant, {});
        else if (seat != Morvane && IsHeldBy(Morvane, claimant))
            arrival.Releases = Claim(Morvane, false, claimant, {});
    }
    current = received;
    // Whatever was received, the stored seat starts without an input user.
    current.InputUser = nullptr;
    arrival.Stored = true;
    return arrival;
}

std::vector<SeatChange> RoomSeats::FreeSeatsOf(const std::string& memberId)
{
    std::vector<SeatChange> freed;
    for (int seat = 0; seat < Core::SeatCount; ++seat)
    {
        if (_seats[seat].OnlineID == memberId)
        {
            // Changed before the room confirms it; when the same change comes back, Apply just
            // stores the computer there again.
            _seats[seat] = ComputerSeat(seat);
            freed.push_back({seat, _seats[seat]});
        }
    }
    return freed;
}

bool RoomSeats::CanStart(bool isLeader, const std::vector<SeatedMember>& members, bool isPublicBuild) const
{
    if (!isLeader)
        return false;
    // In a build that is not public the leader may start alone, with no check of the seats.
    if (!isPublicBuild)
        return true;
    int playing = 0;
    for (const SeatedMember& member : members)
    {
        if (member.IsSpectator)
            continue;
        ++playing;
        const bool seated = std::ranges::any_of(std::views::iota(0, Core::SeatCount),
                                                [&](int seat) { return IsHeldBy(seat, member.Id); });
        if (!seated)
            return false;
    }
    // Spectators do not count: a leader with one spectator makes 1 and cannot start, while two
    // seated players can.
    return playing > 1;
}

Core::GameConfig InitialRoomGame(std::array<std::string, Core::SeatCount> computerNames)
{
    Core::GameConfig game;
    // The room size plays no part in the starting seats, as the constructor gives them all to the
    // computer.
    game.Players = RoomSeats(std::move(computerNames), Core::SeatCount).Players();
    game.AdvancedRules = InitialRoomRules;
    return game;
}
}
