#pragma once

// What several families of effects do to hunters.

#include "effects/card_effect.h"

#include <optional>

namespace Crovask::Core::Cards::ResolveEffects
{
/// The hunters whom the chooser just before has picked, in seat order. Fails when there was no such chooser.
PlayerList PickedHunters(const CardPlay& play);

/// As `PickedHunters`, and marks the selection as read.
Task<PlayerList> TakePickedHunters(CardPlay play);

/// False, after a notice that says so, when the damage was prevented.
Task<bool> TryToWound(CardPlay play, Player& victim, int damage);

/// The first copy in the hunter's hand.
std::optional<ItemCardRef> FindItem(const Player& hunter, const ItemCardData* item, const GameState& state);

/// Nobody is asked, but the discard is an entry of the log.
Task<> DiscardItem(int seat, ItemCardRef item, GameController& controller);
}
