/*
 * Declares the actions that take cards out of a hand. Those for a player's own cards share
 * DiscardTCardAction, which holds the IDs, their archiving and their text; the derived classes add
 * the hand and pile to work on and the check of the IDs. Morvane's pick from a hunter stands
 * apart, since it needs a target and a kind of card.
 */
#pragma once

#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// A player discards cards of one kind from his own hand. Nothing but Null IDs, or no ID at all, declines.
class DiscardTCardAction : public IGameAction
{
public:
    // The list starts empty, which counts as declining until it is filled.
    DiscardTCardAction() = default;
    DiscardTCardAction(int playerIdx, std::vector<int> cardIds);

    void Describe(Archive& archive) override;
    std::string ToString() const override;

    // The IDs do not say what kind of card they mean; the derived class decides that.
    std::vector<int> CardIds;
};

// Discarding clears the card's PendingRemoval but does not reveal it.
class DiscardEventCardAction final : public DiscardTCardAction
{
public:
    using DiscardTCardAction::DiscardTCardAction;

    const std::vector<int>& EventCardIds() const { return CardIds; }

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class DiscardItemCardAction final : public DiscardTCardAction
{
public:
    using DiscardTCardAction::DiscardTCardAction;

    const std::vector<int>& ItemCardIds() const { return CardIds; }

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

// PlayerIdx must be a hunter's seat, because only hunters hold tickets.
class DiscardRailTicketAction final : public DiscardTCardAction
{
public:
    using DiscardTCardAction::DiscardTCardAction;

    const std::vector<int>& RailTicketIds() const { return CardIds; }

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    std::string ToLongString(const GameState& state) const override;
};

/// Morvane picks a card out of a hunter's hand and discards it face up.
class MorvaneDiscardHunterCardAction final : public IGameAction
{
public:
    MorvaneDiscardHunterCardAction() = default;
    MorvaneDiscardHunterCardAction(int playerIdx, int targetIdx, int cardID, bool isEventCard);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    // The hunter who loses the card; PlayerIdx is Morvane himself.
    int TargetIdx = 0;
    int CardID = 0;
    // Chooses the hand and the collection in which CardID is looked up.
    bool IsEventCard = false;
};

}
