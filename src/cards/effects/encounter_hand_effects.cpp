/*
 * Moves encounter cards from the deck to Morvane's hand and has players discard them again. Two
 * effects wrap the shared coroutines: one draws and, in older saves, then offers a discard, the
 * other just asks for a discard. A draw changes the state right here, while a discard is left to
 * the action that Decide obtains. The effects post the hand change once at their end; the shared
 * coroutines don't post it themselves.
 */
#include "cards/effects/encounter_hand_effects.h"

#include "actions/morvane/trail_actions.h"
#include "ai/ai_delegate.h"
#include "cards/card_events.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
struct DrawEncounterCardsEffect final : ICardResolveEffect
{
    int AmountToDraw = 0;

    Task<> Resolve(Seats, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        // The number really drawn limits the discard below: with 3 to draw and two cards left, he
        // may throw away up to 2.
        const int drawn = co_await DrawEncounters(AmountToDraw, cardRef, state, controller);
        // Up to save version 21 he could then throw as many away.
        if (controller.SaveVersion() <= 21)
            co_await AskToDiscardEncounters(MorvaneSeat, drawn, true, true, state, controller);
        co_await controller.UIDelegate().PostHandChange(state.MorvanePlayer());
    }

    void Describe(Archive& archive) override { archive.Member("AmountToDraw", AmountToDraw); }
};

struct MorvaneDiscardEncounterCardEffect final : ICardResolveEffect
{
    int Amount = 1;
    bool Optional = false;

    Task<> Resolve(Seats, CardRef, GameState& state, GameController& controller) const override
    {
        co_await AskToDiscardEncounters(MorvaneSeat, Amount, Optional, true, state, controller);
        co_await controller.UIDelegate().PostHandChange(state.MorvanePlayer());
    }

    void Describe(Archive& archive) override
    {
        archive.Member("Amount", Amount);
        archive.Member("Optional", Optional);
    }
};
}

Task<> AskToDiscardEncounters(int seat, int amount, bool optional, bool replenish, GameState& state,
                              GameController& controller)
{
    // A reference to the live hand, not a copy, so the lambdas see the cards held at the moment
    // they are called.
    const std::vector<EncounterCardRef>& hand = state.MorvanePlayer().MorvaneHand().EncounterCards;
    // An amount of 3 with two cards in hand gives 2; unless the discard is optional, the dialog
    // then gets 2 as both its lower and upper bound.
    const int most = std::min(amount, static_cast<int>(hand.size()));
    co_await controller.Decide<DiscardEncounterCardsAction>(
        seat,
        {
            .human =
                [&](IUIDelegate& view) {
                    return view.DiscardEncounterCards(seat, hand, optional ? 0 : most, most, replenish);
                },
            .computer =
                [&] {
                    return AI::AIDelegate::DiscardEncounterCards(seat, hand, most, optional, replenish, controller);
                },
            .isOffered =
                [&](const DiscardEncounterCardsAction& answer) {
                    // The answer carries its own Replenish, which has to match the question,
                    // besides the cards being a pick from the hand.
                    return answer.Replenish == replenish && IsPickFrom(answer.EncounterCardIDs, CardIdsOf(hand), most);
                },
        });
}

Task<int> DrawEncounters(int amount, CardRef source, GameState& state, GameController& controller)
{
    int drawn = 0;
    for (; drawn < amount; ++drawn)
    {
        RNGDebug::Log("DrawEncounterCardsEffect performing encounter cards ShuffleDiscardIntoDeckIfRequired " +
                      source.ToString());
        // Runs before each Take, so that the discard pile can refill the deck in the middle of a
        // draw. It works with state.Random, so moving it could change later random results.
        state.EncounterCards.ShuffleDiscardIntoDeckIfRequired(state.Random);
        const std::optional<EncounterCardRef> card = state.EncounterCards.Deck.Take();
        // Still no card after the reshuffle ends the draw. The failed round is not counted: if the
        // third Take finds nothing, 2 is returned.
        if (!card)
        {
            co_await controller.UIDelegate().RunOkDialog(source.WithoutLocation().GetNameKey(state),
                                                         "ui_no_more_encounter_cards");
            break;
        }

        // The card joins the hand before the view is awaited, so what is shown meanwhile already
        // agrees with the state.
        state.MorvanePlayer().MorvaneHand().EncounterCards.push_back(*card);
        CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Encounter);
        co_await controller.UIDelegate().ShowCardReceive(MorvaneSeat, *card);
    }
    co_return drawn;
}

void AddEncounterHandEffects(TypeTable& table)
{
    table.AddByClassName<DrawEncounterCardsEffect, MorvaneDiscardEncounterCardEffect>();
}
}
