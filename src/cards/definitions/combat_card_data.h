#pragma once

#include "cards/definitions/item_card_data.h"
#include "cards/symbols.h"

namespace Crovask::Core::AI
{
class CardHeuristic;
}

namespace Crovask::Core::Cards
{
/// What the combat cards of both sides have in common.
class ICombatCardData
{
public:
    Symbols::Icons Icons = Symbols::Icons::None;

    /// How good the computer opponent thinks this card is now; 0 for a card without a heuristic.
    float GetHeuristic(const Player& cardPlayer, const Player& cardTarget, const GameState& state,
                       const GameController& controller) const;

protected:
    ~ICombatCardData() = default;

    void DescribeCombatCard(Archive& archive);

private:
    const AI::CardHeuristic* _heuristic = nullptr;
};

class ItemCombatCardData : public ItemCardData, public ICombatCardData
{
public:
    /// Applied when the item is played in a combat; may be null.
    const CombatStatusEffect* OnPlayStatusEffect = nullptr;

    void Describe(Archive& archive) override;
};

class MorvaneCombatCardData : public CardData, public ICombatCardData
{
public:
    EffectList ResolveEffects;
    ConditionList IsEffectiveConditions;

    /// The question put to a human Morvane who picks this card while it would have no effect.
    std::string IneffectiveWarningMessageKey;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const;
    bool IsEffective(const Player& cardPlayer, CardRef cardRef, const GameState& state,
                     const GameController& controller) const;

    void Describe(Archive& archive) override;
};
}
