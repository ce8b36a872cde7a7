#pragma once

#include "actions/movement/move_action.h"

namespace Crovask::Core::GameActions
{

/// A hunter's journey by rail, paid with the cheapest ticket that covers it unless a card grants it.
class MoveByRail final : public MoveAction
{
public:
    MoveByRail() = default;
    MoveByRail(int playerIdx, int fromLocation, int toLocation, ConnectionType railColour, bool useRailTicket,
               bool recordAction);
    MoveByRail(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, ConnectionType railColour,
               bool useRailTicket, bool recordAction);

    Task<> Execute(GameState& state, GameController& controller) override;
    void Validate(const GameState& state) const override;
    void Describe(Archive& archive) override;

    bool UseRailTicket = false;

private:
    Task<> SpendTicket(Player& hunter, GameState& state, GameController& controller) const;
    Task<> OpenTicketSpentWindow(GameState& state, GameController& controller) const;
};

}
