#pragma once

#include "runtime/task.h"

// What the buttons of Morvane's bar do. Each ends when its action is in the log, or when he has thought better of it.
namespace Crovask::Gameplay
{
class PlayerContext;

Task<> MorvaneMoveButton(PlayerContext& context);
/// Offers the power cards and the events that he may play now.
Task<> MorvaneSpecialButton(PlayerContext& context);
Task<> MorvaneFinishButton(PlayerContext& context);

Task<> LocalMorvaneIsCornered(PlayerContext& context);
}
