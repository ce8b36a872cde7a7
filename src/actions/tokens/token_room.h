#pragma once

#include "state/fwd.h"

namespace Crovask::Core::GameActions
{
/// Whether one more token of this kind can go on the node or, for a route token, on one of the ways out of it.
bool HasRoomForToken(const IToken& kind, const CVKNode& node, const GameState& state);
}
