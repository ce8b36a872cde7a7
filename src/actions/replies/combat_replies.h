#pragma once

#include "actions/replies/choice_replies.h"
#include "actions/turn/delay_actions.h"

namespace Crovask::Core::GameActions
{

/// A hunter's card for this round of combat. A later one replaces it.
class HunterSelectCombatCardAction final : public IGameAction
{
public:
    HunterSelectCombatCardAction() = default;
    HunterSelectCombatCardAction(int playerIdx, int combatCardID);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int CombatCardID = 0;
};

/// Morvane's card for this round of combat, and the hunter he engages.
class MorvaneSelectCombatOptionsAction final : public IGameAction
{
public:
    MorvaneSelectCombatOptionsAction() = default;
    MorvaneSelectCombatOptionsAction(int playerIdx, int engagedHunterIdx, int combatCardID);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int EngagedHunterIdx = 0;
    int CombatCardID = 0;
};

/// Morvane takes a combat card of his choice from the deck into his hand.
class PlottingSelectCardAction final : public IGameAction
{
public:
    PlottingSelectCardAction() = default;
    PlottingSelectCardAction(int playerIdx, int chosenCardID);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    int ChosenCardID = 0;
};

class SelectCombatCardEffectTargetAction final : public IGameAction
{
public:
    SelectCombatCardEffectTargetAction() = default;
    SelectCombatCardEffectTargetAction(int playerIdx, Seats targetsIdx);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    Seats TargetsIdx;
};

/// Whether Morvane slips away in the fog. A no never undoes an earlier cancellation.
class CancelCombatAction final : public IGameAction
{
public:
    CancelCombatAction() = default;
    CancelCombatAction(int playerIdx, bool choice);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    bool Choice = false;
};

/// A hunter joins a fight against a vampire, at the price of being delayed.
class BecomeDelayedJoinCombatAction final : public BecomeDelayedAction
{
public:
    using BecomeDelayedAction::BecomeDelayedAction;

    Task<> Execute(GameState& state, GameController& controller) override;
};

class EscapeAsBatChoiceAction final : public YesNoChoiceAction
{
public:
    using YesNoChoiceAction::YesNoChoiceAction;

    void Validate(const GameState& state) const override;
};

}
