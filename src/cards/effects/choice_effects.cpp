/*
 * Lets a player's answer decide which list of effects runs next. Two of the steps put a question
 * to the first target through the controller's Decide, handing it one way to ask a person and one
 * to ask the computer. The third asks nobody and reads an answer that is already there. Each then
 * passes the list to ResolveAll with the same card.
 */
#include "cards/effects/choice_effects.h"

#include "actions/replies/choice_replies.h"
#include "ai/ai_delegate.h"
#include "cards/shared_rule_types.h"
#include "controller/game_controller.h"
#include "controller/ui_delegate.h"
#include "state/game_state.h"
#include "state/sequences.h"

namespace Crovask::Core::Cards
{
bool ResolveEffectOption::ConditionsMet(const Player& player, CardRef context, const GameState& state,
                                        const GameController& controller) const
{
    return AllConditionsMet(Conditions, player, context, state, controller);
}

void ResolveEffectOption::Describe(Archive& archive)
{
    archive.Member("OptionName", OptionName);
    archive.Member("ResolveEffects", ResolveEffects);
    archive.Member("Conditions", Conditions);
    archive.Member("LeadsToMoreChoices", LeadsToMoreChoices);
}
}

namespace Crovask::Core::Cards::ResolveEffects
{
Task<> ChooseResolveEffect::Resolve(Seats targets, CardRef cardRef, GameState& state, GameController& controller) const
{
    const int seat = FirstTarget(targets);
    // Works on the live state at every call, so the early exit, the buttons and the check of the
    // answer all follow one rule.
    const auto isEnabled = [&](const ResolveEffectOption& option) {
        return option.ConditionsMet(state.PlayerAt(seat), cardRef, state, controller);
    };
    // Without this exit a list of barred options would put a question to which isOffered accepts
    // no answer.
    if (std::ranges::none_of(Options, isEnabled))
        co_return;

    // Barred options become buttons too, marked as such, so positions match the indices in
    // Options: with A, a barred B and C, picking C means 2.
    const auto toButton = [&](const ResolveEffectOption& option) {
        return ChoiceButton{option.OptionName, isEnabled(option), option.LeadsToMoreChoices};
    };
    const auto askHuman = [&](IUIDelegate& view) {
        return view.RunChooseResolveEffectDialog(seat, ChoiceTitle, Select(Options, toButton),
                                                 cardRef.WithoutLocation());
    };
    const auto askComputer = [&] {
        return AI::AIDelegate::ChooseResolveEffect(seat, Options, cardRef, state, controller);
    };
    const auto isOffered = [&](const SelectCardResolveEffectAction& choice) {
        // A negative index turns into a huge unsigned number, so the one comparison with the size
        // refuses -1 as well as an index past the end.
        const auto index = static_cast<std::size_t>(choice.ChoiceIdx);
        return index < Options.size() && isEnabled(Options[index]);
    };

    const auto answer = co_await controller.Decide<SelectCardResolveEffectAction>(
        seat, {.human = askHuman, .computer = askComputer, .isOffered = isOffered});
    // Indexing without a further check relies on Decide giving back an answer that isOffered
    // accepted.
    co_await ResolveAll(Options[static_cast<std::size_t>(answer->ChoiceIdx)].ResolveEffects, targets, cardRef, state,
                        controller);
}

void ChooseResolveEffect::Describe(Archive& archive)
{
    archive.Member("Options", Options);
    archive.Member("ChoiceTitle", ChoiceTitle);
}

Task<> ChooseYesNoResolveEffect::Resolve(Seats targets, CardRef cardRef, GameState& state,
                                         GameController& controller) const
{
    const int seat = FirstTarget(targets);
    // No isOffered is passed, since Choice is a plain yes or no and either value has its own list.
    const auto answer = co_await controller.Decide<YesNoChoiceAction>(
        seat, {
                  .human = [&](IUIDelegate& view) { return view.RunYesNoChoiceActionDialog(seat, ChoiceTitle); },
                  .computer = [&] { return AI::AIDelegate::ChooseYesNoResolveEffect(seat, controller); },
              });
    co_await ResolveAll(answer->Choice ? YesOptionResolveEffects : NoOptionResolveEffects, targets, cardRef, state,
                        controller);
}

void ChooseYesNoResolveEffect::Describe(Archive& archive)
{
    archive.Member("YesOptionResolveEffects", YesOptionResolveEffects);
    archive.Member("NoOptionResolveEffects", NoOptionResolveEffects);
    archive.Member("ChoiceTitle", ChoiceTitle);
}

Task<> GetAndUseChosenHuntersEventEffect::Resolve(Seats, CardRef cardRef, GameState& state,
                                                  GameController& controller) const
{
    const auto chosen = co_await controller.ReadAnswer<SelectEventCardPlayerTargetAction>();
    // The chosen hunters take the place of the targets this step was given, which go unused.
    co_await ResolveAll(ResolveEffects, chosen->TargetsIdx, cardRef, state, controller);
}

void GetAndUseChosenHuntersEventEffect::Describe(Archive& archive)
{
    archive.Member("ResolveEffects", ResolveEffects);
}

void AddChoiceEffects(TypeTable& table)
{
    table.AddByClassName<ChooseResolveEffect, ChooseYesNoResolveEffect, GetAndUseChosenHuntersEventEffect>();
}
}
