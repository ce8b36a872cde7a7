#pragma once

#include "actions/movement/move_action.h"

namespace Crovask::Core::GameActions
{

/// Admits a defeated hunter, whose piece already stands at the hospital.
class MoveToHospitalAction final : public IGameAction
{
public:
    explicit MoveToHospitalAction(int playerIdx = NoSeat) : IGameAction(playerIdx) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

/// Morvane's pick among equally near hospitals. The asker applies it.
class SelectHunterHospitalAction final : public IGameAction
{
public:
    SelectHunterHospitalAction() = default;
    SelectHunterHospitalAction(int playerIdx, int hospitalLocationID);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int HospitalLocationID = 0;
};

/// A hunter steps out of hospital into the city around it, where an ambush may be waiting.
class MoveFromHospitalAction final : public MoveAction
{
public:
    explicit MoveFromHospitalAction(int playerIdx = NoSeat);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;
};

}
