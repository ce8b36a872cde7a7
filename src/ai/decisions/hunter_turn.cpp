#include "actions/movement/bats_actions.h"
#include "actions/movement/hospital_actions.h"
#include "actions/movement/placement_actions.h"
#include "actions/turn/delay_actions.h"
#include "actions/turn/supply_action.h"
#include "actions/turn/turn_actions.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/chat/ai_events.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "ai/framework/difficulty.h"
#include "controller/game_controller.h"
#include "controller/log/action_pipeline.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
/// What a draw from 0 to 99 must exceed for a hunter to start with a companion, or else in a region of his own.
struct PlacementOdds
{
    int Join;
    int Spread;
};

constexpr PlacementOdds MiddleSeatOdds{.Join = 98, .Spread = 25};
constexpr PlacementOdds LastSeatOdds{.Join = 90, .Spread = 75};

NodeList InEmptyRegions(const NodeList& cities, const GameState& state)
{
    const auto regionOf = [&](const CVKNode* node) {
        return state.Pathfinding.GetRegionContainingNode(node->MetaData);
    };
    auto taken = Select(HunterNodes(state), regionOf);
    std::erase(taken, nullptr);
    return Where(cities, [&](const CVKNode* city) { return !Contains(taken, regionOf(city)); });
}

NodeList HunterStartingCities(int seat, const GameState& state, IChance& chance)
{
    if (state.Config.DebugConfig.PlayerDebug.CharactersStartInAnyCity())
        return state.Pathfinding.GetAllLandNodes();

    NodeList cities = StartingCities(state);
    if (seat == 0)
        return cities;

    const PlacementOdds odds = seat == HunterCount - 1 ? LastSeatOdds : MiddleSeatOdds;
    NodeList preferred;
    if (chance.Range(0, 100) > odds.Join)
        preferred = HunterNodes(state);
    else if (chance.Range(0, 100) > odds.Spread)
        preferred = InEmptyRegions(cities, state);
    return preferred.empty() ? cities : preferred;
}

/// What a hunter who is in no state to choose has to do; null for one who is.
ActionPtr ForcedAction(const Player& hunter, bool isDay, const GameState& state)
{
    if (hunter.IsDefeated())
        return std::make_shared<DefeatedPassAction>(hunter.Seat);
    if (hunter.IsDelayed() && state.IsRenewedVigor())
        return std::make_shared<PassAction>(hunter.Seat);
    if (hunter.IsDelayed())
        return std::make_shared<BecomeUndelayedAction>(hunter.Seat);
    if (hunter.IsImpairedByBats() && state.CanPlayerMoveByRoad(hunter, true))
        return std::make_shared<BatsMovementTrigger>(hunter.Seat);
    if (hunter.InHospital && isDay)
        return std::make_shared<MoveFromHospitalAction>(hunter.Seat);
    if (hunter.InHospital && state.CanHunterSupply(hunter))
        return std::make_shared<SupplyAction>(hunter.Seat, hunter.RequireLocation().ID);
    // A patient who may not supply, under "Devilish Power" or once he has, passes; on a "Long Night", which opens the
    // roads and so closes the pass to him, he leaves.
    if (hunter.InHospital && state.CanPlayerPass(hunter))
        return std::make_shared<PassAction>(hunter.Seat);
    if (hunter.InHospital)
        return std::make_shared<MoveFromHospitalAction>(hunter.Seat);
    return nullptr;
}

Task<> TakeAction(bool isDay, GameState& state, GameController& controller)
{
    // Online, another machine may host a computer hunter; this one plays only its own. A refused turn leaves the game
    // as it was, and he would only take it again: under "Speedy Telegraph" the next of them takes his turn meanwhile,
    // and otherwise the turn is his alone.
    int seat = NoSeat;
    for (const Player& candidate : state.Hunters())
    {
        if (!candidate.IsAI() || state.PlayerFinishedActions(candidate) || !controller.IsLocalAI(candidate.Seat))
            continue;
        if (!controller.Pipeline().StandsRefused(candidate.Seat))
        {
            seat = candidate.Seat;
            break;
        }
        if (!state.IsSpeedyTelegraph())
            break;
    }
    if (seat == NoSeat)
        return Task<>::Completed();

    const Player& hunter = state.HunterAt(seat);
    if (ActionPtr forced = ForcedAction(hunter, isDay, state))
        return Answer(controller, std::move(forced));

    AIEvents::RequestDisplayChatMessageForPlayerWithContext(hunter, isDay ? ChatContext::GeneralDay
                                                                          : ChatContext::GeneralNight);
    if (const Strategy* strategy = hunter.AIDifficulty->PlayableStrategy(hunter, state, controller))
        return strategy->Execute(seat, state, controller);

    if (state.CanPlayerPass(hunter))
        return Answer(controller, PassAction(seat));
    return AIDelegate::HunterChooseMoveLocation(seat, -1, true, {}, state, controller);
}
}

Task<> AIDelegate::HunterChooseStartingLocation(int seat, GameState& state, GameController& controller)
{
    IChance& chance = controller.AIChance();
    const NodeList cities = HunterStartingCities(seat, state, chance);
    return Answer(controller, HunterPlacementAction(seat, chance.Pick(cities)->ID));
}

int AIDelegate::DetermineNextHunter(const GameState& state)
{
    for (const Player& hunter : state.Hunters())
        if (hunter.IsAI() && !state.PlayerFinishedActions(hunter))
            return hunter.Seat;
    return NoSeat;
}

Task<> AIDelegate::HunterChooseDayActions(GameState& state, GameController& controller)
{
    return TakeAction(true, state, controller);
}

Task<> AIDelegate::HunterChooseNightActions(GameState& state, GameController& controller)
{
    return TakeAction(false, state, controller);
}
}
