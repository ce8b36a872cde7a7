/*
 * Declares the choice of one peeked card: a shared base carries the data with its archive and log
 * form, and two final classes execute and validate it for event and item cards.
 */
#pragma once

#include "state/game_action.h"

namespace Crovask::Core::GameActions
{

/// A hunter keeps one of the cards he peeked at. The others are discarded face up.
class KeepPeekedTCardAction : public IGameAction
{
public:
    KeepPeekedTCardAction() = default;
    KeepPeekedTCardAction(int playerIdx, int chosenCardID, bool showReceiveDialog, bool handleExceedHandLimit);

    void Describe(Archive& archive) override;
    std::string ToString() const override;

    int ChosenCardID = 0;
    bool ShowReceiveDialog = false;
    // Has no effect in saves up to version 17.
    bool HandleExceedHandLimit = false;
};

class KeepPeekedEventCardAction final : public KeepPeekedTCardAction
{
public:
    using KeepPeekedTCardAction::KeepPeekedTCardAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

// The seat is looked up as a hunter's here, while the event variant accepts a player's seat in
// general.
class KeepPeekedItemCardAction final : public KeepPeekedTCardAction
{
public:
    using KeepPeekedTCardAction::KeepPeekedTCardAction;

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
};

}
