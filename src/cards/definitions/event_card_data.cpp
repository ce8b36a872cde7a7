/*
 * Answers when an event card may be played and carries out its effects. All three queries work on
 * the same list of groups: IsUsable tests it against the player and state, HasTrigger looks at
 * triggers alone, and Resolve narrows it by trigger before running it.
 */
#include "cards/definitions/event_card_data.h"

namespace Crovask::Core::Cards
{
bool EventCardData::IsUsable(const Player& player, CardRef cardRef, const GameState& state,
                             const GameController& controller, EventPlayTriggers triggers) const
{
    return AnyGroupUsable(ResolveEffects, triggers, player, cardRef, state, controller);
}

Task<> EventCardData::Resolve(EventPlayTriggers triggers, Seats targets, CardRef cardRef, GameState& state,
                              GameController& controller) const
{
    return ResolveUsableGroups(GroupsWithTrigger(ResolveEffects, triggers), std::move(targets), cardRef, state,
                               controller);
}

bool EventCardData::HasTrigger(EventPlayTriggers triggers) const
{
    return std::ranges::any_of(ResolveEffects, [&](const auto& group) { return group.HasTrigger(triggers); });
}

void EventCardData::Describe(Archive& archive)
{
    CardData::Describe(archive);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("EventType", EventType);
}
}
