#pragma once

#include "cards/card_ref.h"
#include "local_player/movement/routes.h"
#include "runtime/task.h"

// From a confirmed move to its action. When the action is vetoed, the piece goes back.
namespace Crovask::Gameplay
{
class PlayerContext;

Task<> EnqueueMovementAction(PlayerContext& context, int idx, ChosenMove move, bool useRailTicket, bool recordAction);

/// Unless a card is given, asks for the encounter that he leaves in a city without hunters.
Task<> HandleMorvaneMovement(PlayerContext& context, ChosenMove move, std::optional<CardRef> attached,
                             bool recordAction);

/// One of the encounters in his hand; the Null card when he holds none.
Task<EncounterCardRef> ChooseEncounterToPlace(PlayerContext& context);

/// Logs the action of a piece that has walked ahead of it, and puts the piece back if the rules refuse the action, at
/// once or when a turn held back for coming too early comes.
Task<> EnqueueOrPutBack(PlayerContext& context, ActionPtr action);
}
