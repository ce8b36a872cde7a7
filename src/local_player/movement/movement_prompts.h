/*
 * Declares the movement side of the local player's view, where prompts that log their own action
 * return a plain task and those that leave the logging to the caller return a node.
 */
#pragma once

#include "local_player/core/view_topic.h"
#include "local_player/movement/routes.h"

namespace Crovask::Gameplay
{
/// The placements and the moves that the rules ask of a seat's own piece, and the showing of every move.
class MovementPrompts : public virtual ViewTopic
{
public:
    Task<> ChooseHunterStartingLocation(int idx) override;
    Task<> ChooseMorvaneStartingLocation(int idx) override;

    // Completes when the path finder has finished with the path; it shows a move and logs nothing.
    Task<> MovePlayer(int idx, const Path& path, ConnectionType typeOfConnection) override;
    void UpdateAllPlayersAtLocation(const CVKNode& location) override;

    Task<> CardHunterMovement(int idx, int maxMovement, ConnectionType connection, bool useRailTicket,
                              bool recordAction) override;
    // Takes its budgets from the given ticket, not from the hand.
    Task<> SpecialRailMovementFromDiscardedTicket(int idx, RailTicketRef railTicketToMoveOn) override;
    Task<> UseRailTicket(int idx, RailTicketRef ticket) override;

    Task<> CardMorvaneMovement(int maxMovement, ConnectionType connection, bool unoccupied,
                               std::optional<CardRef> locationAttachedCard, bool recordAction,
                               bool morvaneExclusiveRoadMode) override;
    Task<const CVKNode*> MorvaneChooseLocation(ConnectionType connectionType, int maxMoves) override;
    // In older saves the result may stand for a played Hide, so it is not always a chosen
    // destination.
    Task<const CVKNode*> MorvaneChooseWolfFormLocation(int maxMoves) override;

private:
    // Never comes back empty: a request with nothing in reach fails a requirement.
    Task<ChosenMove> AskForMove(MoveRequest request);
};
}
