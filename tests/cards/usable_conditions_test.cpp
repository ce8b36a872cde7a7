/*
 * Checks usable conditions one at a time: a test arranges a game state, hands IsUsable the name of
 * a condition with its JSON members, and compares the verdict. Where the answer depends on who
 * asks or which card asks, a seat and a card follow as further arguments. Several tests keep one
 * Scenario and change it step by step, so their expectations hold only in the order written.
 */
#include "cards/card_fixtures.h"

namespace Crovask::Tests
{
namespace
{
TEST(UsableConditions, ADeprecatedConditionChangesAtItsCutoff)
{
    constexpr std::string_view members = R"("SaveVersionCutoff": 12,
        "PreSaveCutoffUsableCondition": {"$type": "IsPhaseUsableCondition", "RequiredPhase": "Day"},
        "PostSaveCutoffUsableCondition": {"$type": "HideCardEnabledUsableCondition", "IsEnabled": true})";
    // The two versions lie on either side of the cutoff of 12: at 11 the Day condition decides and
    // passes, at 12 the other one decides and fails. Version 12 itself therefore already counts as
    // past the cutoff.
    for (const int version : {11, 12})
    {
        Scenario game({.SaveVersion = version});
        EXPECT_EQ(IsUsable(game, "Deprecated", members), version == 11);
    }
}

TEST(UsableConditions, LookAtTheHunterWhoAsks)
{
    Scenario game;
    game.Hunter(0).Holds("Stake").Holds("Cross");
    // The hunter holds a single Stake, so naming it twice in the list does not ask for a second
    // copy.
    EXPECT_TRUE(IsUsable(game, "HunterHasAllItems", R"("RequiredItems": ["Stake", "Cross", "Stake"])"));
    EXPECT_FALSE(IsUsable(game, "HunterHasAllItems", R"("RequiredItems": ["Stake", "Sabre"])"));

    for (const char* atPort : {"IsInSeaOrPort", "CanMoveBySea", "NotWeakened"})
    {
        EXPECT_TRUE(IsUsable(game, atPort, {}, 0)) << atPort;
        EXPECT_FALSE(IsUsable(game, atPort, {}, 3)) << atPort;
    }
}

TEST(UsableConditions, CompanyIsAnotherHunterOnHisFeetInTheSameCity)
{
    // With this member the other hunter must also carry a bite, which is why the same city fails
    // before Bitten(1) and passes after it.
    constexpr std::string_view withABiteToLose = R"("HunterBiteCountAboveMinimum": true)";
    Scenario game;
    game.Hunter(3).StartsAt("Port");
    EXPECT_TRUE(IsUsable(game, "InCityWithHunter"));
    EXPECT_FALSE(IsUsable(game, "InCityWithHunter", withABiteToLose));
    game.Hunter(3).Bitten(1);
    EXPECT_TRUE(IsUsable(game, "InCityWithHunter", withABiteToLose));

    game.Arrange([](GameState& state) { state.PlayerAt(3).InHospital = true; });
    EXPECT_FALSE(IsUsable(game, "InCityWithHunter"));

    // Sharing a space at sea is not enough: seats 0 and 1 now stand together, and the condition
    // still fails.
    game.Hunter(0).StartsAt("West Sea");
    game.Hunter(1).StartsAt("West Sea");
    EXPECT_FALSE(IsUsable(game, "InCityWithHunter"));
}

TEST(UsableConditions, MorvaneEscapesOnceHeHasPlayedMoreCardsThanThereIsDespairAndAVampireAfterThree)
{
    Scenario game;
    // Overwrites all three values on each call, so no call depends on the one before. Only the
    // number of played cards matters, so card 0 repeated will do.
    const auto canEscape = [&](std::size_t played, int despair, bool isVampire) {
        game.Arrange([=, vampire = game.Card("Fledgling").As<VampireEncounterCardRef>()](GameState& state) {
            state.Despair = despair;
            state.CombatState.MorvanePlayedCombatCards.assign(played, MorvaneCombatCardRef(0));
            state.CombatState.VampireInCombat = isVampire ? vampire : std::nullopt;
        });
        return IsUsable(game, "MorvaneCanEscape");
    };
    // Without a vampire the count must exceed Despair: 1 against 1 fails, 2 against 1 passes. With
    // a vampire Despair drops out: 2 cards fail even at Despair 0, while 3 pass at Despair 3.
    EXPECT_FALSE(canEscape(1, 1, false));
    EXPECT_TRUE(canEscape(2, 1, false));
    EXPECT_FALSE(canEscape(2, 0, true));
    EXPECT_TRUE(canEscape(3, 3, true));
}

TEST(UsableConditions, TellACardInPlayFromItsOtherCopies)
{
    Scenario game;
    const EventCardRef guide(game.Card("Guide").ID);
    // Relies on copies of a card having consecutive IDs, so that the next ID is another Guide.
    const EventCardRef secondGuide(guide.ID + 1);
    game.Arrange([=](GameState& state) {
        state.HunterAlly = guide;
        state.EventState.AddTrackedInPlayCard(guide);
        state.EventState.AddInPlayCard(EventCardRef(0), 0);
    });

    EXPECT_TRUE(IsUsable(game, "SelfIsInPlay", {}, 0, guide));
    EXPECT_FALSE(IsUsable(game, "SelfIsInPlay", {}, 0, secondGuide));
    EXPECT_TRUE(IsUsable(game, "SelfIsInPlay", {}, 0, EventCardRef(0)));
    EXPECT_FALSE(IsUsable(game, "SelfIsInPlay", {}, 0, EventCardRef(1)));
    // The second copy is not in play itself, but it shares its data with the Guide that is, and
    // this condition compares the data.
    EXPECT_TRUE(IsUsable(game, "SelfDataIsInPlay", {}, 0, secondGuide));
    EXPECT_FALSE(IsUsable(game, "SelfDataIsInPlay", R"("Inverted": true)", 0, secondGuide));
    EXPECT_TRUE(IsUsable(game, "AllyIsInPlay", R"("HunterAllyRequired": true)"));
    EXPECT_FALSE(IsUsable(game, "AllyIsInPlay", R"("MorvaneAllyRequired": true)"));
}

TEST(UsableConditions, FindOnlyTheAlliesAskedForAmongTheDiscards)
{
    Scenario game;
    // Both cards go to the discards without being revealed, so the same Guide that passes below
    // fails once MustBeRevealed is set.
    game.Arrange([guide = EventCardRef(game.Card("Guide").ID), omen = EventCardRef(game.Card("Omen").ID)](
                     GameState& state) { state.EventCards.DiscardAddRange({guide, omen}); });
    EXPECT_TRUE(IsUsable(game, "EventDiscardContainsAlly", R"("IncludeHunterAllies": true)"));
    EXPECT_FALSE(IsUsable(game, "EventDiscardContainsAlly", R"("IncludeHunterAllies": true, "MustBeRevealed": true)"));
    EXPECT_FALSE(IsUsable(game, "EventDiscardContainsAlly", R"("IncludeMorvaneAllies": true)"));
}

TEST(UsableConditions, ReadTheTrail)
{
    Scenario game(WithPowerCards());
    game.Trail({"Quay", "East Sea"});
    const EncounterCardRef wolves(game.PlaceEncounter("Quay", "Wolves"));
    // Hide goes to the front and moves the others back: space 1 is Hide, 2 is Quay, 3 is East Sea
    // and 4 is empty. Spaces count from 1, so LocationTrail[2] below is East Sea in space 3.
    LayOnTrail(game, "Hide");
    game.Arrange([=](GameState& state) {
        wolves.GetCard(state).Reveal();
        state.LocationTrail[2]->GetLocationCard().Reveal();
    });

    // Each string begins with the array for RequiredTrailSpaces and may go on with more members,
    // since it is pasted in behind that key. By default one matching space is enough, so [2, 4]
    // passes; under All it fails because space 4 is empty. An empty list passes under All, as
    // nothing in it can fail. Hide in space 1 counts as land once power cards are allowed.
    const std::pair<std::string_view, bool> spaces[] = {
        {R"([2, 4])", true},
        {R"([2, 4], "ResolveConditionOptions": "All")", false},
        {R"([], "ResolveConditionOptions": "All")", true},
        {R"([0])", false},
        {R"([2], "OnTrailOptions": "Hidden", "OnHideoutOptions": "LandOnly")", true},
        {R"([2], "OnTrailOptions": "Revealed")", false},
        {R"([3], "OnTrailOptions": "Revealed", "OnHideoutOptions": "SeaOnly")", true},
        {R"([3], "OnHideoutOptions": "LandOnly")", false},
        {R"([1], "AllowedPowerCards": ["Feed"])", false},
        {R"([1], "AllowedPowerCards": ["All"], "OnHideoutOptions": "LandOnly")", true},
        {R"([1], "AllowedPowerCards": ["All"], "OnHideoutOptions": "SeaOnly")", false},
    };
    for (const auto& [members, expected] : spaces)
        EXPECT_EQ(IsUsable(game, "HideoutOnTrail", fmt::format(R"("RequiredTrailSpaces": {})", members)), expected)
            << members;

    EXPECT_TRUE(IsUsable(game, "EncounterOnTrail"));
    // The only encounter on the trail was turned face up above, and so was the only sea space, so
    // asking for hidden ones finds nothing.
    EXPECT_FALSE(IsUsable(game, "EncounterOnTrail", R"("IsHidden": true)"));
    EXPECT_TRUE(IsUsable(game, "SeaLocationOnTrail", R"("AnyLocationCardState": "Revealed")"));
    EXPECT_FALSE(IsUsable(game, "SeaLocationOnTrail", R"("AnyLocationCardState": "Hidden")"));
}
}
}
