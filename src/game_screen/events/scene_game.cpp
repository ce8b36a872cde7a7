/*
 * Keeps one file-wide pointer to the SceneGame constructed last, through which the static
 * accessors reach its state, controller and local player.
 */
#include "game_screen/events/scene_game.h"

#include "controller/game_controller.h"
#include "controller/seating.h"
#include "runtime/error.h"
#include "state/game_state.h"

namespace Crovask::Gameplay
{
namespace
{
const SceneGame* current = nullptr;
}

SceneGame::SceneGame(GameState& state, GameController& controller, ILocalPlayer* localPlayer)
    : _state(state), _controller(controller), _localPlayer(localPlayer)
{
    // Set before the event, so that subscribers to Mounted can already use the accessors.
    current = this;
    try
    {
        Mounted.Raise();
    }
    catch (...)
    {
        // No destructor runs for an object whose constructor throws, so the pointer would be left
        // dangling.
        current = nullptr;
        throw;
    }
}

SceneGame::~SceneGame()
{
    // A newer object may have taken over, and must stay mounted when the older one goes.
    if (current == this)
        current = nullptr;
}

bool SceneGame::IsMounted()
{
    return current != nullptr;
}

GameState& SceneGame::State()
{
    return Current()._state;
}

GameController& SceneGame::Controller()
{
    return Current()._controller;
}

ILocalPlayer* SceneGame::LocalPlayer()
{
    return current ? current->_localPlayer : nullptr;
}

bool SceneGame::IsViewedByMorvane()
{
    const bool holdsDevice = !LocalPlayer() || LocalPlayer()->HolderMaySeeHand(MorvaneSeat);
    return (State().Turn.IsMorvanePhase() && State().MorvanePlayer().IsLocalHuman() && holdsDevice) ||
           Controller().Seating().IsOnlyLocalHumanMorvane();
}

const SceneGame& SceneGame::Current()
{
    Require(current != nullptr, "The scene has no game");
    return *current;
}
}
