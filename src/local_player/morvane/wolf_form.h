#pragma once

#include "cards/card_ref.h"
#include "runtime/task.h"
#include "state/fwd.h"

#include <optional>
#include <string>

namespace Crovask::Gameplay
{
using namespace Core;

class PlayerContext;

/// Before this version the destination is asked for while the card resolves, and is logged by itself.
inline constexpr int FirstVersionWithWolfFormDestination = 10;

/// Offers to play Hide under cover of Wolf Form, where he could hide. Gives the Hide card if he takes it.
Task<std::optional<LocationCardRef>> OfferHideAsWolf(PlayerContext& context, std::string titleKey);

/// On land a move by road; from the sea a port, or a city one road beyond it.
Task<const CVKNode*> ChooseWolfFormDestination(PlayerContext& context, int maxMoves);
}
