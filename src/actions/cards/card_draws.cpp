/*
 * Brings an event card into a player's hand and settles what follows from its arrival.
 * MorvaneDrawEventCard runs the whole chain: log leftovers if a question may come up, then the
 * receipt, then immediate play, then the hand limit. The order matters, because playing the card
 * looks for it in the hand, and a card that has been played away no longer counts against the
 * limit.
 */
#include "actions/cards/card_draws.h"

#include "actions/cards/event_card_actions.h"
#include "actions/cards/hand_limits.h"
#include "ai/ai_delegate.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::GameActions
{
namespace
{
// Makes one button for each choice in the first effect group that is optional on arrival, with its
// conditions worked out for the present state. The card must have such a group, since the search
// result is used directly; the caller asks only for cards whose data says
// PlayedImmediatelyOptional.
std::vector<ChoiceButton> ImmediateChoices(const Player& player, EventCardRef card, const GameState& state,
                                           const GameController& controller)
{
    const auto group =
        std::ranges::find_if(card.Data(state).ResolveEffects, &EventCardPlayConditions::PlayedImmediatelyOptional);
    return Select(group->ImmediatelyOptionalChoices, [&](const auto& choice) {
        return ChoiceButton{choice.ChoiceNameKey, choice.ConditionsMet(player, card, state, controller),
                            choice.LeadsToMoreChoices};
    });
}
}

Task<> OfferImmediatePlay(Player& player, EventCardRef card, GameState& state, GameController& controller)
{
    const EventCardData& data = card.Data(state);
    if (data.PlayedImmediatelyOptional())
    {
        const auto askOnScreen = [&](IUIDelegate& view) {
            return view.RunChoosePlayEventCardImmediatelyDialog(player.Seat, card, "ui_choice_play_event_immediately",
                                                                ImmediateChoices(player, card, state, controller));
        };
        co_await controller.Decide<InvokeEventCardAction>(
            player.Seat,
            {.human = askOnScreen,
             .computer = [&] { return AI::AIDelegate::ChoosePlayEventCardImmediately(player.Seat, card, controller); },
             .isOffered =
                 [&](const InvokeEventCardAction& answer) {
                     // Declining is a legal answer and so is this very card, but not another card
                     // from the hand.
                     return answer.IsCancel() || answer.EventCardID == card.ID;
                 }});
    }
    else if (data.PlayedImmediately())
    {
        // Nothing is asked here. The optional case is tested first, so a card marked both ways
        // would be offered, not forced.
        co_await controller.Perform(InvokeEventCardAction(player.Seat, card.ID, EventPlayTriggers::Immediately));
    }
}

Task<> ReceiveEventCard(Player& player, EventCardRef card, GameController& controller)
{
    // This is a plain function, so the card is already in the hand when the task that shows it is
    // returned.
    player.Hand().EventCards.push_back(card);
    return controller.UIDelegate().ShowCardReceive(player.Seat, card);
}

Task<> MorvaneDrawEventCard(EventCardRef card, GameState& state, GameController& controller)
{
    Player& morvane = state.MorvanePlayer();

    // In older games an ambush can still be waiting in the log. It runs ahead of any question about this card and may
    // change his hand, so it must be over before the question is worked out.
    const EventCardData& data = card.Data(state);
    // The test is >= 0 because the card is not in the hand yet: with a limit of 5 and 5 cards held
    // the excess is 0, and the draw makes it 1.
    if (data.PlayedImmediately() || data.PlayedImmediatelyOptional() || ExcessEventCards(morvane, state) >= 0)
        co_await controller.Road().RunLeftovers();

    co_await ReceiveEventCard(morvane, card, controller);
    co_await OfferImmediatePlay(morvane, card, state, controller);
    co_await EnforceEventHandLimit(morvane, state, controller);
}
}
