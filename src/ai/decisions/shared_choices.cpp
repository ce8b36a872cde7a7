/*
 * Answers the choices that cards put to a computer seat, each with one reply action handed to
 * Answer. Resolve effects and yes-or-no questions are left to chance, while targets and discards
 * are taken from the front of the list offered. Optional event cards split by seat: Morvane has
 * his own chooser, and hunters decline.
 */
#include "actions/cards/event_card_actions.h"
#include "actions/morvane/trail_actions.h"
#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "ai/chance.h"
#include "ai/decisions/answer.h"
#include "cards/effects/choice_effects.h"
#include "controller/game_controller.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::AI
{
Task<> AIDelegate::ChooseResolveEffect(int seat, const std::vector<ResolveEffectOption>& options, CardRef cardRef,
                                       GameState& state, GameController& controller)
{
    // Holds positions in options, not the options themselves, because the reply names the original
    // index. If option 0 fails its conditions and 1 and 2 pass, the pick is between 1 and 2.
    std::vector<int> usable;
    for (std::size_t index = 0; index < options.size(); ++index)
        if (options[index].ConditionsMet(state.PlayerAt(seat), cardRef, state, controller))
            usable.push_back(static_cast<int>(index));
    return Answer(controller, SelectCardResolveEffectAction(seat, controller.AIChance().Pick(usable)));
}

Task<> AIDelegate::ChooseYesNoResolveEffect(int seat, GameController& controller)
{
    return Answer(controller, YesNoChoiceAction(seat, controller.AIChance().Range(0, 2) == 1));
}

Task<> AIDelegate::ChoosePlayEventCardImmediately(int seat, CardRef eventCard, GameController& controller)
{
    // This accepts at once: the reply carries the card's own ID, where declining would carry
    // NullCardID.
    return Answer(controller, InvokeEventCardAction(seat, eventCard.ID, EventPlayTriggers::ImmediatelyOptional));
}

Task<> AIDelegate::ChooseOptionalEventCard(int seat, EventPlayTriggers playTriggers, bool multiChoice, GameState& state,
                                           GameController& controller)
{
    if (seat == MorvaneSeat)
        return MorvaneChooseOptionalEventCard(playTriggers, multiChoice, state, controller);

    // Computer hunters keep their cards.
    if (multiChoice)
        return Answer(controller, InvokeEventCardsAction(seat, {NullCardID}, playTriggers));
    // One choice is declined with a bare NullCardID; the multiple form above wraps it in a list of
    // one, not an empty list.
    return Answer(controller, InvokeEventCardAction(seat, NullCardID, playTriggers));
}

Task<> AIDelegate::ChooseEventCardPlayerTargets(int seat, const std::vector<Player*>& playerChoices, int maxChoices,
                                                GameController& controller)
{
    const Seats targets = Select(FirstFew(playerChoices, maxChoices), &Player::Seat);
    return Answer(controller, SelectEventCardPlayerTargetAction(seat, targets));
}

Task<> AIDelegate::ChooseTrailTargets(int seat, int choices, const std::vector<HideoutPtr>& hideouts, GameState& state,
                                      GameController& controller)
{
    // The reply needs places in the whole trail, not in the offered list. If the hideouts offered
    // stand at trail positions 2 and 4 and one is wanted, the answer is 2, not 0.
    const std::vector<int> positions = Select(
        FirstFew(hideouts, choices), [&](const HideoutPtr& hideout) { return IndexOf(state.LocationTrail, hideout); });
    return Answer(controller, SelectEventCardLocationTargetAction(seat, positions));
}

Task<> AIDelegate::DiscardEncounterCards(int seat, const std::vector<EncounterCardRef>& encounterCards,
                                         int amountToDiscard, bool optional, bool replenish, GameController& controller)
{
    // They are Morvane's cards: he keeps what he may, and a hunter throws away all he can.
    const bool declines = optional && seat == MorvaneSeat;
    // Offered three cards with two to discard, a hunter gives up the first two. Morvane gives up
    // none if it is optional, but the same two if it is not.
    const auto discarded = FirstFew(encounterCards, declines ? 0 : amountToDiscard);
    return Answer(controller, DiscardEncounterCardsAction(seat, replenish, IdsOrNull(discarded)));
}
}
