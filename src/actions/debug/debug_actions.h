/*
 * Declares the developer edits that can be made to a running game. They share a base that fixes
 * the seat to nobody and checks that it stayed so. Card edits add a second layer that holds the
 * two card lists, with one final class for each collection. The track and option edits derive from
 * the base directly and carry a single change each.
 */
#pragma once

#include "cards/card_ref.h"
#include "state/card_choice.h"
#include "state/debugging.h"
#include "state/game_action.h"

#include <vector>

namespace Crovask::Core::GameActions
{

/// A developer's change to a running game. It belongs to no seat, and is logged and replayed like any other step.
class DebugEditAction : public IGameAction
{
public:
    // The derived constructors take no seat and rely on this one to set it.
    DebugEditAction() : IGameAction(NoSeat) {}

    void Validate(const GameState& state) const override;
};

/// Moves cards between a deck and the cards that are out of play.
class UpdateCardCollectionAction : public DebugEditAction
{
public:
    UpdateCardCollectionAction() = default;
    UpdateCardCollectionAction(std::vector<AddedCard> addedCards, std::vector<CardRef> removedCards);

    void Describe(Archive& archive) override;
    std::string ToString() const override;

    // Cards that return to play. Each must be out of play when its turn comes, and carries its own
    // choice between top and another place.
    std::vector<AddedCard> AddedCards;
    // Cards taken out of play. Each must be in the deck when its turn comes.
    std::vector<CardRef> RemovedCards;
};

// The collection classes hold no data of their own. They pick the deck to edit and the card type
// that the IDs are checked against.
class UpdateEventCardCollectionAction final : public UpdateCardCollectionAction
{
public:
    using UpdateCardCollectionAction::UpdateCardCollectionAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class UpdateItemCardCollectionAction final : public UpdateCardCollectionAction
{
public:
    using UpdateCardCollectionAction::UpdateCardCollectionAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class UpdateRailTicketCardCollectionAction final : public UpdateCardCollectionAction
{
public:
    using UpdateCardCollectionAction::UpdateCardCollectionAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class UpdateEncounterCardCollectionAction final : public UpdateCardCollectionAction
{
public:
    using UpdateCardCollectionAction::UpdateCardCollectionAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

class UpdateInfluenceAction final : public DebugEditAction
{
public:
    // The default value lets the action be created without arguments, and explicit keeps a bare
    // number from turning into an edit.
    explicit UpdateInfluenceAction(int influenceChange = 0) : InfluenceChange(influenceChange) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;
    std::string ToString() const override;

    // An amount to add to the track, not its new value.
    int InfluenceChange;
};

class UpdateDespairAction final : public DebugEditAction
{
public:
    explicit UpdateDespairAction(int despairChange = 0) : DespairChange(despairChange) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    // Also a relative amount, with the same limits as the influence change.
    int DespairChange;
};

/// Sets or clears developer options.
class UpdatePlayerDebuggingOptionsAction final : public DebugEditAction
{
public:
    UpdatePlayerDebuggingOptionsAction() = default;
    UpdatePlayerDebuggingOptionsAction(PlayerDebugging::Options option, bool apply) : Option(option), Apply(apply) {}

    Task<> Execute(GameState& state, GameController& controller) override;
    void Describe(Archive& archive) override;

    // The seat check comes from the base class, as this action adds no Validate of its own.
    PlayerDebugging::Options Option{};
    bool Apply = false;
};

}
