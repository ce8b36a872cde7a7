/*
 * Decides when an item may be used, runs its effects and tells combat items from the rest.
 * Usability and resolving go through the same trigger groups, so an item's behaviour follows from
 * its data.
 */
#include "cards/definitions/item_card_data.h"

#include "cards/definitions/combat_card_data.h"

namespace Crovask::Core::Cards
{
bool ItemCardData::IsUsable(const Player& player, CardRef cardRef, const GameState& state,
                            const GameController& controller, ItemPlayTriggers triggers) const
{
    return AnyGroupUsable(ResolveEffects, triggers, player, cardRef, state, controller);
}

Task<> ItemCardData::Resolve(ItemPlayTriggers triggers, Seats targets, CardRef cardRef, GameState& state,
                             GameController& controller) const
{
    return ResolveUsableGroups(GroupsWithTrigger(ResolveEffects, triggers), std::move(targets), cardRef, state,
                               controller);
}

bool ItemCardData::HasTrigger(ItemPlayTriggers triggers) const
{
    return std::ranges::any_of(ResolveEffects, [&](const auto& group) { return group.HasTrigger(triggers); });
}

const ItemCombatCardData* ItemCardData::AsCombatCard() const
{
    // The cast needs the full definition of the derived class, hence the include above; the header
    // manages with the name alone. The result points to this same object, so it lives no longer
    // than the item.
    return dynamic_cast<const ItemCombatCardData*>(this);
}

void ItemCardData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("IsWeapon", IsWeapon);
}
}
