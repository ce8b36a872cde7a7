/*
 * Answers the card questions put to a hunter: what to discard, reveal, keep, target or play. Most
 * answers take the first cards of the offer up to the limit, and rail tickets are sorted first so
 * that the poorest go. Random draws are used for city targets and for peeked cards, and they come
 * from the computer's own source. The kind of card then selects the action type, and kinds without
 * one end in `Fail`.
 */
#include "actions/cards/discard_actions.h"
#include "actions/cards/item_card_actions.h"
#include "actions/cards/keep_peeked_actions.h"
#include "actions/cards/reveal_actions.h"
#include "actions/encounters/search_actions.h"
#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "ai/decisions/navigation.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
// Weapons are answered with the same actions as other items.
bool IsItemChoice(CardChoiceType type)
{
    return type == CardChoiceType::Item || type == CardChoiceType::Weapon;
}

/// A mixed offer is answered by the kind of its one card, and as an item when there is none.
CardChoiceType KindRevealed(const HunterCardChoiceDialogParams& parameters, const CardRefs& revealed)
{
    // A kind that is already definite is passed on without a look at the cards.
    if (parameters.CardType != CardChoiceType::Dynamic)
        return parameters.CardType;
    // An empty offer must be caught before `front()` is read. It counts as an item choice and is
    // later answered with the Null card.
    if (revealed.empty() || (parameters.MaxToSelect == 1 && revealed.front().Is<ItemCardRef>()))
        return CardChoiceType::Item;
    if (parameters.MaxToSelect == 1 && revealed.front().Is<EventCardRef>())
        return CardChoiceType::Event;
    // With a limit other than one, cards of different kinds might be mixed, so no single action
    // fits. `HunterChoiceReveal` ends in `Fail` for this result.
    return CardChoiceType::Dynamic;
}

/// Equal tickets keep their order.
CardRefs PoorestFirst(CardRefs tickets, const GameState& state)
{
    // The offer holds plain card references, so each is turned into a ticket reference by its ID
    // before its numbers can be read.
    const auto worth = [&](CardRef ticket) { return RailTicketRef(ticket.ID).Data(state).Sum(); };
    for (auto next = tickets.begin(); next != tickets.end(); ++next)
    {
        // The first of the smallest is moved to the front, and those before it shift back by one.
        // A swap could upset equal tickets: worths 5, 2a, 2b become 2a, 5, 2b and then 2a, 2b, 5.
        const auto poorest = std::ranges::min_element(next, tickets.end(), {}, worth);
        std::rotate(next, poorest, poorest + 1);
    }
    return tickets;
}

NodeList DrawDistinct(NodeList candidates, int count, IChance& chance)
{
    NodeList drawn;
    // Stops early when the candidates run out, which also keeps `Pick` from meeting an empty list.
    // Asking for 3 out of 2 gives both.
    while (std::ssize(drawn) < count && !candidates.empty())
    {
        drawn.push_back(chance.Pick(candidates));
        // Removing the drawn node keeps it from being drawn twice. The value compared lies in
        // `drawn`, so erasing from `candidates` can't disturb it.
        std::erase(candidates, drawn.back());
    }
    return drawn;
}

/// The tutorial's script expects the second and the third.
NodeList TutorialCities(NodeList candidates)
{
    // From A, B, C, D this leaves B, C. A single candidate leaves nothing.
    if (!candidates.empty())
        candidates.erase(candidates.begin());
    return FirstFew(std::move(candidates), 2);
}
}

Task<> AIDelegate::HunterChooseOptionalItemCard(int seat, ItemPlayTriggers playTriggers, bool multiChoice,
                                                GameController& controller)
{
    // The computer declines every optional item. Only the form differs: a list that holds the Null
    // card, or the Null card alone.
    if (multiChoice)
        return Answer(controller, InvokeItemCardsAction(seat, {NullCardID}, playTriggers));
    return Answer(controller, InvokeItemCardAction(seat, NullCardID, playTriggers));
}

