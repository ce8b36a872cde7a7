/*
 * Has hunters pick cards of one kind from their hands, to discard or to show. Two loops go through
 * the targets; for each, Offer gathers the fitting cards and hands them to the virtual Ask, where
 * the discard and reveal variants settle which action Decide has to obtain. The list gathered
 * before the answer comes back to the loop, which uses it for the callbacks and for hiding what
 * was shown. ChoiceAsEffect turns either variant into a plain effect.
 */
#include "cards/effects/hunter_card_choice.h"

#include "actions/cards/discard_actions.h"
#include "actions/cards/reveal_actions.h"
#include "ai/ai_delegate.h"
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
/// Whether the IDs, taken as cards of that kind, keep to the choice.
template <class TRef>
bool KeepsTo(const HunterCardChoiceDialogParams& choice, const std::vector<int>& ids)
{
    // An ID alone doesn't tell its kind, so the offer is first narrowed to TRef: with event 5 and
    // item 7 offered, 7 passes for ItemCardRef but not for EventCardRef.
    return IsPickFrom(ids, CardIdsOf(Where(choice.CardChoices, std::mem_fn(&CardRef::Is<TRef>))), choice.MaxToSelect);
}

// TAction and TRef must belong together, as the action's CardIds are read as cards of that kind.
// The choice is taken by value, so it lives in the coroutine's frame for as long as the lambdas
// refer to it.
template <class TAction, class TRef>
Task<> AskToDiscard(HunterCardChoiceDialogParams choice, GameState& state, GameController& controller)
{
    co_await controller.Decide<TAction>(
        choice.PlayerIdx,
        {
            .human = [&](IUIDelegate& view) { return view.HunterChooseDiscard(choice); },
            .computer = [&] { return AI::AIDelegate::HunterChoiceDiscard(choice, state, controller); },
            .isOffered = [&](const TAction& answer) { return KeepsTo<TRef>(choice, answer.CardIds); },
        });
}

bool IsOfferedReveal(const HunterCardChoiceDialogParams& choice, const RevealCardsAction& answer)
{
    // The class of the answer tells the kind shown; whatever is not a RevealEventCardsAction is
    // read as items.
    const bool showsEvents = IsA<RevealEventCardsAction>(answer);
    // Dynamic accepts either kind. Otherwise the kinds must agree: events shown for an Item choice
    // give true != false and are refused, while a Weapon choice goes on to the check for items.
    if (choice.CardType != CardChoiceType::Dynamic && showsEvents != (choice.CardType == CardChoiceType::Event))
        return false;
    return showsEvents ? KeepsTo<EventCardRef>(choice, answer.CardIds) : KeepsTo<ItemCardRef>(choice, answer.CardIds);
}

/// The plain effect of a choice: the hunters answer, and nothing more follows.
template <class TChoice>
struct ChoiceAsEffect : ICardResolveEffect, TChoice
{
    Task<> Resolve(Seats targets, CardRef, GameState& state, GameController& controller) const override
    {
        // The base depends on a template parameter, so the inherited method is not found without
        // `this->`.
        return this->DoHunterCardChoiceEffect(std::move(targets), state, controller);
    }

    void Describe(Archive& archive) override { this->DescribeChoice(archive); }
};

// The template instance gets a plain class name here, which AddByClassName can register.
struct DiscardCardsEffect final : ChoiceAsEffect<HunterDiscardCardChoiceEffect>
{};

struct HunterRevealTypeofCardEffect final : ChoiceAsEffect<HunterRevealCardChoiceEffect>
{};
}

Task<> HunterCardChoiceEffect::DoHunterCardChoiceEffect(Seats targets, GameState& state, GameController& controller,
                                                        OnDone onDone) const
{
    // One hunter's question, callback and hiding are finished before the next hunter is asked.
    for (const int seat : AllOrFirst(targets, AllHunters))
    {
        const CardRefs offered = co_await Offer(seat, state, controller);
        if (onDone)
            co_await onDone(state.PlayerAt(seat), offered);
        // For Dynamic, GetCardsFromType gives an empty list, so HideCards would have nothing to
        // turn back.
        Require(TypeOfCardsToUse != CardChoiceType::Dynamic, "Unable to hide {} cards", EnumName(TypeOfCardsToUse));
        HideCards(offered, state);
    }
}

Task<bool> HunterCardChoiceEffect::DoHunterCardChoiceConditionParam(Seats targets, GameState& state,
                                                                    GameController& controller,
                                                                    CheckCondition check) const
{
    bool hunterDidAction = false;
    for (const int seat : AllOrFirst(targets, AllHunters))
    {
        const CardRefs offered = co_await Offer(seat, state, controller);
        // Once a hunter has passed, `check` is no longer called, though Offer still runs for those
        // after him. A check must not do work that every hunter needs.
        hunterDidAction = hunterDidAction || check(state.PlayerAt(seat), offered);
        if (AllHunters)
            HideCards(offered, state);
    }
    co_return hunterDidAction;
}

