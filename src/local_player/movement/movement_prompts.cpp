/*
 * Answers the rules' requests for placements and moves by joining the map picks to the actions
 * that log them. Moves go through AskForMove, which brings up the right seat and insists on an
 * answer; the callers then enqueue the move or return only its goal. Showing a move and spreading
 * the pieces pass straight to the path finder and to SpreadPieces.
 */
#include "local_player/movement/movement_prompts.h"

#include "actions/movement/placement_actions.h"
#include "cards/card_data.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/hot_seat.h"
#include "local_player/morvane/wolf_form.h"
#include "local_player/movement/map_picks.h"
#include "local_player/movement/move_actions.h"
#include "local_player/movement/pieces.h"

namespace Crovask::Gameplay
{
Task<> MovementPrompts::ChooseHunterStartingLocation(int idx)
{
    const CVKNode* city = co_await Picks().ChooseStartingLocation(idx);
    co_await Context().Enqueue(HunterPlacementAction(idx, city->ID));
}

Task<> MovementPrompts::ChooseMorvaneStartingLocation(int idx)
{
    const CVKNode* city = co_await Picks().ChooseStartingLocation(idx);
    co_await Context().Enqueue(MorvanePlacementAction(idx, city->ID));
}

Task<> MovementPrompts::MovePlayer(int idx, const Path& path, ConnectionType typeOfConnection)
{
    // A piece that was walked there for the confirmation does not set out again.
    return State().PlayerAt(idx).PathFinder.MoveDownPath(path, typeOfConnection);
}

void MovementPrompts::UpdateAllPlayersAtLocation(const CVKNode& location)
{
    SpreadPieces(location, State());
}

// The request is taken by value, so marking it as a card's move does not touch the caller's. That
// mark rules out backing out, which leaves only one reason for an empty answer: nothing in reach,
// and this fails the Require.
Task<ChosenMove> MovementPrompts::AskForMove(MoveRequest request)
{
    // The seat must be switched first, so that the map question reaches the player who owns the
    // piece.
    if (!Seat().IsWith(request.PlayerIdx))
        co_await Seat().SwitchToPlayer(request.PlayerIdx, true);
    request.CardSource = true;
    const std::optional<ChosenMove> move = co_await Picks().HandleLocationMovement(request);
    Require(move.has_value(), "Seat {} was asked for a move, but has nowhere to go", request.PlayerIdx);
    co_return *move;
}

Task<> MovementPrompts::CardHunterMovement(int idx, int maxMovement, ConnectionType connection, bool useRailTicket,
                                           bool recordAction)
{
    const ChosenMove move = co_await AskForMove({idx, connection, maxMovement});
    co_await EnqueueMovementAction(Context(), idx, move, useRailTicket, recordAction);
}

Task<> MovementPrompts::SpecialRailMovementFromDiscardedTicket(int idx, RailTicketRef railTicketToMoveOn)
{
    const RailTicketData& ticket = railTicketToMoveOn.Data(State());
    // RailWhite stands for rail of either colour here, and the two numbers are separate budgets. A
    // ticket with 2 white and 1 yellow gives Reach 2 steps on white lines and 1 on yellow,
    // whatever tickets the hand still holds.
    const ChosenMove move =
        co_await AskForMove({idx, ConnectionType::RailWhite, ticket.WhiteNumber, ticket.YellowNumber});
    co_await EnqueueMovementAction(Context(), idx, move, /*useRailTicket*/ false, /*recordAction*/ true);
}

// Only opens the discard dialog for the ticket; no destination is asked for here.
Task<> MovementPrompts::UseRailTicket(int idx, RailTicketRef ticket)
{
    return Dialogs().CardDiscard().ShowDialog(&State().PlayerAt(idx), ticket, State(), Controller());
}

Task<> MovementPrompts::CardMorvaneMovement(int maxMovement, ConnectionType connection, bool unoccupied,
                                            std::optional<CardRef> locationAttachedCard, bool recordAction,
                                            bool morvaneExclusiveRoadMode)
{
    const ChosenMove move = co_await AskForMove({.PlayerIdx = MorvaneSeat,
                                                 .TypeOfConnection = connection,
                                                 .MaxMovement = maxMovement,
                                                 .Unoccupied = unoccupied,
                                                 .MorvaneExclusiveRoadMode = morvaneExclusiveRoadMode});
    // A given card is passed along, but it is still dropped if he goes to sea or to a city with
    // hunters.
    co_await HandleMorvaneMovement(Context(), move, locationAttachedCard, recordAction);
}

Task<const CVKNode*> MovementPrompts::MorvaneChooseLocation(ConnectionType connectionType, int maxMoves)
{
    // The value after the last type asks for roads and seas together.
    const bool roadsAndSeas = connectionType > ConnectionType::Sea;
    // Roads and seas together become a Road request without the exclusive mode, which is how
    // Reach::IncludesSea recognises them. For a plain Sea request the exclusive flag has no
    // effect. Nothing is enqueued: the piece has walked to the goal, and the caller gets the node.
    const ChosenMove move =
        co_await AskForMove({.PlayerIdx = MorvaneSeat,
                             .TypeOfConnection = roadsAndSeas ? ConnectionType::Road : connectionType,
                             .MaxMovement = maxMoves,
                             .MorvaneExclusiveRoadMode = !roadsAndSeas});
    co_return move.Goal;
}

Task<const CVKNode*> MovementPrompts::MorvaneChooseWolfFormLocation(int maxMoves)
{
    // The version is tested first, so the offer is made at version 9 but not at 10. If he takes
    // Hide, the result is the first node of the map, which is not a place he picked.
    if (Controller().SaveVersion() < FirstVersionWithWolfFormDestination &&
        co_await OfferHideAsWolf(Context(), "ui_play_hide_optional"))
        co_return &State().Nodes().front();
    co_return co_await ChooseWolfFormDestination(Context(), maxMoves);
}
}
