#pragma once

#include "cards/card_ref.h"
#include "state/fwd.h"
#include "state/map/connection_type.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Crovask::Core::GameActions
{
// The checks behind IGameAction::Validate. They test only what no move can change (seats, the map, the card set),
// because a peer's action arrives before the entries ahead of it have run. Each throws with a message.

void RequireMorvane(int seat);
void RequireNobody(int seat);
void RequireSeats(const Seats& seats, const GameState& state);
void RequireHunters(const Seats& seats, const GameState& state);

/// A node that is somewhere: not node 0.
void RequirePlace(int nodeId, const GameState& state);
void RequireNodes(const std::vector<int>& nodeIds, const GameState& state);
void RequireConnectionType(ConnectionType type);

void RequireInRange(std::string_view what, int value, int lowest, int highest);

/// No choice in the game is anywhere near as long as the lists that this refuses.
void RequireShortList(std::size_t length);

void RequireCard(CardRef card, const GameState& state);
void RequireCardOrNull(CardRef card, const GameState& state);

template <class TRef>
void RequireCardsOrNull(const std::vector<int>& ids, const GameState& state)
{
    RequireShortList(ids.size());
    for (const int id : ids)
        RequireCardOrNull(TRef(id), state);
}
}
