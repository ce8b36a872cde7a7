#pragma once

#include "actions/morvane/morvane_move_action.h"

namespace Crovask::Core::GameActions
{

/// Morvane spends his move on a power card. What the power does is in the card's effects; this lays it on the trail.
///
/// `LocationAttachedCard` is the card's companion: an encounter card to lay with it (or the Null one), the location
/// card of a Wolf Form destination, or a second power card (Hide within Wolf Form).
class MorvaneUsePowerCardAction final : public MorvaneMoveAction
{
public:
    MorvaneUsePowerCardAction() : MorvaneUsePowerCardAction(MorvaneSeat, 0, std::nullopt) {}
    MorvaneUsePowerCardAction(int playerIdx, int powerCardId, std::optional<CardRef> associatedCard);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    int PowerCardID = 0;

private:
    Task<> PlayCompanion(PowerCardRef played, GameState& state, GameController& controller) const;
    Task<> DoWolfFormMovement(const CVKNode& toNode, GameState& state, GameController& controller) const;
    Task<HideoutPtr> LayOnTrail(PowerCardRef played, GameState& state, GameController& controller) const;
};

/// Completes a Wolf Form card whose own effect asks for the destination, as it does in games of the oldest rules.
class MorvanePlaceLocationOnWolfFormAction final : public IGameAction
{
public:
    explicit MorvanePlaceLocationOnWolfFormAction(int nodeId = 0, int wolfFormId = 0);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    /// The destination; 0 or less plays Hide instead.
    int NodeID;
    int WolfFormID;
};

}
