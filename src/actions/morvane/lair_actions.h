#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// Morvane's answer to whether the space that dropped off his trail becomes a lair.
class ConvertHideoutToLairAction final : public IGameAction
{
public:
    ConvertHideoutToLairAction() = default;

    /// Keeps a snapshot of `hideout`, so the log shows the space as it was when it dropped. Null declines.
    ConvertHideoutToLairAction(int playerIdx, const HideoutPtr& hideout);

    /// Whether this answer declines, or keeps the very space that dropped.
    bool Answers(const Core::Hideout& dropped) const;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    HideoutPtr Hideout;
};

/// Gives up lairs.
class ClearLairsAction final : public IGameAction
{
public:
    ClearLairsAction() = default;
    ClearLairsAction(int playerIdx, std::vector<int> lairIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    /// Positions in the lair list as it stood when they were chosen. Negative entries are ignored.
    std::vector<int> LairIds;
};

}
