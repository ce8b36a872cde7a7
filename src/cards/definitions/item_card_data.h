#pragma once

#include "cards/card_data.h"
#include "cards/play_conditions.h"

namespace Crovask::Core::Cards
{
class ItemCardData : public CardData
{
public:
    std::vector<ItemCardPlayConditions> ResolveEffects;
    bool IsWeapon = false;

    bool IsUsable(const Player& player, CardRef cardRef, const GameState& state, const GameController& controller,
                  ItemPlayTriggers triggers) const;

    /// Runs the groups that have the trigger and are usable for the first target.
    Task<> Resolve(ItemPlayTriggers triggers, Seats targets, CardRef cardRef, GameState& state,
                   GameController& controller) const;

    /// Whether any one group has all of `triggers`.
    bool HasTrigger(ItemPlayTriggers triggers) const;
    bool CostsAction() const { return HasTrigger(ItemPlayTriggers::AsAction); }

    /// Null for an item that is no combat card.
    const ItemCombatCardData* AsCombatCard() const;

    void Describe(Archive& archive) override;
};
}
