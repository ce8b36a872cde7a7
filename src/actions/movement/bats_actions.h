#pragma once

#include "actions/movement/move_action.h"

#include <memory>

namespace Crovask::Core::GameActions
{

// A hunter beset by bats does not act. His turn reads in the log: the trigger, Morvane's move of him, his
// BecomeDelayedAction, the removal of the bats. Each entry only brings in the next; the phase's loop runs them in turn.

/// Asks Morvane where the bats carry the hunter.
class BatsMovementTrigger final : public IGameAction
{
public:
    explicit BatsMovementTrigger(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// Morvane moves a hunter, through the bats or through an event card.
class MorvaneMoveHunterAction final : public IGameAction
{
public:
    explicit MorvaneMoveHunterAction(std::shared_ptr<MoveAction> movement = nullptr);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    /// The hunter's own move by road, rail or sea. It has no log entry of its own.
    std::shared_ptr<MoveAction> Movement;
};

/// Frees the hunter of the bats, at the cost of his action.
class RemoveBatsTokenAction final : public IGameAction
{
public:
    explicit RemoveBatsTokenAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
