#pragma once

#include "cards/card_rules.h"

#include <algorithm>

namespace Crovask::Core::Cards
{
/// One way to play a card: what must hold, and the rule steps that then run.
struct CardPlayConditions
{
    ConditionList PlayConditionsAll;
    ConditionList PlayConditionsAny;
    EffectList ResolveEffects;

    bool IsUsable(const Player& player, CardRef cardRef, const GameState& state,
                  const GameController& controller) const;
    void Describe(Archive& archive);
};

template <class TTriggers>
struct TCardPlayConditions : CardPlayConditions
{
    TTriggers PlayTriggers{};

    /// Every bit asked for must be set, so every group has the trigger `None`. Power card triggers must be equal.
    bool HasTrigger(TTriggers triggers) const
    {
        if constexpr (std::same_as<TTriggers, PowerPlayTriggers>)
            return PlayTriggers == triggers;
        else
            return (PlayTriggers & triggers) == triggers;
    }

    void Describe(Archive& archive)
    {
        archive.Member("PlayTriggers", PlayTriggers);
        CardPlayConditions::Describe(archive);
    }
};

struct EventCardPlayConditions : TCardPlayConditions<EventPlayTriggers>
{
    /// One choice offered to the player who draws a card that he may play at once.
    struct ImmediatelyOptionalChoice
    {
        std::string ChoiceNameKey;
        ConditionList Conditions;
        bool LeadsToMoreChoices = false;

        bool ConditionsMet(const Player& player, CardRef context, const GameState& state,
                           const GameController& controller) const;
        void Describe(Archive& archive);
    };

    std::vector<ImmediatelyOptionalChoice> ImmediatelyOptionalChoices;

    bool PlayedImmediatelyOptional() const { return HasTrigger(EventPlayTriggers::ImmediatelyOptional); }
    void Describe(Archive& archive);
};

using ItemCardPlayConditions = TCardPlayConditions<ItemPlayTriggers>;
using PowerCardPlayConditions = TCardPlayConditions<PowerPlayTriggers>;
using CombatStatusEffectPlayConditions = TCardPlayConditions<StatusPlayTriggers>;

using PlayGroups = std::vector<const CardPlayConditions*>;

/// The groups that have the trigger, in order.
template <class TGroup, class TTriggers>
PlayGroups GroupsWithTrigger(const std::vector<TGroup>& groups, TTriggers triggers)
{
    PlayGroups found;
    for (const TGroup& group : groups)
        if (group.HasTrigger(triggers))
            found.push_back(&group);
    return found;
}

/// Whether one of the groups that have the trigger is usable.
template <class TGroup, class TTriggers>
bool AnyGroupUsable(const std::vector<TGroup>& groups, TTriggers triggers, const Player& player, CardRef cardRef,
                    const GameState& state, const GameController& controller)
{
    return std::ranges::any_of(groups, [&](const TGroup& group) {
        return group.HasTrigger(triggers) && group.IsUsable(player, cardRef, state, controller);
    });
}

/// Keeps the groups whose conditions hold for the first target.
PlayGroups UsableGroups(PlayGroups groups, const Seats& targets, CardRef cardRef, const GameState& state,
                        const GameController& controller);

/// Runs the groups whose conditions hold for the first target. All are tested before any runs, so an earlier group's
/// effects neither enable nor disable a later group.
Task<> ResolveUsableGroups(PlayGroups groups, Seats targets, CardRef cardRef, GameState& state,
                           GameController& controller);
}
