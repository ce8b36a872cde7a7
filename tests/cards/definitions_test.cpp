/*
 * Checks what event cards, encounter cards and combat status effects do with the groups and
 * conditions that their data lists. Group and WithGroups write that data as JSON, ReadRule parses
 * it, and the tests question the parsed object or resolve it in a Scenario. Marks in the view's
 * Notices show which effects ran and in which order.
 */
#include "cards/card_fixtures.h"
#include "cards/in_play/combat_status_effect.h"
#include "state/sequences.h"

#include <fmt/format.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

// Claims to have every text, so an empty result means that the card data never asked. The brackets
// show which key was looked up.
struct KeysAsTexts final : ILocalisationService
{
    std::string GetText(const std::string& key, const LocaleParams&) const override { return "<" + key + ">"; }
    bool TextExistsForKey(const std::string&) const override { return true; }
};

// Writes one group. The default is an empty list of conditions, which nothing can fail, so the
// group depends on its triggers alone.
std::string Group(std::string_view triggers, std::string_view effects,
                  std::string_view conditions = R"("PlayConditionsAll": [])")
{
    return fmt::format(R"({{"PlayTriggers": [{}], "ResolveEffects": [{}], {}}})", triggers, effects, conditions);
}

template <class T>
std::shared_ptr<const T> WithGroups(std::initializer_list<std::string> groups)
{
    return ReadRule<T>(fmt::format(R"({{"ResolveEffects": [{}]}})", fmt::join(groups, ",")));
}

constexpr std::string_view Yes = R"({"$type": "ConstantBoolUsableCondition", "Value": true})";
constexpr std::string_view No = R"({"$type": "ConstantBoolUsableCondition", "Value": false})";
constexpr std::string_view IfPelloway =
    R"("PlayConditionsAll": [{"$type": "IsPlayerUsableCondition", "AllowedPlayers": ["Pelloway"]}])";
constexpr std::string_view IfFog = R"("PlayConditionsAll": [{"$type": "TokenExistsUsableCondition", "Token": "Fog"}])";
constexpr std::string_view LayFog = R"({"$type": "PlaceTokenEffect", "TokenType": "Fog"})";

TEST(CardData, LooksUpOnlyTheTextsThatItHas)
{
    const KeysAsTexts texts;
    EncounterCardData rats;
    rats.Name = "Rats";
    EXPECT_EQ(rats.GetLocalisedName(texts), "<card_name_Rats>");
    EXPECT_EQ(rats.GetLocalisedEncounterText(texts), "<card_encounter_Rats>");
    EXPECT_EQ(rats.GetLocalisedDescription(texts) + rats.GetLocalisedMatureText(texts), "");

    // These words never reach the result: a filled field only switches the lookup on, and the key
    // is built from Name.
    rats.Description = rats.MatureEffectText = "A note.";
    EXPECT_EQ(rats.GetLocalisedDescription(texts) + rats.GetLocalisedMatureText(texts),
              "<card_desc_Rats><card_mature_Rats>");
}

TEST(EventCardData, IsNeverFreeOnceAnyGroupCostsAnAction)
{
    EXPECT_TRUE(WithGroups<EventCardData>({Group(R"("Day")", "")})->FreePlayAtDay());
    EXPECT_FALSE(WithGroups<EventCardData>({Group(R"("Day")", "")})->FreePlayAtNight());
    EXPECT_FALSE(WithGroups<EventCardData>({Group(R"("Day")", ""), Group(R"("AsAction")", "")})->FreePlayAtDay());
}

TEST(EventCardData, IsUsableWhenOneGroupHasEveryTriggerAndItsConditionsHold)
{
    using enum EventPlayTriggers;
    // Each row meets a group with the triggers Day and AsAction. Day | Night fails because Night
    // is missing, and None asks for nothing, so it passes. An empty Any list counts as met, but a
    // filled one needs at least one Yes, and the All list must hold besides.
    const struct
    {
        std::string All, Any;
        EventPlayTriggers Asked;
        bool Expected;
    } cases[] = {
        {"", "", Day, true},
        {"", "", Day | AsAction, true},
        {"", "", None, true},
        {"", "", Day | Night, false},
        {fmt::format("{},{}", Yes, No), "", Day, false},
        {"", fmt::format("{},{}", No, No), Day, false},
        {std::string(Yes), fmt::format("{},{}", No, Yes), Day, true},
        {std::string(No), std::string(Yes), Day, false},
    };

    Scenario game;
    for (const auto& [all, any, asked, expected] : cases)
    {
        const std::string conditions = fmt::format(R"("PlayConditionsAll": [{}], "PlayConditionsAny": [{}])", all, any);
        const auto card = WithGroups<EventCardData>({Group(R"("Day", "AsAction")", "", conditions)});
        EXPECT_EQ(card->IsUsable(*game.Hunter(0), {}, game.State(), game.Controller(), asked), expected)
            << conditions << " for " << ToNumber(asked);
    }
}

