/*
 * Places Morvane and plays his turn. A turn first offers his event cards and lets the controller
 * run them, then either passes the phase or acts: a playable strategy comes first, then a move,
 * then a power card, and the penalty when nothing else is left. The move goes to the reachable
 * node furthest from the hunters and takes along an encounter card chosen from his hand.
 */
#include "actions/morvane/morvane_phase_actions.h"
#include "actions/movement/placement_actions.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/chat/ai_events.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "ai/decisions/power_cards.h"
#include "ai/framework/difficulty.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "state/game_state.h"

namespace Crovask::Core::AI
{
namespace
{
bool IsBesideHunterOverLand(const CVKNode& node, const GameState& state)
{
    return std::ranges::any_of(state.Pathfinding.GetAdjacentNodes(node), [&](const AdjacencyInfo& way) {
        // Any way but the sea counts as beside him, not just a road.
        return way.ConnectionType != ConnectionType::Sea &&
               state.AreAnyHuntersAtLocation(state.RequireNode(way.ConnectedNodeID).MetaData);
    });
}

NodeList MorvaneStartingCities(const GameState& state)
{
    // The debug setting skips every filter below, so the castle and cities with hunters in them
    // are possible too.
    if (state.Config.DebugConfig.PlayerDebug.CharactersStartInAnyCity())
        return state.Pathfinding.GetAllLandNodes();

    NodeList cities = StartingCities(state);
    // Only hunters already on the map can rule a city out, so they have to be placed before him.
    std::erase_if(cities, [&](const CVKNode* city) {
        // A pupil must not stumble on him with the first move.
        return state.AreAnyHuntersAtLocation(city->MetaData) ||
               (IsTutorial(state) && IsBesideHunterOverLand(*city, state));
    });
    return cities;
}

Task<> TakeAction(GameState& state, GameController& controller)
{
    const Player& morvane = state.MorvanePlayer();
    // A null strategy means none is playable now, and the fixed order below decides instead.
    if (const Strategy* strategy = morvane.AIDifficulty->PlayableStrategy(morvane, state, controller))
        return strategy->Execute(MorvaneSeat, state, controller);

    if (state.CanPlayerMove(morvane))
        return AIDelegate::ChooseMorvaneMoveLocation(state, controller);
    // Power cards are tried only when he cannot move.
    if (const PowerCard* power = FirstUsablePowerCard(state.Config.AdvancedRules.PowerCardsConfig, morvane, state))
        return AIDelegate::MorvaneUsePowerCard(*power, state, controller);
    // Last resort: with no strategy, no move and no usable power card, he still has to answer with
    // something.
    return Answer(controller, MorvaneTakePenalty());
}
}

Task<> AIDelegate::ChooseMorvaneStartingLocation(int seat, GameState& state, GameController& controller)
{
    const CVKNode* start = controller.AIChance().Pick(MorvaneStartingCities(state));
    return Answer(controller, MorvanePlacementAction(seat, start->ID));
}

Task<> AIDelegate::ChooseMorvaneActions(GameState& state, GameController& controller)
{
    // A refused turn leaves the game as it was, and he would only take it again.
    if (controller.Pipeline().StandsRefused(MorvaneSeat))
        co_return;
    const Player& morvane = state.MorvanePlayer();
    AIEvents::RequestDisplayChatMessageForPlayerWithContext(morvane, ChatContext::General);

    // In the tutorial he is never offered his optional event cards and goes straight on to his
    // action.
    if (!IsTutorial(state))
    {
        // The answer only queues the cards; the call after it carries them out. Both must finish
        // before the check on finished actions below, or that check would judge the state before
        // the cards took effect.
        co_await MorvaneChooseOptionalEventCard(EventPlayTriggers::Morvane, true, state, controller);
        // When another entry took the place of his cards, the phase runs it, and he decides again after it.
        if (!co_await controller.ProcessEnqueuedActionImmediate() || controller.EndGameCriteriaMet())
            co_return;
    }

    if (state.PlayerFinishedActions(morvane))
        co_await Answer(controller, MorvanePassPhaseAction());
    else
        co_await TakeAction(state, controller);
}

Task<> AIDelegate::ChooseMorvaneMoveLocation(GameState& state, GameController& controller)
{
    const int reach = state.MorvanePlayer().PathFinder.MaxMoves();
    // The ordinary move: his full reach by road and sea, occupied nodes allowed, and recorded. The
    // card is chosen before the destination is known; `MorvaneMoveTo` drops it where none may be
    // laid.
    return ChooseMorvaneMoveLocation(RoadAndSea, reach, false, ChooseEncounterCard(state), true, state, controller);
}

Task<> AIDelegate::ChooseMorvaneMoveLocation(ConnectionType connectionType, int maxMoves, bool unoccupied,
                                             std::optional<CardRef> attachedCard, bool recordAction, GameState& state,
                                             GameController& controller)
{
    const Player& morvane = state.MorvanePlayer();
    AIEvents::RequestDisplayChatMessageForPlayerWithContext(morvane, ChatContext::ActionMove);

    // Without `unoccupied`, hunters' nodes stay among the candidates, but the choice below takes
    // one only if nothing else is open. With it they are gone, and he may be left with no node at
    // all.
    const NodeList candidates = MorvaneBuildPossibleNodes(connectionType, maxMoves, unoccupied, state);
    const CVKNode* furthest = GetFurthestNodeAway(candidates, HunterNodes(state), morvane.PathFinder);
    // The destination is dereferenced right after this, so a null must not get past here.
    if (!furthest)
        AIDebug::FailUnanswered("ChooseMorvaneMoveLocation", "No node returned from GetFurthestNodeAway");
    return Answer(controller, MorvaneMoveTo(*furthest, attachedCard, recordAction, state));
}
}
