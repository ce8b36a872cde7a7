#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// A hunter searches his city and meets every encounter card Morvane left there.
class SearchAction final : public IGameAction
{
public:
    SearchAction() = default;
    SearchAction(int playerIdx, int locationId);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int LocationId = 0;
};

/// The searcher's order for the cards he found. Running it resolves them.
class SearchOrderedEncountersAction final : public IGameAction
{
public:
    SearchOrderedEncountersAction() = default;
    SearchOrderedEncountersAction(int playerIdx, int locationId, std::vector<int> orderedEncounterIds);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int LocationId = 0;
    std::vector<int> OrderedEncounterIds;
};

}
