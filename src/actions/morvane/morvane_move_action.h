#pragma once

#include "actions/movement/move_action.h"
#include "cards/card_ref.h"

#include <optional>

namespace Crovask::Core::GameActions
{

/// Morvane's hidden move: the destination becomes the newest space of his trail, and the oldest may drop off.
class MorvaneMoveAction : public MoveAction
{
public:
    MorvaneMoveAction() : MorvaneMoveAction(MorvaneSeat, 0, 0, std::nullopt, ConnectionType::Road, false) {}
    MorvaneMoveAction(int playerIdx, int fromLocation, int toLocation, std::optional<CardRef> locationAttachedCard,
                      ConnectionType typeOfConnection, bool recordAction);

    /// Settles a space that left the end of the trail: it becomes a lair, or its encounters mature.
    static Task<> HandleDequeuedHideout(HideoutPtr dropped, GameState& state, GameController& controller);

    /// Lets Morvane lay a rumour token, if he has one and a space to lay it on.
    static Task<> HandleRumourTokens(GameState& state, GameController& controller);

    /// Lays the destination on the trail with the attached card, and settles the space this pushes off.
    Task<> HandleAttachedCard(GameState& state, GameController& controller) const;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;
    std::string ToLongString(const GameState& state) const override;

    /// An encounter card from his hand, the combat card he escapes with as a bat, or the Null encounter card.
    CardRef LocationAttachedCard;

protected:
    /// Hunters who stand where Morvane now is see the card he has laid.
    static Task<> RevealSpaceToHuntersPresent(GameState& state, GameController& controller);
};

class MorvaneMoveByRoad final : public MorvaneMoveAction
{
public:
    MorvaneMoveByRoad() = default;
    MorvaneMoveByRoad(int playerIdx, int fromLocation, int toLocation, std::optional<CardRef> locationAttachedCard,
                      bool recordAction);
};

/// Putting to sea and staying at sea cost Morvane health.
class MorvaneMoveBySea final : public MorvaneMoveAction
{
public:
    MorvaneMoveBySea() : MorvaneMoveBySea(MorvaneSeat, 0, 0, false) {}
    MorvaneMoveBySea(int playerIdx, int fromLocation, int toLocation, bool recordAction);
    MorvaneMoveBySea(int playerIdx, int fromLocation, int toLocation, std::optional<CardRef> locationAttachedCard,
                     bool recordAction);

    Task<> Execute(GameState& state, GameController& controller) override;

private:
    Task<> CheckUpdateMorvaneHealth(GameState& state, GameController& controller) const;
};

}