TEST(EventCardData, TestsEveryGroupForTheFirstTargetBeforeAnyRuns)
{
    // The first group lays fog, yet the second is skipped, since its condition was tested while
    // there was none. The fourth runs because Pelloway, in seat 1, comes first in {1, 0}.
    const auto card = WithGroups<EventCardData>({
        Group(R"("Dawn")", LayFog),
        Group(R"("Dawn")", Mark("fog came too late"), IfFog),
        Group(R"("Dusk")", Mark("another trigger")),
        Group(R"("Dawn")", Mark("first") + "," + Mark("second"), IfPelloway),
    });
    Scenario game;
    game.Run([card, ref = game.Card("Keepsake")](GameState& state, GameController& controller) {
        return card->Resolve(EventPlayTriggers::Dawn, {1, 0}, ref, state, controller);
    });
    // Shows that the first group did run, so the skipped mark is not due to missing fog.
    EXPECT_TRUE(IsUsable(game, "TokenExists", R"("Token": "Fog")"));
    EXPECT_THAT(game.View().Notices, ElementsAre("first", "second"));
}

TEST(EventCardData, ActiveCardsResolveForTheirOwners)
{
    const auto card =
        WithGroups<EventCardData>({Group(R"("Dusk")", R"({"$type": "DamageTargetsEffect", "Damage": 1})")});
    Scenario game;
    game.Arrange([card](GameState& state) {
        // Seat 2 owns two of the cards and seat 0 one. From 10, 9, 8 and 7 health, one point for
        // each card leaves 9, 9, 6 and 7.
        for (const int owner : {2, 0, 2})
            state.EventState.AddInPlayCard(state.EventCards.CreateCard(*card), owner);
    });
    game.Run([](GameState& state, GameController& controller) {
        return state.EventState.TriggerEventCardInPlayEffect(EventPlayTriggers::Dusk, state, controller);
    });
    EXPECT_THAT(Select(game.State().Hunters(), &Player::Health), ElementsAre(9, 9, 6, 7));
}

TEST(EncounterCardData, IsWorthClearingByTheShareOfItsTestsThatTheHuntersCouldPass)
{
    // Only the two conditional effects count as tests. A delay could be accepted, but the Dogs
    // cannot be shown yet, so 1 of 2 gives 0.5; once hunter 1 holds them it is 2 of 2.
    const std::string effects = R"("EncounterEffects": [
        {"$type": "AdvanceInfluenceEffect"},
        {"$type": "CardResolveEffectCondition", "ConditionParams": {"$type": "SingleHunterDelayConditionParam"}},
        {"$type": "CardResolveEffectCondition", "ConditionParams":
            {"$type": "HunterRevealSpecificCardsConditionParam", "CardsToReveal": ["Dogs"], "AllHunters": true}}])";
    Scenario game;
    const auto worth = [&](std::string_view members) {
        return ReadRule<EncounterCardData>(fmt::format("{{{}}}", members))
            ->HeuristicForClearingEncounter({0, 1}, {}, game.State());
    };

    EXPECT_EQ(worth(effects), 0.5F);
    game.Hunter(1).Holds("Dogs");
    EXPECT_EQ(worth(effects), 1);
    EXPECT_EQ(worth(effects + R"(, "HasMatureEffect": false)"), 0);
    EXPECT_EQ(worth(""), 0);
}

TEST(CombatStatusEffect, FollowsEachMatchingGroupWithThePostResolveGroupsUsableByThen)
{
    // PostClaws runs A1 and then the PostResolve groups, of which only P passes, as there is no
    // fog. A2 then lays fog, so the second round yields both P and "in fog". Conditions are tested
    // late here, unlike those of an event card.
    const auto status = WithGroups<CombatStatusEffect>({
        Group(R"("PostClaws")", Mark("A1")),
        Group(R"("PostClaws", "PostFangs")", fmt::format("{},{}", Mark("A2"), LayFog)),
        Group(R"("PostResolve")", Mark("P"), IfPelloway),
        Group(R"("PostResolve")", Mark("in fog"), IfFog),
    });
    Scenario game;
    const auto trigger = [&, ref = game.Card("Keepsake")](StatusPlayTriggers moment) {
        game.Run([=](GameState& state, GameController& controller) {
            return CombatStatusEffectInstance(ref, state.PlayerAt(1), *status, ref.GetCard(state))
                .ResolveStatusEffect(moment, state, controller);
        });
        return std::exchange(game.View().Notices, {});
    };

    // No group lists CombatEnd, and the PostResolve groups do not run without a match to follow.
    EXPECT_THAT(trigger(StatusPlayTriggers::CombatEnd), IsEmpty());
    EXPECT_THAT(trigger(StatusPlayTriggers::PostClaws), ElementsAre("A1", "P", "A2", "P", "in fog"));
}
}
}
