/*
 * Answers the choices that event cards, bats and the hospital put to Morvane. Each answering
 * method narrows the candidates it is given and sends one action through `Answer`; only the
 * discard of a hunter's card is left to chance. The optional event cards are gathered in one pass
 * over his hand, where a shared list of accepted card data decides whether a further copy may
 * join. Moving a hunter by bats is the general hunter move with fixed arguments, so both choose
 * the destination by the same rule.
 */
#include "actions/cards/discard_actions.h"
#include "actions/cards/event_card_actions.h"
#include "actions/movement/bats_actions.h"
#include "actions/movement/hospital_actions.h"
#include "actions/movement/move_by.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "ai/decisions/strength.h"
#include "cards/conditions/usable_conditions.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
// True only for an inverted "own data is in play" condition, one that fails as soon as a copy lies
// on the table. Any other condition makes the cast yield null and so gives false.
bool ForbidsCopyInPlay(const std::unique_ptr<ICardIsUsableCondition>& condition)
{
    const auto* inPlay = dynamic_cast<const SelfDataIsInPlayUsableCondition*>(condition.get());
    return inPlay && inPlay->Inverted;
}

/// Whether the card could still be played once a copy of it had been.
bool AllowsSecondCopy(EventCardRef card, const Player& player, const GameState& state, const GameController& controller)
{
    // Both flags are pooled over all groups of the card, so a reason found in one group also
    // answers for a forbidding condition in another.
    bool needsAnotherReason = false;
    bool hasAnotherReason = false;
    for (const EventCardPlayConditions& group : card.Data(state).ResolveEffects)
    {
        // Every condition of this list has to hold, so nothing else can make up for one that a
        // copy in play would break.
        if (std::ranges::any_of(group.PlayConditionsAll, ForbidsCopyInPlay))
            return false;
        for (const auto& condition : group.PlayConditionsAny)
        {
            // The forbidding condition is not evaluated: it may well hold now, but the question is
            // what remains once the first copy is in play. Only the alternatives beside it are
            // tested against the present state.
            if (ForbidsCopyInPlay(condition))
                needsAnotherReason = true;
            else if (condition->ConditionMet(player, card, state, controller))
                hasAnotherReason = true;
        }
    }
    // With "no copy in play" or X as the alternatives, a second copy passes only while X is met. A
    // card without a forbidding condition passes whatever its alternatives say.
    return !needsAnotherReason || hasAnotherReason;
}

// Brings the hunter to Morvane when `IsOutmatched` holds for their healths and that node is
// allowed; otherwise sends him as far as possible from where Morvane is and has been. Null when
// the hunter can move to none of the allowed nodes.
const CVKNode* DestinationForHunter(const Player& hunter, const NodeList& allowed, const GameState& state)
{
    const Player& morvane = state.MorvanePlayer();
    if (IsOutmatched(hunter.Health(), morvane.Health()) && Contains(allowed, morvane.Location))
        return morvane.Location;

    // Morvane must be on the map here. His own node goes in first, so the list is never empty; a
    // node that also turns up in the trail is listed twice and weighs twice in the mean distance.
    // Trail spaces without a node are skipped.
    NodeList secrets = {&morvane.RequireLocation()};
    for (const HideoutPtr& space : state.LocationTrail)
        if (const CVKNode* node = space->LocationNode())
            secrets.push_back(node);
    return GetFurthestNodeAway(allowed, secrets, hunter.PathFinder);
}
}

// An optional discard is answered with no cards at all; a forced one takes the first
// `amountToDiscard` in the order given.
Task<> AIDelegate::MorvaneDiscardEventCards(const std::vector<EventCardRef>& eventCards, int amountToDiscard,
                                            bool optional, GameController& controller)
{
    const auto discarded = FirstFew(eventCards, optional ? 0 : amountToDiscard);
    return Answer(controller, DiscardEventCardAction(MorvaneSeat, IdsOrNull(discarded)));
}

Task<> AIDelegate::MorvaneHoaxEventCardChoice(const std::vector<EventCardRef>& discardedCards,
                                              GameController& controller)
{
    // He takes the first card offered. The list must not be empty, or `at` throws.
    return Answer(controller, ReceiveMorvaneEventCardFromDiscardAction(MorvaneSeat, discardedCards.at(0).ID));
}

