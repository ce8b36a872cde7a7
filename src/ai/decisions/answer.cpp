/*
 * Queues the computer's finished answer with the controller and waits for that to end.
 */
#include "ai/decisions/answer.h"

#include "controller/game_controller.h"

namespace Crovask::Core::AI
{
Task<> Answer(GameController& controller, ActionPtr action)
{
    co_await controller.EnqueueAction(std::move(action));
}
}
