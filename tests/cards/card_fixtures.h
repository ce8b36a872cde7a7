#pragma once

#include "runtime/json_text.h"
#include "support/scenario.h"
#include "support/test_content.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Crovask::Tests
{
/// A rule or a card as card data spells it. It may name the records of the test content.
template <class T>
std::shared_ptr<const T> ReadRule(std::string_view json)
{
    return ReadJson<std::shared_ptr<T>>(json, {.Style = Dialect::Content, .Definitions = &TestContent().Definitions()});
}

/// An effect that leaves a mark in the view's `Notices`, to show what ran and in which order.
inline std::string Mark(std::string_view name)
{
    return fmt::format(R"({{"$type": "ShowGeneralOkDialogEffect", "DescriptionKey": "{}"}})", name);
}

template <class... Answers>
void Resolve(Scenario& game, std::string_view effectJson, Seats targets, CardRef card, Answers... answers)
{
    game.Run([effect = ReadRule<ICardResolveEffect>(effectJson), targets,
              card](GameState& state,
                    GameController& controller) { return effect->Resolve(targets, card, state, controller); },
             std::move(answers)...);
}

/// Resolves an effect as part of a blank event card.
template <class... Answers>
void ResolveEvent(Scenario& game, std::string_view effectJson, Seats targets, Answers... answers)
{
    Resolve(game, effectJson, std::move(targets), game.Card("Keepsake"), std::move(answers)...);
}

/// Whether an effect condition is met, given these answers.
template <class... Answers>
bool IsMet(Scenario& game, std::string_view conditionJson, Seats targets, Answers... answers)
{
    game.View().Notices.clear();
    ResolveEvent(game,
                 fmt::format(R"({{"$type": "CardResolveEffectCondition", "ConditionParams": {},
                                  "TrueEffects": [{}], "FalseEffects": [{}]}})",
                             conditionJson, Mark("met"), Mark("unmet")),
                 std::move(targets), std::move(answers)...);
    EXPECT_NE(game.View().ShowedNotice("met"), game.View().ShowedNotice("unmet"));
    return game.View().ShowedNotice("met");
}

/// Whether `<name>UsableCondition`, with these members, holds for a seat.
inline bool IsUsable(Scenario& game, std::string_view name, std::string_view members = {}, int seat = 0,
                     CardRef context = {})
{
    const auto condition = ReadRule<ICardIsUsableCondition>(
        fmt::format(R"({{"$type": "{}UsableCondition"{}{}}})", name, members.empty() ? "" : ", ", members));
    return condition->ConditionMet(game.State().PlayerAt(seat), context, game.State(), game.Controller());
}

inline ScenarioOptions WithPowerCards(PowerCardFlags powerCards = PowerCardFlags::All)
{
    return {.Rules = {.PowerCardsConfig = powerCards}};
}

/// Lays a card on the newest space of the trail, and nothing more.
inline void LayOnTrail(Scenario& game, std::string_view card)
{
    game.Arrange([ref = game.Card(card).To<LocationCardRef>()](GameState& state) {
        const auto hideout = std::make_shared<Hideout>(state.LocationCards.Deck.Take(ref));
        hideout->SetGameState(state);
        state.LocationTrail.insert(state.LocationTrail.begin(), hideout);
    });
}

inline std::uint32_t HashOf(const auto& part)
{
    Hasher hasher;
    part.CalculateHash(hasher);
    return hasher.Digest();
}

inline std::uint32_t HashOfValues(std::initializer_list<int> values)
{
    Hasher hasher;
    hasher.Add(values);
    return hasher.Digest();
}

inline auto FailsWith(std::string text)
{
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(std::move(text)));
}
}
