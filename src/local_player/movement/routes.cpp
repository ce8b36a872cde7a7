/*
 * Works out how far a requested move may go and which way leads there. The constructor settles the
 * budgets and applies the mover's blockers; IsEmpty and RouteTo then query the path finding from
 * the piece's current node. Reach keeps references to the request and the state, so both must
 * outlive it.
 */
#include "local_player/movement/routes.h"

#include "cards/card_data.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
// The member pointer lets one loop serve both colours, and each colour may come from a different
// ticket: tickets of 3 white, 1 yellow and 2 white, 2 yellow give budgets of 3 and 2. An empty
// hand gives 0.
int BestTicket(const Player& hunter, int RailTicketData::* number, const GameState& state)
{
    int best = 0;
    for (const RailTicketRef ticket : hunter.HunterHand().RailTickets)
        best = std::max(best, ticket.Data(state).*number);
    return best;
}

bool IsWithin(const Path& path, int steps)
{
    return !path.IsEmpty() && path.Connections() <= steps + 1;
}
}

Reach::Reach(const MoveRequest& request, const GameState& state)
    : _request(request),
      _state(state),
      _mover(state.PlayerAt(request.PlayerIdx)),
      _start(_mover.PathFinder.GetNode()),
      _steps(request.MaxMovement),
      _yellowSteps(request.MaxYellow.value_or(request.MaxMovement))
{
    state.BlockingManager.ApplyBlockersForPlayer(_mover);
    // Explicit budgets stand as initialised, with yellow equal to MaxMovement unless MaxYellow is
    // set. For OwnAllowance both are replaced below, and MaxYellow is ignored.
    if (request.MaxMovement != OwnAllowance)
        return;
    _steps = IsByRail() ? BestTicket(_mover, &RailTicketData::WhiteNumber, state) : _mover.PathFinder.MaxMoves();
    _yellowSteps = IsByRail() ? BestTicket(_mover, &RailTicketData::YellowNumber, state) : 0;
}

bool Reach::IsByRail() const
{
    return ConnectionTypes::TravelledBy(ConnectionType::RailYellow).Contains(_request.TypeOfConnection);
}

bool Reach::IncludesSea() const
{
    return _request.TypeOfConnection == ConnectionType::Road && _mover.IsMorvane() &&
           !_request.MorvaneExclusiveRoadMode;
}

bool Reach::IsEmpty() const
{
    if (IsByRail())
        return !HasDestination(ConnectionType::RailWhite, _steps) &&
               !HasDestination(ConnectionType::RailYellow, _yellowSteps);
    // Road and sea are searched separately with the same budget, so one move never mixes them.
    return !HasDestination(_request.TypeOfConnection, _steps) &&
           !(IncludesSea() && HasDestination(ConnectionType::Sea, _steps));
}

bool Reach::HasDestination(ConnectionType type, int steps) const
{
    return std::ranges::any_of(_state.Pathfinding.GetTraversableGoalNodes(_start, steps, type),
                               [&](const CVKNode* node) {
                                   // A missing AllowedNodes admits every node, while a list that
                                   // is present but empty admits none.
                                   return _mover.PathFinder.CanMoveToNode(node) &&
                                          !(_request.Unoccupied && _state.AreAnyHuntersAtLocation(node->MetaData)) &&
                                          (!_request.AllowedNodes || Contains(*_request.AllowedNodes, node));
                               });
}

Route Reach::RouteTo(const CVKNode& goal) const
{
    const auto by = [&](ConnectionType type) {
        return Route{_state.Pathfinding.GetShortestPath(_start, &goal, type), type};
    };
    if (!IsByRail())
    {
        // A Road request may include the seas, so the ends decide: from an ocean to a port the
        // route is by sea, between two cities by road.
        const bool sails = _request.TypeOfConnection == ConnectionType::Sea || goal.IsOcean() || _start->IsOcean();
        return by(sails ? ConnectionType::Sea : ConnectionType::Road);
    }

    const Route white = by(ConnectionType::RailWhite);
    const Route yellow = by(ConnectionType::RailYellow);
    // With both in budget, 4 white connections against 3 yellow gives yellow, and 3 against 3
    // stays white. The check on yellow below also rejects an empty path, which could otherwise
    // pass for the shorter one. If neither fits, white is returned.
    const bool yellowIsBetter = !IsWithin(white.Way, _steps) || yellow.Way.Connections() < white.Way.Connections();
    return yellowIsBetter && IsWithin(yellow.Way, _yellowSteps) ? yellow : white;
}
}
