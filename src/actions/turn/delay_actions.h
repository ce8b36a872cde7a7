#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// Delays a hunter without using his action. `NoSeat` records that he declined.
class BecomeDelayedAction : public IGameAction
{
public:
    explicit BecomeDelayedAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// A delayed hunter spends his action to recover.
class BecomeUndelayedAction final : public IGameAction
{
public:
    explicit BecomeUndelayedAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
