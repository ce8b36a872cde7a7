// Effects that change Morvane's hand of encounter cards.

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
/// He refills his hand afterwards.
Task<> AskMorvaneToDiscard(int amount, bool optional, GameState& state, GameController& controller)
{
    const std::vector<EncounterCardRef>& hand = state.MorvanePlayer().MorvaneHand().EncounterCards;
    co_await controller.Decide<DiscardEncounterCardsAction>(
        MorvaneSeat,
        {
            .human =
                [&](IUIDelegate& view) {
                    return view.DiscardEncounterCards(MorvaneSeat, hand, optional ? 0 : amount, amount, true);
                },
            .computer =
                [&] {
                    return AI::AIDelegate::DiscardEncounterCards(MorvaneSeat, hand, amount, optional, true, controller);
                },
            .isOffered =
                [&](const DiscardEncounterCardsAction& answer) {
                    return IsPickFrom(answer.EncounterCardIDs, CardIdsOf(hand), amount);
                },
        });
}

struct DrawEncounterCardsEffect final : ICardResolveEffect
{
    int AmountToDraw = 0;

    Task<> Resolve(Seats, CardRef cardRef, GameState& state, GameController& controller) const override
    {
        int drawn = 0;
        while (drawn < AmountToDraw && co_await DrawOne(cardRef, state, controller))
            ++drawn;
        // Up to save version 21 he could then throw as many away.
        if (controller.SaveVersion() <= 21)
            co_await AskMorvaneToDiscard(drawn, true, state, controller);
        co_await controller.UIDelegate().PostHandChange(state.MorvanePlayer());
    }

    static Task<bool> DrawOne(CardRef cardRef, GameState& state, GameController& controller)
    {
        RNGDebug::Log("DrawEncounterCardsEffect performing encounter cards ShuffleDiscardIntoDeckIfRequired " +
                      cardRef.ToString());
        state.EncounterCards.ShuffleDiscardIntoDeckIfRequired(state.Random);
        const std::optional<EncounterCardRef> card = state.EncounterCards.Deck.Take();
        if (!card)
        {
            co_await controller.UIDelegate().RunOkDialog(cardRef.WithoutLocation().GetNameKey(state),
                                                         "ui_no_more_encounter_cards");
            co_return false;
        }

        state.MorvanePlayer().MorvaneHand().EncounterCards.push_back(*card);
        CardEvents::OnRequestUpdateDeckUI(CardChoiceType::Encounter);
        co_await controller.UIDelegate().ShowCardReceive(MorvaneSeat, *card);
        co_return true;
    }

    void Describe(Archive& archive) override { archive.Member("AmountToDraw", AmountToDraw); }
};

struct MorvaneDiscardEncounterCardEffect final : ICardResolveEffect
{
    int Amount = 1;
    bool Optional = false;

    Task<> Resolve(Seats, CardRef, GameState& state, GameController& controller) const override
    {
        co_await AskMorvaneToDiscard(Amount, Optional, state, controller);
        co_await controller.UIDelegate().PostHandChange(state.MorvanePlayer());
    }

    void Describe(Archive& archive) override
    {
        archive.Member("Amount", Amount);
        archive.Member("Optional", Optional);
    }
};
}

void AddEncounterHandEffects(TypeTable& table)
{
    table.AddByClassName<DrawEncounterCardsEffect, MorvaneDiscardEncounterCardEffect>();
}
}
