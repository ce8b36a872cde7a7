/*
 * Decides which ways of playing a card are open and runs their effects. A caller gathers groups by
 * trigger, the conditions are tested against the first target, and the groups that pass resolve
 * one after another in their original order. The Describe methods name the fields for the archive,
 * a derived type adding its own to those of its base.
 */
#include "cards/play_conditions.h"

#include "state/game_state.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
bool CardPlayConditions::IsUsable(const Player& player, CardRef cardRef, const GameState& state,
                                  const GameController& controller) const
{
    const auto isMet = [&](const auto& condition) {
        return condition->ConditionMet(player, cardRef, state, controller);
    };
    // An empty list passes here, so a group without conditions is usable.
    const bool all = std::ranges::all_of(PlayConditionsAll, isMet);
    // any_of is false for an empty list, hence the separate test: no alternatives means no
    // restriction.
    const bool any = PlayConditionsAny.empty() || std::ranges::any_of(PlayConditionsAny, isMet);
    return all && any;
}

void CardPlayConditions::Describe(Archive& archive)
{
    archive.Member("PlayConditionsAll", PlayConditionsAll);
    archive.Member("PlayConditionsAny", PlayConditionsAny);
    archive.Member("ResolveEffects", ResolveEffects);
}

bool EventCardPlayConditions::ImmediatelyOptionalChoice::ConditionsMet(const Player& player, CardRef context,
                                                                       const GameState& state,
                                                                       const GameController& controller) const
{
    return AllConditionsMet(Conditions, player, context, state, controller);
}

void EventCardPlayConditions::ImmediatelyOptionalChoice::Describe(Archive& archive)
{
    archive.Member("ChoiceNameKey", ChoiceNameKey);
    archive.Member("Conditions", Conditions);
    archive.Member("LeadsToMoreChoices", LeadsToMoreChoices);
}

void EventCardPlayConditions::Describe(Archive& archive)
{
    TCardPlayConditions::Describe(archive);
    archive.Member("ImmediatelyOptionalChoices", ImmediatelyOptionalChoices);
}

PlayGroups UsableGroups(PlayGroups groups, const Seats& targets, CardRef cardRef, const GameState& state,
                        const GameController& controller)
{
    // The first target is looked up once per group, so an empty list of groups never asks for one.
    std::erase_if(groups, [&](const CardPlayConditions* group) {
        return !group->IsUsable(state.PlayerAt(FirstTarget(targets)), cardRef, state, controller);
    });
    return groups;
}

// Groups and targets are taken by value because the coroutine needs them after it suspends. The
// groups are still pointers, so the definitions they point to must outlive the task.
Task<> ResolveUsableGroups(PlayGroups groups, Seats targets, CardRef cardRef, GameState& state,
                           GameController& controller)
{
    groups = UsableGroups(std::move(groups), targets, cardRef, state, controller);
    // Also guards the call to back() below, which needs at least one group.
    if (groups.empty())
        co_return;
    // Stops before the last group, which can take the targets by move because nothing reads them
    // afterwards.
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        co_await ResolveAll(groups[i]->ResolveEffects, targets, cardRef, state, controller);
    co_await ResolveAll(groups.back()->ResolveEffects, std::move(targets), cardRef, state, controller);
}
}
