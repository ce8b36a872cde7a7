#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// Puts a piece on its starting node.
class HunterPlacementAction : public IGameAction
{
public:
    HunterPlacementAction() = default;
    HunterPlacementAction(int playerIdx, int locationId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    int LocationID = 0;
};

/// Places Morvane, starts his trail and deals his encounter hand.
class MorvanePlacementAction final : public HunterPlacementAction
{
public:
    using HunterPlacementAction::HunterPlacementAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
