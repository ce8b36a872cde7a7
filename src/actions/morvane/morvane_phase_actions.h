#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// Ends Morvane's phase.
class MorvanePassPhaseAction final : public IGameAction
{
public:
    explicit MorvanePassPhaseAction(int playerIdx = MorvaneSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// Cornered, Morvane shows where he is, loses the rest of his trail and takes damage. It does not count as his move.
class MorvaneTakePenalty final : public IGameAction
{
public:
    MorvaneTakePenalty() : IGameAction(MorvaneSeat) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
