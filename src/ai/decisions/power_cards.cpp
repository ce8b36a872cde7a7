/*
 * Chooses how Morvane plays a power card: whether one is usable, and which companion card goes
 * with it. FirstUsablePowerCard supplies the card that MorvaneUsePowerCard then plays; there the
 * card's kind and the save version decide whether the companion is a wolf destination or an
 * encounter. Random picks come from the controller's AIChance, and the finished choice leaves as
 * one action through Answer.
 */
#include "ai/decisions/power_cards.h"

#include "actions/morvane/power_card_actions.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "cards/conditions/power_card_restrictions.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
using PowerCards = AdvancedRules::PowerCards;

/// Games up to this save version choose the wolf's destination in the card's own effect.
constexpr int LastVersionWithLateWolfForm = 9;

/// The ports one step away, and then the cities one road beyond each.
NodeList WolfLandings(const GameState& state)
{
    const NodeList ports =
        Where(ReachableNodes(state.MorvanePlayer(), 1, ConnectionType::Sea, state), &CVKNode::IsLand);
    NodeList landings = ports;
    // The loop walks ports while landings grows, so the range being read stays fixed. A city one
    // road from two ports is listed twice.
    for (const CVKNode* port : ports)
        std::ranges::copy(state.Pathfinding.GetTraversableGoalNodes(port, 1, ConnectionType::Road),
                          std::back_inserter(landings));
    return landings;
}

CardRef WolfFormCompanion(GameState& state, GameController& controller)
{
    const CVKNode* node =
        AIDelegate::ChooseMorvaneWolfFormLocation(WolfFormRestriction::MaxDistance, state, controller);
    if (!node)
        AIDebug::FailUnanswered("MorvaneUsePowerCard", "No node returned from GetFurthestNodeAway");
    // Node 0 is the chooser's sign that he stays put. It gives that sign after HideCardToStayWith
    // has returned a card, so value() has one to give here.
    if (node->ID == 0)
        return WolfFormRestriction::HideCardToStayWith(state).value();
    return LocationCardRef::FromNodeId(node->ID);
}

EncounterCardRef EncounterCompanion(const PowerCardData& power, const Player& morvane, IChance& chance)
{
    const bool placesOne =
        power.ShouldPlaceEncounter == ShouldPlaceEncounter::Always ||
        (power.ShouldPlaceEncounter == ShouldPlaceEncounter::MorvaneNotRevealed && !morvane.IsVisible());
    const auto& hand = morvane.MorvaneHand().EncounterCards;
    // The empty hand is tested before the pick, so Pick gets at least one card; otherwise the
    // companion is a default reference.
    return placesOne && !hand.empty() ? chance.Pick(hand) : EncounterCardRef();
}
}

const PowerCard* FirstUsablePowerCard(PowerCards kinds, const Player& player, const GameState& state)
{
    for (const PowerCardRef ref : state.LocationCards.PowerCards())
    {
        const PowerCard* card = ref.GetPowerCard(state);
        // The kinds are flags and may be combined: one shared bit is enough.
        if ((card->PowerData().PowerCardFlag & kinds) != PowerCards::None && card->PowerData().IsUsable(player, state))
            return card;
    }
    return nullptr;
}

const CVKNode* AIDelegate::ChooseMorvaneWolfFormLocation(int maxMoves, GameState& state, GameController& controller)
{
    const Player& morvane = state.MorvanePlayer();
    const auto encounterCount = static_cast<int>(morvane.MorvaneHand().EncounterCards.size());
    // The hide card is tested first, so chance is drawn only when staying is possible. Each
    // encounter card in hand widens the range and makes the 0 rarer.
    if (WolfFormRestriction::HideCardToStayWith(state) && controller.AIChance().Range(0, encounterCount) == 0)
        return &state.RequireNode(0);

    // maxMoves bounds the road search only; from the sea the reach is fixed by WolfLandings.
    const NodeList candidates =
        morvane.IsAtSea() ? WolfLandings(state) : ReachableNodes(morvane, maxMoves, ConnectionType::Road, state);
    return GetFurthestNodeAway(candidates, HunterNodes(state), morvane.PathFinder);
}

Task<> AIDelegate::MorvaneUsePowerCard(const PowerCard& powerCard, GameState& state, GameController& controller)
{
    const PowerCardData& power = powerCard.PowerData();
    // A version 9 game sends a wolf card down the encounter branch, and a version 10 game picks
    // the destination now.
    const bool runsAsWolf =
        power.IsKind(PowerCards::WolfForm) && controller.SaveVersion() > LastVersionWithLateWolfForm;
    const CardRef companion = runsAsWolf ? WolfFormCompanion(state, controller)
                                         : EncounterCompanion(power, state.MorvanePlayer(), controller.AIChance());
    return Answer(controller, MorvaneUsePowerCardAction(MorvaneSeat, powerCard.ID, companion));
}
}
