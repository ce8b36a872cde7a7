#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

class RestAction final : public IGameAction
{
public:
    RestAction() = default;
    RestAction(int playerIdx, int locationId);

    /// The best rate of healing among the hunters on the rester's node, his own included.
    static int HealthGainedFromRest(const Player& rester, const GameState& state);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int LocationId = 0;
};

/// Draws rail tickets. A hunter with a full hand of them discards before each draw.
class ReserveRailTicketAction final : public IGameAction
{
public:
    explicit ReserveRailTicketAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// Learns whether Morvane is in the hunter's region.
class PsychicBond final : public IGameAction
{
public:
    explicit PsychicBond(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class PassAction final : public IGameAction
{
public:
    explicit PassAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// Deliberately not a PassAction: the phase's record and the room leader tell the two apart.
class DefeatedPassAction final : public IGameAction
{
public:
    explicit DefeatedPassAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
