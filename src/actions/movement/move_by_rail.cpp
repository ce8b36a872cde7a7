/*
 * Carries a hunter along a railway: a ticket is spent first when the action asks for one, the
 * players may then answer with cards, and the move itself is left to MoveAction::Execute. The
 * steps talk through state.EventState, where the spent ticket, its colour and the travelling
 * hunter are set before the card window opens. The false tip flag is read after that window, so a
 * card played there can still stop the journey. Validate checks the seat and the kind of railway,
 * while the ticket is looked for when the action runs.
 */
#include "actions/movement/move_by_rail.h"

#include "actions/cards/discard_actions.h"
#include "controller/flow/card_windows.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "runtime/archive.h"
#include "runtime/enum.h"
#include "runtime/error.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <utility>

namespace Crovask::Core::GameActions
{
namespace
{
RailTicketRef ChooseTicket(const Player& hunter, ConnectionType colour, int distance, const GameState& state)
{
    // Of those that cover the journey, the first with the lowest white number, which decides on the yellow lines too.
    // Saves replay this choice.
    const RailTicketRef* cheapest = nullptr;
    int cheapestWhite = 0;
    for (const RailTicketRef& ticket : hunter.HunterHand().RailTickets)
    {
        const RailTicketData& data = ticket.Data(state);
        // Only the number for the line's own colour has to reach the distance. A ticket of white 1
        // and yellow 2 covers a yellow journey of 2 but not a white one.
        const bool covers = (colour == ConnectionType::RailWhite ? data.WhiteNumber : data.YellowNumber) >= distance;
        // The strict comparison keeps the earlier ticket on a tie. For a yellow journey of 2,
        // tickets of white/yellow 2/3, 1/2 and 1/3 all cover it, and the second is taken.
        if (covers && (!cheapest || data.WhiteNumber < cheapestWhite))
        {
            cheapest = &ticket;
            cheapestWhite = data.WhiteNumber;
        }
    }
    Require(cheapest != nullptr, "Hunter {} holds no ticket for a journey of {}", hunter.Seat, distance);
    return *cheapest;
}
}

MoveByRail::MoveByRail(int playerIdx, int fromLocation, int toLocation, ConnectionType railColour, bool useRailTicket,
                       bool recordAction)
    : MoveAction(playerIdx, fromLocation, toLocation, railColour, recordAction), UseRailTicket(useRailTicket)
{}

MoveByRail::MoveByRail(int playerIdx, const CVKNode& fromLocation, const CVKNode& toLocation, ConnectionType railColour,
                       bool useRailTicket, bool recordAction)
    : MoveByRail(playerIdx, fromLocation.ID, toLocation.ID, railColour, useRailTicket, recordAction)
{}

Task<> MoveByRail::Execute(GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(PlayerIdx);
    if (UseRailTicket)
        co_await SpendTicket(hunter, state, controller);

    // The flag is cleared as it is read, so one false tip stops one journey. It is tested whether
    // or not a ticket was spent.
    if (!std::exchange(state.EventState.FalseTip, false))
        co_return co_await MoveAction::Execute(state, controller);

    // A false tip strands him at the station, with his ticket and his action gone. His view has sent the piece ahead.
    hunter.SetNode(hunter.Location);
    controller.UIDelegate().UpdateAllPlayersAtLocation(hunter.RequireLocation());
    co_await RecordAndComplete(state, controller, hunter, false);
}

Task<> MoveByRail::SpendTicket(Player& hunter, GameState& state, GameController& controller) const
{
    // The distance is one less than GetPathConnections returns: a result of 3 needs a ticket of at
    // least 2. The ticket is held as a copy, because it is still needed after the discard. With no
    // fitting ticket this throws before anything is discarded.
    const RailTicketRef ticket = ChooseTicket(hunter, TypeOfConnection, GetPathConnections(state) - 1, state);
    co_await controller.Perform(DiscardRailTicketAction(PlayerIdx, {ticket.ID}));

    EventState& events = state.EventState;
    events.AddEventEffectTargetPlayer(hunter);
    events.LastRailTicketSelected = ticket;
    events.LastRailTicketTypeUsedWasWhite = TypeOfConnection == ConnectionType::RailWhite;
    co_await OpenTicketSpentWindow(state, controller);
    // The ticket and the target describe this journey alone, so they are dropped once the last
    // answer has run.
    events.LastRailTicketSelected.reset();
    events.ClearEventEffectTargetPlayers();
}

// Unlike the other windows, this one goes round the table only once.
Task<> MoveByRail::OpenTicketSpentWindow(GameState& state, GameController& controller) const
{
    constexpr auto trigger = EventPlayTriggers::HunterTicketSpent;
    for (Player& player : state.Players)
    {
        // Tested when each player's turn comes, so it sees what earlier answers in this round have
        // changed.
        if (!HasUsableCard(player, trigger, state, controller))
            continue;
        const auto answer =
            co_await controller.Ask(player.Seat, OptionalCardQuestion(player.Seat, trigger, false, state, controller));
        co_await controller.UIDelegate().SwitchToPlayer(PlayerIdx, true, false, true);
        co_await controller.RunAnswer(answer);
    }
}

void MoveByRail::Validate(const GameState& state) const
{
    MoveAction::Validate(state);
    state.HunterAt(PlayerIdx);
    Require(TypeOfConnection == ConnectionType::RailWhite || TypeOfConnection == ConnectionType::RailYellow,
            "{} is no railway", EnumName(TypeOfConnection));
}

void MoveByRail::Describe(Archive& archive)
{
    MoveAction::Describe(archive);
    archive.Member("UseRailTicket", UseRailTicket);
}
}