Task<> AIDelegate::HunterChoiceDiscard(const HunterCardChoiceDialogParams& parameters, GameState& state,
                                       GameController& controller)
{
    // The order decides what is lost, because the cards are taken from the front. Events and items
    // go in the order offered.
    const CardRefs offer = parameters.CardType == CardChoiceType::Rail ? PoorestFirst(parameters.CardChoices, state)
                                                                       : parameters.CardChoices;
    const int seat = parameters.PlayerIdx;
    const std::vector<int> ids = IdsOrNull(FirstFew(offer, parameters.MaxToSelect));
    if (parameters.CardType == CardChoiceType::Event)
        return Answer(controller, DiscardEventCardAction(seat, ids));
    if (IsItemChoice(parameters.CardType))
        return Answer(controller, DiscardItemCardAction(seat, ids));
    if (parameters.CardType == CardChoiceType::Rail)
        return Answer(controller, DiscardRailTicketAction(seat, ids));
    Fail<std::out_of_range>("AI HunterChoiceDiscard has not been implemented for {} cards",
                            EnumName(parameters.CardType));
}

Task<> AIDelegate::HunterChoiceReveal(const HunterCardChoiceDialogParams& parameters, GameController& controller)
{
    const CardRefs revealed = FirstFew(parameters.CardChoices, parameters.MaxToSelect);
    const CardChoiceType kind = KindRevealed(parameters, revealed);
    if (kind == CardChoiceType::Event)
        return Answer(controller, RevealEventCardsAction(parameters.PlayerIdx, MorvaneSeat, IdsOrNull(revealed)));
    if (IsItemChoice(kind))
        return Answer(controller, RevealItemCardsAction(parameters.PlayerIdx, MorvaneSeat, IdsOrNull(revealed)));
    Fail<std::out_of_range>("AI HunterChoiceReveal has not been implemented for {} {} cards", parameters.MaxToSelect,
                            EnumName(parameters.CardType));
}

Task<> AIDelegate::HunterChooseEventCardCityTarget(int seat, int choices,
                                                   const std::vector<const LocationData*>& exclusions, GameState& state,
                                                   GameController& controller)
{
    // Cities are matched by their location data, since the exclusions name that and not the nodes.
    const NodeList candidates = Where(state.Pathfinding.GetAllLandNodes(),
                                      [&](const CVKNode* city) { return !Contains(exclusions, city->MetaData); });
    // The tutorial takes its cities without a draw, so its result depends only on the order of the
    // candidates.
    const NodeList targets =
        IsTutorial(state) ? TutorialCities(candidates) : DrawDistinct(candidates, choices, controller.AIChance());
    return Answer(controller, SelectEventCardCityTargetAction(seat, Select(targets, &CVKNode::ID)));
}

Task<> AIDelegate::HunterPeekAndChooseKeep(int seat, const std::vector<CardRef>& cardChoices, CardChoiceType cardType,
                                           bool handleExceedHandLimit, GameController& controller)
{
    // The offer must hold at least one card, and the draw is made before the kind is checked.
    const int kept = controller.AIChance().Pick(cardChoices).ID;
    if (cardType == CardChoiceType::Event)
        return Answer(controller, KeepPeekedEventCardAction(seat, kept, false, handleExceedHandLimit));
    if (IsItemChoice(cardType))
        return Answer(controller, KeepPeekedItemCardAction(seat, kept, true, handleExceedHandLimit));
    Fail<std::out_of_range>("HunterPeekAndChooseKeep has not been implemented for {} cards", EnumName(cardType));
}

Task<> AIDelegate::HunterChooseSearchedEncounterCardOrder(int seat, const std::vector<EncounterCardRef>& encounters,
                                                          int locationId, GameController& controller)
{
    // The order in which the cards were handed over is kept as the answer.
    return Answer(controller, SearchOrderedEncountersAction(seat, locationId, CardIdsOf(encounters)));
}

Task<> AIDelegate::HunterChooseRevealedCards(int seat, GameState& state, GameController& controller)
{
    const Player& hunter = state.HunterAt(seat);
    // A limit of 0 empties both lists when the hunter isn't weakened. They are sent empty, without
    // the Null card that other answers use.
    const int ofEachKind = hunter.IsWeakened() ? 1 : 0;
    return Answer(controller,
                  SetHunterRevealedCardsAction(seat, CardIdsOf(FirstFew(hunter.Hand().ItemCards, ofEachKind)),
                                               CardIdsOf(FirstFew(hunter.Hand().EventCards, ofEachKind))));
}
}
