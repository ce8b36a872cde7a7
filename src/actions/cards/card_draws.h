#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/fwd.h"

namespace Crovask::Core::GameActions
{

/// Plays a card that has just come into the player's hand if it must be played at once, and offers to if it may be.
Task<> OfferImmediatePlay(Player& player, EventCardRef card, GameState& state, GameController& controller);

/// Puts an event card into the player's hand and shows it arriving.
Task<> ReceiveEventCard(Player& player, EventCardRef card, GameController& controller);

/// One of Morvane's event cards, drawn by anyone, reaches him: immediate play and hand limit included.
Task<> MorvaneDrawEventCard(EventCardRef card, GameState& state, GameController& controller);

}
