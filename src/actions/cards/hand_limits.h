#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core::GameActions
{

/// By how many cards a hand is over its limit; zero or less when it is within it.
/// Event cards that are being played on their way in (`PendingRemoval`) do not count.
int ExcessEventCards(const Player& player, const GameState& state);
int ExcessItemCards(const Player& hunter);
int ExcessRailTickets(const Player& hunter);

/// The event cards that a hand limit may take: never one that the player is in the middle of playing.
std::vector<EventCardRef> DiscardableEventCards(const Player& player, const GameState& state);

/// Has a player who is over the limit discard down to it. Nobody is asked when he is within it.
Task<> EnforceEventHandLimit(Player& player, GameState& state, GameController& controller);
Task<> EnforceItemHandLimit(Player& hunter, GameState& state, GameController& controller);
Task<> EnforceRailTicketLimit(Player& hunter, GameState& state, GameController& controller);

/// Has a hunter whose tickets are at the limit give one up, before he draws another.
Task<> MakeRoomForRailTicket(Player& hunter, GameState& state, GameController& controller);

/// Asks for `excess` event cards to be discarded, for rules that count the hand their own way.
Task<> DiscardExcessEventCards(Player& player, int excess, GameState& state, GameController& controller);

/// As EnforceEventHandLimit, but the player may first make room by playing cards that are free in this phase.
Task<> PlayOrDiscardDownToEventLimit(Player& player, GameState& state, GameController& controller);

}
