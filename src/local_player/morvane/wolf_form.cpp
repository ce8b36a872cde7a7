/*
 * Asks Morvane whether he plays Hide and where a Wolf Form move takes him, and hands back the
 * answers without logging an action. At sea he picks a city from LandingPlaces; on land he makes a
 * confirmed road move through the map picks, which walk the piece there before the answer returns.
 * A null destination means that nothing was in reach.
 */
#include "local_player/morvane/wolf_form.h"

#include "cards/card_data.h"
#include "cards/conditions/power_card_restrictions.h"
#include "dialogs/game_dialogs.h"
#include "local_player/core/player_context.h"
#include "local_player/movement/map_picks.h"
#include "state/sequences.h"

namespace Crovask::Gameplay
{
namespace
{
Locations LandingPlaces(const GameState& state)
{
    // Blockers are applied for Morvane before the search, as Reach does for its own mover.
    const Player& morvane = state.MorvanePlayer();
    state.BlockingManager.ApplyBlockersForPlayer(morvane);
    NodeList places;
    const auto addNeighbours = [&](const CVKNode* from, ConnectionType type) {
        for (const CVKNode* node : state.Pathfinding.GetTraversableGoalNodes(from, 1, type))
        {
            if (node->IsLand() && morvane.PathFinder.CanMoveToNode(node) && !Contains(places, node))
                places.push_back(node);
        }
    };
    addNeighbours(morvane.Location, ConnectionType::Sea);
    // Loops over a copy, because addNeighbours appends to places and a push_back can invalidate
    // iterators into it. The copy also keeps the reach to one road: cities next to a port are
    // added, but not expanded in turn.
    for (const CVKNode* port : NodeList(places))
        addNeighbours(port, ConnectionType::Road);
    return Select(places, &CVKNode::MetaData);
}
}

Task<std::optional<LocationCardRef>> OfferHideAsWolf(PlayerContext& context, std::string titleKey)
{
    const GameState& state = context.State();
    const std::optional<LocationCardRef> hide = WolfFormRestriction::HideCardToStayWith(state);
    if (!hide)
        co_return std::nullopt;
    const ICard* taken = co_await context.Dialogs.Carousel().ShowCards({&hide->GetCard(state)}, titleKey, true, true);
    co_return taken ? hide : std::nullopt;
}

Task<const CVKNode*> ChooseWolfFormDestination(PlayerContext& context, int maxMoves)
{
    const Player& morvane = context.State().MorvanePlayer();
    if (morvane.IsAtSea())
    {
        // From the sea maxMoves plays no part: LandingPlaces alone sets the reach.
        co_return co_await context.Picks().PickCity(
            morvane, context.Text("select_purpose_move_generic", {context.PlayerParam(morvane)}),
            LandingPlaces(context.State()));
    }
    const auto move = co_await context.Picks().HandleLocationMovement({.PlayerIdx = MorvaneSeat,
                                                                       .TypeOfConnection = ConnectionType::Road,
                                                                       .MaxMovement = maxMoves,
                                                                       .MorvaneExclusiveRoadMode = true,
                                                                       .CardSource = true});
    co_return move ? move->Goal : nullptr;
}
}
