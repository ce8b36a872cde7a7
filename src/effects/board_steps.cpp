/*
 * Works out where a player can move and which hideouts a card touches, and carries out the steps
 * built on that. `MoveByCard` is the longest path: it finds the reach, lets waiting answers run,
 * asks a human or the computer, and has `MoveOffer` check the reply. The coroutines take
 * `CardPlay` by value, so that it lives on in their frames while they wait; the state and
 * controller it refers to are shared.
 */
#include "effects/board_steps.h"

#include "actions/movement/move_by_rail.h"
#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "state/events/morvane_events.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
bool IsRail(ConnectionType type)
{
    return type == ConnectionType::RailWhite || type == ConnectionType::RailYellow;
}

/// A search of the yellow lines travels the white ones too.
ConnectionType WithBothRails(ConnectionType type)
{
    return IsRail(type) ? ConnectionType::RailYellow : type;
}

bool TravelsFreeBy(const MoveAction& move, ConnectionType type)
{
    if (IsRail(type))
    {
        // Either rail colour satisfies a rail offer, but the move has to be a `MoveByRail` that
        // spends no ticket.
        const auto* journey = dynamic_cast<const MoveByRail*>(&move);
        return journey && !journey->UseRailTicket && IsRail(move.TypeOfConnection);
    }
    // Off the rails the type must match exactly: a sea move does not satisfy a road offer.
    return move.TypeOfConnection == type && IsAnyOf<MoveByRoad, MoveBySea>(move);
}
}

std::vector<int> NodeIdsOf(const NodeList& nodes)
{
    return Select(nodes, &CVKNode::ID);
}

std::vector<int> TrailPositionsOf(const std::vector<HideoutPtr>& hideouts, const GameState& state)
{
    return Select(hideouts, [&](const HideoutPtr& hideout) { return IndexOf(state.LocationTrail, hideout); });
}

NodeList Reach(const Player& player, ConnectionType type, int steps, const GameState& state)
{
    // The search is given a location, a range and a type but no player, so this player's blockers
    // must be applied just before it.
    state.BlockingManager.ApplyBlockersForPlayer(player);
    return state.Pathfinding.GetTraversableGoalNodes(player.Location, steps, WithBothRails(type));
}

bool AreNeighbours(const CVKNode* one, const CVKNode* other, const GameState& state)
{
    // A null node is nobody's neighbour, and is caught here before it is dereferenced.
    return one && other &&
           (state.Pathfinding.HasConnection(*one, *other, ConnectionType::Road) ||
            state.Pathfinding.HasConnection(*one, *other, ConnectionType::Sea));
}

bool MoveOffer::Allows(const MoveAction& move) const
{
    // The start is compared with where the hunter stands at the time of the check, so a reply made
    // for an earlier location is turned down.
    return move.PlayerIdx == Hunter.Seat && move.FromLocationId == Hunter.RequireLocation().ID &&
           Contains(NodeIdsOf(Destinations), move.ToLocationId) && move.RecordAction == RecordAction &&
           TravelsFreeBy(move, Type);
}

Task<> MoveByCard(CardPlay play, ConnectionType type, int steps)
{
    const int seat = play.Seat();
    // The offer is built after the waiting answers have run, and its `RecordAction` stays false to
    // match what the view is told below.
    const MoveOffer offer{play.Player(), type, co_await ReachWhenAsked(play, play.Player(), type, steps)};
    if (offer.Destinations.empty())
        co_return;

    co_await play.Controller.Decide<MoveAction>(
        seat, {
                  .human =
                      [&](IUIDelegate& view) {
                          return view.CardHunterMovement(seat, steps, type, /*useRailTicket*/ false,
                                                         /*recordAction*/ false);
                      },
                  .computer =
                      [&] {
                          return AI::AIDelegate::HunterChooseCardMove(seat, WithBothRails(type), steps, play.State,
                                                                      play.Controller);
                      },
                  .isOffered = [&](const MoveAction& move) { return offer.Allows(move); },
              });
}

Task<bool> RunWaitingAnswers(GameController& controller)
{
    ActionPtr waiting = controller.PeekAnswer();
    if (!waiting)
        co_return false;
    co_await controller.RunAnswer(std::move(waiting));
    co_return true;
}

Task<NodeList> ReachWhenAsked(CardPlay play, const Player& player, ConnectionType type, int steps)
{
    NodeList nodes = Reach(player, type, steps, play.State);
    // The order of the test matters: an empty reach ends it before the log is touched. If an
    // answer did run, the first list may be out of date, and the second may even be empty.
    if (!nodes.empty() && co_await RunWaitingAnswers(play.Controller))
        nodes = Reach(player, type, steps, play.State);
    co_return nodes;
}

std::vector<HideoutPtr> TrailAndLairs(const GameState& state)
{
    // This is a copy, so adding the lairs leaves the trail in the state unchanged.
    std::vector<HideoutPtr> hideouts = state.LocationTrail;
    if (state.Config.AdvancedRules.Lairs)
        hideouts.insert(hideouts.end(), state.Lairs.begin(), state.Lairs.end());
    return hideouts;
}

Task<std::vector<HideoutPtr>> TakePickedTrailSpaces(CardPlay play)
{
    const auto selection = co_await play.Controller.ReadAnswer<SelectEventCardLocationTargetAction>();
    // Positions are looked up in the trail as it is now, so nothing may shift it between the
    // choice and this call. Picks 2 and 0 give the third newest space, then the newest.
    co_return Select(selection->TrailIDs, [&](int position) { return play.State.LocationTrail.at(position); });
}

Task<> ExposeHideout(CardPlay play, HideoutPtr hideout)
{
    // The card is turned before Morvane's location is compared, so the reveal of Morvane follows
    // that of the place.
    co_await hideout->RevealLocationCard(play.Controller);
    if (hideout->LocationNode() == &play.Morvane().RequireLocation())
        co_await MorvaneEvents::OnRequestReveal();
}
}
