/*
 * Defines event cards for both sides, with their effects split into groups that carry their own
 * triggers. The short queries below derive from those triggers or from the card's side, so nothing
 * has to be kept in step with the list.
 */
#pragma once

#include "cards/card_data.h"
#include "cards/play_conditions.h"

namespace Crovask::Core::Cards
{
enum class EventCardType
{
    Hunter,
    Morvane,
};

class EventCardData : public CardData
{
public:
    std::vector<EventCardPlayConditions> ResolveEffects;
    EventCardType EventType = EventCardType::Hunter;

    bool IsUsable(const Player& player, CardRef cardRef, const GameState& state, const GameController& controller,
                  EventPlayTriggers triggers) const;

    /// Runs the groups that have the trigger and are usable for the first target.
    Task<> Resolve(EventPlayTriggers triggers, Seats targets, CardRef cardRef, GameState& state,
                   GameController& controller) const;

    /// Whether any one group has all of `triggers`.
    bool HasTrigger(EventPlayTriggers triggers) const;

    bool PlayedImmediately() const { return HasTrigger(EventPlayTriggers::Immediately); }
    bool PlayedImmediatelyOptional() const { return HasTrigger(EventPlayTriggers::ImmediatelyOptional); }
    bool CostsAction() const { return HasTrigger(EventPlayTriggers::AsAction); }
    bool IsAlly() const { return HasTrigger(EventPlayTriggers::AsAlly); }
    // Both tests look at the whole card, not at one group: a card with Day in one group and
    // AsAction in another costs an action and so is not free by day. The night and Morvane forms
    // follow the same rule.
    bool FreePlayAtDay() const { return HasTrigger(EventPlayTriggers::Day) && !CostsAction(); }
    bool FreePlayAtNight() const { return HasTrigger(EventPlayTriggers::Night) && !CostsAction(); }
    bool FreePlayAtMorvane() const { return HasTrigger(EventPlayTriggers::Morvane) && !CostsAction(); }
    bool IsHunterCard() const { return EventType == EventCardType::Hunter; }
    // Defined as the opposite of a hunter card, so a further EventCardType would count as
    // Morvane's here.
    bool IsMorvaneCard() const { return !IsHunterCard(); }

    void Describe(Archive& archive) override;
};
}
