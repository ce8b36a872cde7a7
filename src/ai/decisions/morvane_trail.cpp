/*
 * Makes Morvane's decisions about his trail and his encounter cards, from the card he lays to the
 * order in which a space matures. The methods do not depend on each other: each reads the state or
 * the choices passed in and sends one action through `Answer`, except the choice of an encounter
 * card, which is returned to the caller. Converting to a lair and placing the rumour token draw on
 * chance; the rest follow fixed rules.
 */
#include "actions/encounters/encounter_actions.h"
#include "actions/morvane/lair_actions.h"
#include "actions/morvane/trail_actions.h"
#include "ai/ai_debug.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
namespace
{
// Also what a draw with remainder 0 gives, so declining and finding no free space send the same
// answer.
constexpr int NoRumour = -1;

/// He keeps the token a little over half the time. Otherwise it goes on the first free space from a random one on.
int RumourSpace(const GameState& state, IChance& chance)
{
    const int window = std::min(static_cast<int>(state.LocationTrail.size()),
                                GameConfig::RUMOUR_TOKEN_PLACEMENT_EXCLUSIVE_UPPER_BOUND);
    // The signed cast makes about half the draws negative, and `%` keeps the sign. With a window
    // of 5 the remainder runs from -5 to 5 and the start from -6 to 4, so 0 and every negative
    // remainder decline. The `+ 1` also keeps the divisor from being 0 when the trail is empty.
    const int start = static_cast<std::int32_t>(chance.Next()) % (window + 1) - 1;
    // A start below 1 needs no look: below 0 he declines, and the log keeps the number drawn; 0 is the new space.
    if (start <= 0)
        return start;
    // The search does not wrap round: starting at 3 in a window of 5 it tries 3 and 4, and never
    // goes back to 1 or 2.
    for (int space = start; space < window; ++space)
        if (!state.LocationTrail[static_cast<std::size_t>(space)]->HasRumourToken)
            return space;
    return NoRumour;
}
}

std::optional<EncounterCardRef> AIDelegate::ChooseEncounterCard(const GameState& state)
{
    const auto& hand = state.MorvanePlayer().MorvaneHand().EncounterCards;
    // An empty hand is logged but not fatal: the move then goes ahead without a card.
    if (!hand.empty())
        return hand.front();

    AIDebug::LogError("ChooseEncounterCard", "Morvane had no encounter cards, but ChooseEncounterCard was called.");
    return std::nullopt;
}

Task<> AIDelegate::ChooseToAmbush(int hunterSeat, const Hideout& hideout, const Hideout* hideHideout, GameState& state,
                                  GameController& controller)
{
    // This is a copy, so dropping the cards that cannot ambush leaves the hideout's own list
    // untouched. Every card that can ambush is played.
    std::vector<EncounterCardRef> ambushers = hideout.EncounterCards;
    if (hideHideout)
        std::ranges::copy(hideHideout->EncounterCards, std::back_inserter(ambushers));
    std::erase_if(ambushers, [&](EncounterCardRef card) { return !card.Data(state).CanAmbush; });

    // Targets and location card come from `hideout` alone; the second hideout only adds cards.
    const Seats targets = state.GetHunterIndexesAtHideoutWithActivePlayerFirst(hideout, hunterSeat);
    return Answer(controller, InvokeEncounterCardsAction(MorvaneSeat, IdsOrNull(ambushers), hideout.LocationCardRef.ID,
                                                         targets, false, true));
}

Task<> AIDelegate::MorvaneChooseConvertToLair(const HideoutPtr& hideout, GameController& controller)
{
    // The upper bound is exclusive, so the draw is 0 or 1 and the odds are even. A null hideout in
    // the action means he declines.
    const bool converts = controller.AIChance().Range(0, 2) == 1;
    return Answer(controller, ConvertHideoutToLairAction(MorvaneSeat, converts ? hideout : nullptr));
}

Task<> AIDelegate::MorvaneChooseClearLairs(GameController& controller)
{
    constexpr int oldestLair = 0;
    // Exactly one lair is given up, the one at index 0, whatever the others hold.
    return Answer(controller, ClearLairsAction(MorvaneSeat, {oldestLair}));
}

Task<> AIDelegate::MorvaneChoosePlaceRumourToken(GameState& state, GameController& controller)
{
    return Answer(controller, PlaceRumourTokenAction(MorvaneSeat, RumourSpace(state, controller.AIChance())));
}

Task<> AIDelegate::MorvaneChooseMaturedEncounterCardOrder(GameState& state, GameController& controller)
{
    const HideoutPtr& maturing = state.EncounterState.MaturingHideout;
    Require(maturing != nullptr, "No space is maturing");

    const auto isVampire = [&](EncounterCardRef card) { return controller.IsVampire(card.Data(state)); };
    // Vampires mature last, and the order within each group is kept: V1, A, V2, B becomes A, B,
    // V1, V2. The two passes use opposite tests, so each card appears exactly once.
    std::vector<EncounterCardRef> order = Where(maturing->EncounterCards, std::not_fn(isVampire));
    std::ranges::copy_if(maturing->EncounterCards, std::back_inserter(order), isVampire);
    return Answer(controller, MatureOrderedEncountersAction(MorvaneSeat, CardIdsOf(order)));
}

Task<> AIDelegate::MorvaneChoiceHunterResolveEffects(CardRef encounterCard, const Seats& hunters, GameState& state,
                                                     GameController& controller)
{
    // Items, events and rail tickets count alike: two items, one event and one ticket make 4 and
    // beat three items. On a tie the hunter listed first is struck.
    const int richest = MaxT(hunters, [&](int seat) {
        const HunterHand& hand = state.HunterAt(seat).HunterHand();
        return hand.ItemCards.size() + hand.EventCards.size() + hand.RailTickets.size();
    });
    return Answer(controller, ResolveEffectAgainstSpecificHuntersAction(MorvaneSeat, encounterCard.ID, {richest}));
}

Task<> AIDelegate::MorvaneChooseNodeResolveEffects(CardRef encounterCard, const NodeList& filteredNodes,
                                                   GameController& controller)
{
    // The first node offered is struck; an empty list makes `at` throw.
    return Answer(controller, ResolveEffectInLocationAction(MorvaneSeat, encounterCard.ID, {filteredNodes.at(0)->ID}));
}
}
