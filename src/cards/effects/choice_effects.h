#pragma once

// Rule steps that branch on what a player chooses.

#include "cards/card_rules.h"

namespace Crovask::Core::Cards
{
struct ResolveEffectOption
{
    /// The text key of the option's button.
    std::string OptionName;
    EffectList ResolveEffects;
    ConditionList Conditions;
    /// The same player is asked again next, so a shared device stays with him.
    bool LeadsToMoreChoices = false;

    bool ConditionsMet(const Player& player, CardRef context, const GameState& state,
                       const GameController& controller) const;
    void Describe(Archive& archive);
};
}

namespace Crovask::Core::Cards::ResolveEffects
{
/// The first target picks one of the options whose conditions hold. With no such option nobody is asked.
class ChooseResolveEffect : public ICardResolveEffect
{
public:
    std::vector<ResolveEffectOption> Options;
    std::string ChoiceTitle;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const override;
    void Describe(Archive& archive) override;
};

/// The first target answers a question with yes or no.
class ChooseYesNoResolveEffect : public ICardResolveEffect
{
public:
    EffectList YesOptionResolveEffects;
    EffectList NoOptionResolveEffects;
    std::string ChoiceTitle;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const override;
    void Describe(Archive& archive) override;
};

/// Turns its effects on the hunters that the step before had somebody choose, and left unread in the log.
class GetAndUseChosenHuntersEventEffect final : public ICardResolveEffect
{
public:
    EffectList ResolveEffects;

    Task<> Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const override;
    void Describe(Archive& archive) override;
};
}
