#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{
/// Every hunter has acted. One machine writes it and the others wait for it, so that all end the phase together.
class PhaseConcludedMarker final : public IGameAction
{
public:
    Task<> Execute(GameState&, GameController&) override { return Task<>::Completed(); }
};

/// The last entry of a finished game. The controller stops at it; executing it is an error.
class GameOverMarker final : public IGameAction
{
public:
    Task<> Execute(GameState& state, GameController& controller) override;
};

class TutorialOverMarker final : public IGameAction
{
public:
    Task<> Execute(GameState&, GameController&) override { return Task<>::Completed(); }
};
}
