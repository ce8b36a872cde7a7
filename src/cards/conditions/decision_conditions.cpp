// Conditions that hunters meet, or not, by what they decide. Each reads the outcome from the game after the answer has
// run, never from the answer itself.

#include "actions/turn/delay_actions.h"
#include "ai/ai_delegate.h"
#include "cards/effects/hunter_card_choice.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core::Cards::ResolveEffects
{
namespace
{
struct SingleHunterDelayConditionParam final : ICardResolveEffectConditionParams
{
    Task<bool> ConditionsMet(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        // Only the first target is asked. An empty target list fails here, before any decision has
        // started.
        const int seat = FirstTarget(targets);
        // The lambdas hold `seat` by reference. That works because it lives in this coroutine's
        // frame, which stays alive while the decision is awaited.
        co_await controller.Decide<BecomeDelayedAction>(
            seat, {
                      .human = [&](IUIDelegate& view) { return view.HunterChooseDelay(seat, false); },
                      .computer = [&] { return AI::AIDelegate::HunterChoiceDelay(seat, false, state, controller); },
                      .declinesAsNobody = true,
                  });
        co_return state.PlayerAt(seat).IsDelayed();
    }
};

struct HunterRevealSpecificCardsConditionParam final : ICardResolveEffectConditionParams
{
    /// Events and items.
    std::vector<const CardData*> CardsToReveal;
    bool AllHunters = false;

    // Looks into the hands without asking anybody. With `AllHunters` one holder among the targets
    // is enough; otherwise only the first target's hand counts. No targets give false, not a
    // failure.
    bool CanConditionsBeMet(const Seats& targets, CardRef, const GameState& state) const override
    {
        return std::ranges::any_of(AllOrFirst(targets, AllHunters),
                                   [&](int seat) { return !ListedCardsHeld(seat, state).empty(); });
    }

    Task<bool> ConditionsMet(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        bool revealed = false;
        for (const int seat : AllOrFirst(targets, AllHunters))
        {
            // He is asked even when he holds none of them.
            const CardRefs offered = ListedCardsHeld(seat, state);
            // `offered` is gathered before the question and used again after it, so the check and
            // the hiding below work on the same cards that the hunter was asked about.
            co_await AskToReveal({seat, offered, CardChoiceType::Dynamic, 1, true, true}, controller);
            // Must run before `HideCards` below, which takes the same cards. Once one hunter has
            // revealed a card the result stays true, but the loop goes on and asks the others too:
            // if only the second of three reveals, `revealed` goes false, true, true.
            revealed = revealed || AnyCardsRevealed(offered, state, controller.SaveVersion());
            if (AllHunters)
                HideCards(offered, state);
        }
        co_return revealed;
    }

    // Events come first, then items, in one list that keeps each card's kind. A card matches by
    // the address of its definition, so every copy of a listed card counts.
    CardRefs ListedCardsHeld(int seat, const GameState& state) const
    {
        const PlayerHand& hand = state.PlayerAt(seat).Hand();
        CardRefs cards = ToCardRefs(hand.EventCards);
        cards.insert(cards.end(), hand.ItemCards.begin(), hand.ItemCards.end());
        return Where(cards, [&](CardRef card) { return Contains(CardsToReveal, card.GetCard(state).BaseData()); });
    }

    void Describe(Archive& archive) override
    {
        archive.Member("CardsToReveal", CardsToReveal);
        archive.Member("AllHunters", AllHunters);
    }
};

struct HunterRevealTypeofCardConditionParam final : ICardResolveEffectConditionParams, HunterRevealCardChoiceEffect
{
    Task<bool> ConditionsMet(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        // This is no coroutine: it passes on the task of the shared choice and adds only the test
        // of its outcome. The lambda refers to this record and to the game, so both must outlive
        // that task.
        return DoHunterCardChoiceConditionParam(targets, state, controller,
                                                [this, &state, &controller](const Player&, const CardRefs& offered) {
                                                    Require(TypeOfCardsToUse != CardChoiceType::Dynamic,
                                                            "Unable to reveal {} cards", EnumName(TypeOfCardsToUse));
                                                    return AnyCardsRevealed(offered, state, controller.SaveVersion());
                                                });
    }

    void Describe(Archive& archive) override { DescribeChoice(archive); }
};

struct DiscardCardsConditionParam final : ICardResolveEffectConditionParams, HunterDiscardCardChoiceEffect
{
    Task<bool> ConditionsMet(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        return DoHunterCardChoiceConditionParam(
            targets, state, controller, [this, &state](const Player& hunter, const CardRefs& offered) {
                // Compares the number of cards of this type now with the number offered: 3 offered
                // and 2 left is true, 3 left is false. Nothing offered is false too, as no count
                // is below 0. The hand must not be refilled before this test.
                return GetCardsFromType(hunter, TypeOfCardsToUse, state).size() < offered.size();
            });
    }

    void Describe(Archive& archive) override { DescribeChoice(archive); }
};
}

void AddDecisionConditions(TypeTable& table)
{
    // The structs above are in an unnamed namespace, so this list is their only way into the
    // table; a new condition has to be added here.
    table.AddByClassName<SingleHunterDelayConditionParam, HunterRevealSpecificCardsConditionParam,
                         HunterRevealTypeofCardConditionParam, DiscardCardsConditionParam>();
}
}