Task<CardRefs> HunterCardChoiceEffect::Offer(int seat, GameState& state, GameController& controller) const
{
    // A hunter without fitting cards still goes through Ask, with an empty list.
    const CardRefs offered = GetCardsFromType(state.PlayerAt(seat), TypeOfCardsToUse, state);
    co_await Ask({seat, offered, TypeOfCardsToUse, DetermineAmountOfCardsToUse(offered), Optional, true}, state,
                 controller);
    co_return offered;
}

CardRefs GetCardsFromType(const Player& hunter, CardChoiceType type, const GameState& state)
{
    const HunterHand& hand = hunter.HunterHand();
    switch (type)
    {
    case CardChoiceType::Event: return ToCardRefs(hand.EventCards);
    case CardChoiceType::Item: return ToCardRefs(hand.ItemCards);
    case CardChoiceType::Weapon:
        // Weapons are item cards with a flag, so this gives item references, and the answers to a
        // weapon choice are item actions as well.
        return ToCardRefs(Where(hand.ItemCards, [&](ItemCardRef item) { return item.Data(state).IsWeapon; }));
    case CardChoiceType::Rail: return ToCardRefs(hand.RailTickets);
    // Encounter and Dynamic end here with an empty list, not with a failure.
    default: return {};
    }
}

int HunterCardChoiceEffect::DetermineAmountOfCardsToUse(const CardRefs& cards) const
{
    // A positive setting is passed on as it is: 2 stays 2 for a hunter with one card, while 0 with
    // three cards offered gives 3.
    return AmountOfCardsToUse > 0 ? AmountOfCardsToUse : static_cast<int>(cards.size());
}

void HunterCardChoiceEffect::DescribeChoice(Archive& archive)
{
    archive.Member("TypeOfCardsToUse", TypeOfCardsToUse);
    archive.Member("AmountOfCardsToUse", AmountOfCardsToUse);
    archive.Member("Optional", Optional);
    archive.Member("AllHunters", AllHunters);
}

// Not a coroutine itself: it matches the kind with its action and reference type and returns the
// task of AskToDiscard, which keeps its own copy of the choice after this call has ended.
Task<> HunterDiscardCardChoiceEffect::Ask(HunterCardChoiceDialogParams choice, GameState& state,
                                          GameController& controller) const
{
    switch (choice.CardType)
    {
    case CardChoiceType::Event: return AskToDiscard<DiscardEventCardAction, EventCardRef>(choice, state, controller);
    case CardChoiceType::Item:
    case CardChoiceType::Weapon: return AskToDiscard<DiscardItemCardAction, ItemCardRef>(choice, state, controller);
    case CardChoiceType::Rail: return AskToDiscard<DiscardRailTicketAction, RailTicketRef>(choice, state, controller);
    // Kinds with no discard action, such as Encounter and Dynamic, fail before anybody is asked.
    default:
        Fail("IsCorrectDiscardActionForTypeOfCardsToUse has not been implemented for {} cards",
             EnumName(choice.CardType));
    }
}

Task<> HunterRevealCardChoiceEffect::Ask(HunterCardChoiceDialogParams choice, GameState&,
                                         GameController& controller) const
{
    return AskToReveal(std::move(choice), controller);
}

Task<> AskToReveal(HunterCardChoiceDialogParams choice, GameController& controller)
{
    // Dynamic passes, unlike for a discard, because IsOfferedReveal takes the kind from the
    // answer. It has no branch for rail or encounter cards, so those are refused before the
    // question.
    Require(choice.CardType != CardChoiceType::Rail && choice.CardType != CardChoiceType::Encounter,
            "IsCorrectRevealActionForTypeOfCardsToUse has not been implemented for {} cards",
            EnumName(choice.CardType));
    co_await controller.Decide<RevealCardsAction>(
        choice.PlayerIdx,
        {
            .human = [&](IUIDelegate& view) { return view.HunterChooseReveal(choice); },
            .computer = [&] { return AI::AIDelegate::HunterChoiceReveal(choice, controller); },
            .isOffered = [&](const RevealCardsAction& answer) { return IsOfferedReveal(choice, answer); },
        });
}

bool WasRevealed(const ICard& card, int saveVersion)
{
    // From version 21 on the passing flag counts, so ask this before HideCards turns the cards
    // back.
    return saveVersion <= 20 ? card.Revealed : card.TemporarilyRevealed;
}

bool AnyCardsRevealed(const CardRefs& cards, const GameState& state, int saveVersion)
{
    // False for an empty list.
    return std::ranges::any_of(cards, [&](CardRef card) { return WasRevealed(card.GetCard(state), saveVersion); });
}

void HideCards(const CardRefs& cards, GameState& state)
{
    // Goes over all the cards given, picked or not, so callers needn't keep track of which were
    // shown. After a discard some have left the hand, but they are looked up in the state.
    for (const CardRef card : cards)
        card.GetCard(state).HideTemporarilyRevealed();
}

void AddHunterCardChoiceEffects(TypeTable& table)
{
    table.AddByClassName<DiscardCardsEffect, HunterRevealTypeofCardEffect>();
}
}
