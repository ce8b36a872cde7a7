#pragma once

#include "cards/card_rules.h"
#include "state/card_choice.h"

#include <functional>

namespace Crovask::Core::Cards::ResolveEffects
{
/// What the effects and conditions share that have hunters pick cards of one kind from their hands.
class HunterCardChoiceEffect
{
public:
    CardChoiceType TypeOfCardsToUse = CardChoiceType::Event;
    /// 0 or less asks for all that are offered.
    int AmountOfCardsToUse = 0;
    bool Optional = false;
    /// Every target is asked in turn, not only the first.
    bool AllHunters = false;

protected:
    /// Both are given the cards that were offered, which are the hunter's hand before his answer.
    using OnDone = std::function<Task<>(Player& hunter, const CardRefs& offered)>;
    using CheckCondition = std::function<bool(const Player& hunter, const CardRefs& offered)>;

    ~HunterCardChoiceEffect() = default;

    /// Asks each hunter, runs his answer, awaits `onDone` if there is one, and hides again what he showed.
    Task<> DoHunterCardChoiceEffect(Seats targets, GameState& state, GameController& controller,
                                    OnDone onDone = {}) const;

    /// True when `check` holds for any hunter; those after him are still asked. A hunter asked alone leaves what he
    /// showed in view.
    Task<bool> DoHunterCardChoiceConditionParam(Seats targets, GameState& state, GameController& controller,
                                                CheckCondition check) const;

    /// Asks one hunter and runs his answer.
    virtual Task<> Ask(HunterCardChoiceDialogParams choice, GameState& state, GameController& controller) const = 0;

    int DetermineAmountOfCardsToUse(const CardRefs& cards) const;
    void DescribeChoice(Archive& archive);

private:
    Task<CardRefs> Offer(int seat, GameState& state, GameController& controller) const;
};

class HunterDiscardCardChoiceEffect : public HunterCardChoiceEffect
{
protected:
    ~HunterDiscardCardChoiceEffect() = default;

    Task<> Ask(HunterCardChoiceDialogParams choice, GameState& state, GameController& controller) const override;
};

class HunterRevealCardChoiceEffect : public HunterCardChoiceEffect
{
protected:
    ~HunterRevealCardChoiceEffect() = default;

    Task<> Ask(HunterCardChoiceDialogParams choice, GameState& state, GameController& controller) const override;
};

/// In hand order. A hunter holds none of the types that are not his.
CardRefs GetCardsFromType(const Player& hunter, CardChoiceType type, const GameState& state);

/// Has a hunter show some of the offered event or item cards.
Task<> AskToReveal(HunterCardChoiceDialogParams choice, GameController& controller);

/// Whether a hunter has just shown the card. Up to save version 20 showing a card turned it face up for good.
bool WasRevealed(const ICard& card, int saveVersion);
bool AnyCardsRevealed(const CardRefs& cards, const GameState& state, int saveVersion);
void HideCards(const CardRefs& cards, GameState& state);
}
