/*
 * Implements the checks that actions call from Validate. They fail either through Require or
 * through a lookup in the state whose result is dropped, so a lookup that seems to do nothing is
 * the check itself.
 */
#include "actions/shared/checks.h"

#include "runtime/error.h"
#include "state/game_state.h"

namespace Crovask::Core::GameActions
{
void RequireMorvane(int seat)
{
    Require(seat == MorvaneSeat, "Seat {} is not Morvane's", seat);
}

void RequireNobody(int seat)
{
    Require(seat == NoSeat, "Seat {} is named where no seat acts", seat);
}

// An empty list and repeated seats both pass. The length is tested first, which bounds the loop.
void RequireSeats(const Seats& seats, const GameState& state)
{
    RequireShortList(seats.size());
    for (const int seat : seats)
        state.PlayerAt(seat);
}

void RequireHunters(const Seats& seats, const GameState& state)
{
    RequireShortList(seats.size());
    for (const int seat : seats)
        state.HunterAt(seat);
}

// Two ways to fail: RequireNode deals with an unknown ID, and the MetaData test with a node that
// exists but is no place.
void RequirePlace(int nodeId, const GameState& state)
{
    Require(state.RequireNode(nodeId).MetaData != nullptr, "Node {} is no place on the map", nodeId);
}

void RequireNodes(const std::vector<int>& nodeIds, const GameState& state)
{
    RequireShortList(nodeIds.size());
    for (const int id : nodeIds)
        state.RequireNode(id);
}

// An enum read from outside can hold a number that has no name, so the message prints the number.
void RequireConnectionType(ConnectionType type)
{
    Require(ConnectionTypes::All().Contains(type), "{} is no type of connection", static_cast<int>(type));
}

// Both ends belong to the range: from -1 to 5, both -1 and 5 pass.
void RequireInRange(std::string_view what, int value, int lowest, int highest)
{
    Require(lowest <= value && value <= highest, "The {} {} is out of range", what, value);
}

void RequireShortList(std::size_t length)
{
    constexpr std::size_t longest = 256;
    // A list of 256 entries passes, one of 257 throws.
    Require(length <= longest, "A list of {} entries is too long for an action", length);
}

void RequireCard(CardRef card, const GameState& state)
{
    Require(!card.IsNull(), "A {} must name a card here", card.TypeName());
    card.GetCard(state);
}

void RequireCardOrNull(CardRef card, const GameState& state)
{
    card.GetCard(state);
}
}
