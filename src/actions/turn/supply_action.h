#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// A hunter stocks up: items in a large city or in hospital, and an event card anywhere out of hospital.
class SupplyAction final : public IGameAction
{
public:
    SupplyAction() = default;
    SupplyAction(int playerIdx, int locationId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int LocationId = 0;
};

}