Task<> AIDelegate::MorvaneChooseOptionalEventCard(EventPlayTriggers playTriggers, bool multiChoice, GameState& state,
                                                  GameController& controller)
{
    const Player& morvane = state.MorvanePlayer();
    std::vector<const EventCardData*> confirmed;
    std::vector<EventCardRef> usable;
    for (const EventCardRef card : morvane.Hand().EventCards)
        if (OptionalEventCardDialogCardCheck(card, morvane, playTriggers, confirmed, state, controller))
            usable.push_back(card);

    // The cards are in hand order, and each was checked against those accepted before it, so they
    // can be played together.
    const std::vector<int> ids = IdsOrNull(usable);
    if (multiChoice)
        return Answer(controller, InvokeEventCardsAction(MorvaneSeat, ids, playTriggers));
    // With a single choice the first usable card is played. `front` needs an element, so this
    // relies on `IdsOrNull` giving one even when no card is usable.
    return Answer(controller, InvokeEventCardAction(MorvaneSeat, ids.front(), playTriggers));
}

// Accepts one card and records it in `confirmedCheckList`, so callers must pass the same list for
// the whole hand and start with an empty one. A refused card leaves the list unchanged.
bool AIDelegate::OptionalEventCardDialogCardCheck(EventCardRef eventCard, const Player& player,
                                                  EventPlayTriggers playTriggers,
                                                  std::vector<const EventCardData*>& confirmedCheckList,
                                                  const GameState& state, const GameController& controller)
{
    if (!eventCard.IsUsable(player, state, controller, playTriggers))
        return false;

    // Two cards are copies when they share the same data object; the comparison is by address, not
    // by card ID.
    const EventCardData* data = &eventCard.Data(state);
    if (Contains(confirmedCheckList, data) && !AllowsSecondCopy(eventCard, player, state, controller))
        return false;
    confirmedCheckList.push_back(data);
    return true;
}

Task<> AIDelegate::MorvaneMoveHunter(int targetSeat, ConnectionType connectionType, int maxMovement, bool useRailTicket,
                                     bool recordAction, const std::optional<NodeList>& allowedNodes, GameState& state,
                                     GameController& controller)
{
    // He is not bound by the colour of the hunter's ticket.
    const ConnectionType type =
        connectionType == ConnectionType::RailWhite ? ConnectionType::RailYellow : connectionType;
    Player& hunter = state.HunterAt(targetSeat);
    // `maxMovement` counts only when no nodes were supplied. A supplied but empty list is not
    // replaced by a search and ends in the failure below.
    const NodeList allowed = allowedNodes ? *allowedNodes : ReachableNodes(hunter, maxMovement, type, state);
    const CVKNode* destination = DestinationForHunter(hunter, allowed, state);
    if (!destination)
        AIDebug::FailUnanswered("MorvaneMoveHunter", "No node returned from GetFurthestNodeAway");

    hunter.ResetPositionAndScale();
    // The converted type goes into the move as well as the search, so a white ticket is carried
    // out as a yellow one.
    const int from = hunter.PathFinder.GetNode()->ID;
    return Answer(controller, MorvaneMoveHunterAction(
                                  MoveBy(type, targetSeat, from, destination->ID, useRailTicket, recordAction)));
}

Task<> AIDelegate::MorvaneChooseHunterBatsMoveLocation(int targetSeat, GameState& state, GameController& controller)
{
    // One step by road, without a rail ticket and unrecorded; the missing node list makes the
    // general move search for itself.
    return MorvaneMoveHunter(targetSeat, ConnectionType::Road, 1, false, false, std::nullopt, state, controller);
}

Task<> AIDelegate::MorvaneChooseHunterHospital(const NodeList& nodeChoices, GameController& controller)
{
    // The first hospital offered is taken; an empty list makes `at` throw.
    return Answer(controller, SelectHunterHospitalAction(MorvaneSeat, nodeChoices.at(0)->ID));
}

Task<> AIDelegate::MorvaneDiscardHunterCard(int targetSeat, const std::vector<CardRef>& choices,
                                            GameController& controller)
{
    // The choices may mix kinds of card, so the action carries the ID together with a flag that
    // says whether it belongs to an event card.
    const CardRef card = controller.AIChance().Pick(choices);
    return Answer(controller,
                  MorvaneDiscardHunterCardAction(MorvaneSeat, targetSeat, card.ID, card.Is<EventCardRef>()));
}
}
