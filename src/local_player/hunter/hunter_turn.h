#pragma once

#include "runtime/task.h"
#include "state/map/connection_type.h"

// What the buttons of the hunters' bar do for the viewed hunter. Each ends when its action is in the log, or when the
// player has thought better of it.
namespace Crovask::Gameplay
{
class PlayerContext;

Task<> PassButton(PlayerContext& context);
Task<> ReserveTicketButton(PlayerContext& context);
Task<> SupplyButton(PlayerContext& context);
Task<> RestButton(PlayerContext& context);
Task<> SearchButton(PlayerContext& context);
/// Offers the psychic bond, and then the cards that he may play now.
Task<> SpecialButton(PlayerContext& context);
Task<> MoveActionButton(PlayerContext& context, Core::ConnectionType typeOfConnection);
Task<> WeakenedHunterSetRevealedCardsButton(PlayerContext& context);

/// Lets the hunter who holds the device mark where he suspects Morvane.
Task<> MorvaneLocationMarkerButton(PlayerContext& context);
}
