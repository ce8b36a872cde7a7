/*
 * Chooses where a hunter goes and by which way of travelling. The three entry points differ only
 * in how they fill an `Allowance`, and then all of them run `Pursue`. That one settles the target
 * first, asks for a chat line, and answers with the reachable move that ends nearest to the
 * target. The target is kept between moves as a marker on the board, so a hunter follows one goal
 * over several turns.
 */
#include "actions/movement/move_by_rail.h"
#include "actions/turn/turn_actions.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chat/ai_events.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/belief.h"
#include "ai/decisions/navigation.h"
#include "controller/game_controller.h"
#include "controller/morvane_markers.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
/// How many steps a move may take by each way of travelling, and on what terms.
struct Allowance
{
    // A way left at 0 has not been granted any steps.
    int Road = 0;
    int Sea = 0;
    int WhiteRail = 0;
    int YellowRail = 0;
    bool UsesRailTicket = false;
    bool IsRecorded = false;

    void AddTicket(const RailTicketData& ticket)
    {
        // Each colour keeps its own best number. Tickets with white 2, yellow 1 and white 1,
        // yellow 3 allow white 2 and yellow 3.
        WhiteRail = std::max(WhiteRail, ticket.WhiteNumber);
        YellowRail = std::max(YellowRail, ticket.YellowNumber);
    }
};

NodeList Joined(NodeList first, const NodeList& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The move that brings the hunter nearest to the target; null when he can go nowhere. Of equally good ones he takes
/// the road, then the sea, and saves his ticket.
ActionPtr BestMove(Player& hunter, const CVKNode& target, const Allowance& allowance, const GameState& state)
{
    const NodeList byRoad = ReachableNodes(hunter, allowance.Road, ConnectionType::Road, state);
    const NodeList bySea = ReachableNodes(hunter, allowance.Sea, ConnectionType::Sea, state);
    const NodeList byYellow = ReachableNodes(hunter, allowance.YellowRail, ConnectionType::RailYellow, state);
    const NodeList byWhite = ReachableNodes(hunter, allowance.WhiteRail, ConnectionType::RailWhite, state);

    NodeList candidates = Joined(byRoad, bySea);
    // Rail is narrowed to its one best station before it is compared with road and sea. The
    // station goes in last, behind the ways that cost no ticket.
    const CVKNode* station = NearestNode(Joined(byYellow, byWhite), target, hunter, state);
    if (station)
        candidates.push_back(station);

    const CVKNode* destination = NearestNode(candidates, target, hunter, state);
    if (!destination)
        return nullptr;
    // A station that can also be reached by road is reached by road. When there is no station, it
    // is null and can't equal the destination, so this branch is taken.
    if (destination != station || Contains(byRoad, destination))
        return HunterMoveTo(*destination, hunter, allowance.IsRecorded);

    hunter.ResetPositionAndScale();
    // Yellow is named when both colours reach the station.
    const ConnectionType colour = Contains(byYellow, station) ? ConnectionType::RailYellow : ConnectionType::RailWhite;
    return std::make_shared<MoveByRail>(hunter.Seat, hunter.PathFinder.GetNode()->ID, station->ID, colour,
                                        allowance.UsesRailTicket, allowance.IsRecorded);
}

/// A hunter keeps heading for his marker until he gets there or learns something new.
Task<const CVKNode*> RenewTarget(const Player& hunter, GameState& state, GameController& controller)
{
    const CVKNode* target = controller.Markers().GetLocationOfMorvaneLocationMarkerForPlayer(hunter.Seat);
    // A new target is drawn when there is no marker, when the hunter stands on it, or when he has
    // been told to think again. The marker is placed before the target is returned, so the next
    // call finds it.
    if (!target || target == hunter.Location || hunter.AIState.ShouldRevaluateTarget)
    {
        target = &DetermineTargetLocation(hunter, state, controller);
        co_await controller.Markers().PlaceMorvaneLocationMarker(hunter.Seat, *target);
    }
    co_return target;
}

// The allowance is taken by value because this is a coroutine: the callers return its task at
// once, and their own allowance is gone while it may still be running.
Task<> Pursue(int seat, Allowance allowance, GameState& state, GameController& controller)
{
    Player& hunter = state.HunterAt(seat);
    const CVKNode* target = co_await RenewTarget(hunter, state, controller);
    AIEvents::RequestDisplayChatMessageForPlayerWithContext(hunter, ChatContext::ActionMove);

    ActionPtr move = BestMove(hunter, *target, allowance, state);
    // With nowhere to go, the question still needs an answer, so the hunter passes.
    if (!move)
    {
        AIDebug::LogError("ChooseHunterMoveLocation", "No node returned from GetClosestNodeTo");
        move = std::make_shared<PassAction>(seat);
    }
    co_await Answer(controller, std::move(move));
}
}

Task<> AIDelegate::HunterChooseMoveLocation(int seat, int maxMovesOverride, bool recordAction,
                                            std::vector<ConnectionType> connectionTypes, GameState& state,
                                            GameController& controller)
{
    const Player& hunter = state.HunterAt(seat);
    // -1 stands for no override.
    const int steps = maxMovesOverride == -1 ? hunter.PathFinder.MaxMoves() : maxMovesOverride;
    // An empty list means the ordinary move of a turn, where the state decides which ways are
    // open. Otherwise only the listed ways count.
    const bool isTurnMove = connectionTypes.empty();
    const auto isListed = [&](ConnectionType type) { return Contains(connectionTypes, type); };

    Allowance allowance{.UsesRailTicket = true, .IsRecorded = recordAction};
    if (isTurnMove ? state.CanPlayerMoveByRoad(hunter) : isListed(ConnectionType::Road))
        allowance.Road = steps;
    if (isTurnMove ? state.CanPlayerMoveBySea(hunter) : isListed(ConnectionType::Sea))
        allowance.Sea = steps;
    // The step count has no say over rail: the reach comes from the numbers on the hunter's
    // tickets.
    if (isTurnMove ? state.CanPlayerMoveByRail(hunter)
                   : isListed(ConnectionType::RailWhite) || isListed(ConnectionType::RailYellow))
        for (const RailTicketRef ticket : hunter.HunterHand().RailTickets)
            allowance.AddTicket(ticket.Data(state));
    return Pursue(seat, allowance, state, controller);
}

Task<> AIDelegate::HunterChooseCardMove(int seat, ConnectionType connectionType, int maxMovement, GameState& state,
                                        GameController& controller)
{
    // Just the way named by the card gets its steps. For sea and 2, `Sea` is 2 and the others stay
    // 0. No ticket is spent and the move isn't recorded.
    const auto stepsBy = [&](ConnectionType type) { return type == connectionType ? maxMovement : 0; };
    const Allowance allowance{.Road = stepsBy(ConnectionType::Road),
                              .Sea = stepsBy(ConnectionType::Sea),
                              .WhiteRail = stepsBy(ConnectionType::RailWhite),
                              .YellowRail = stepsBy(ConnectionType::RailYellow)};
    return Pursue(seat, allowance, state, controller);
}

Task<> AIDelegate::HunterChooseDiscardedTicketMove(int seat, RailTicketRef ticket, GameState& state,
                                                   GameController& controller)
{
    // Road and sea stay at 0, so only rail is open. `UsesRailTicket` stays false, as the reach
    // comes from the ticket passed in and not from the hand.
    Allowance allowance{.IsRecorded = true};
    allowance.AddTicket(ticket.Data(state));
    return Pursue(seat, allowance, state, controller);
}
}
