#pragma once

// The steps that effects share which change Morvane's hand of encounter cards.

#include "cards/card_ref.h"
#include "runtime/task.h"

namespace Crovask::Core::Cards::ResolveEffects
{
/// Has the seat, which need not be Morvane's, discard from his hand: `amount` cards or as many as he holds, or up to
/// that many when `optional`.
Task<> AskToDiscardEncounters(int seat, int amount, bool optional, bool replenish, GameState& state,
                              GameController& controller);

/// Gives how many he drew. When the cards run out, a notice under the name of `source` says so.
Task<int> DrawEncounters(int amount, CardRef source, GameState& state, GameController& controller);
}
