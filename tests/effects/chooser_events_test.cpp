/*
 * Plays event cards built from JSON effects against small scenarios, and checks what a chooser
 * step offers, which answers it refuses and what later steps do to the chosen targets. PlayEvent
 * takes the seat, the steps in order and the answers in the order they are asked for. The offer
 * and the messages end up in View and the picks in the game's log. A later step works on the
 * latest selection, so a step without its chooser has nothing to act on.
 */
#include "effects/effect_scenario.h"

#include "controller/log/game_action_log.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
using Choosers = EffectTest;
using PickHunters = SelectEventCardPlayerTargetAction;
using PickCities = SelectEventCardCityTargetAction;
using PickSpaces = SelectEventCardLocationTargetAction;

std::string ChooseHunters(int most, std::string_view options)
{
    return Effect("ChooseHunterEventEffect", fmt::format(R"("MaxChoices": {}, "ChooseOptions": [{}])", most, options));
}

std::string ChooseSpaces(std::string_view members)
{
    return Effect("ChooseLocationOnTrailEventEffect", fmt::format(R"("MinChoices": 2, "MaxChoices": 2, {})", members));
}

const std::string ShieldFromBite = Effect("PreventTargetHunterBiteEventEffect");
const std::string ChooseTwoCities = Effect("ChooseCityEventEffect", R"("Choices": 2)");
const std::string Search = Effect("RevealTargetCitiesEventEffect");

// Options narrow one another: "Weakened" gives 1 and 3, "SharedCity" gives 0 and 1, so both
// together give 1. The maximum of 5 is cut to the number offered, four with no options at all.
// Hunter 2 has health 0, and "NotDefeated" leaves them out at save version 17 but keeps them at
// 16.
TEST_F(Choosers, OfferTheHuntersWhoPassEveryTestAndAskForNoMoreThanThereAre)
{
    struct Case
    {
        const char* Options;
        Seats Offered;
        int SaveVersion = 17;
    };
    for (const Case& test : {Case{"", {0, 1, 2, 3}}, Case{R"("SharedCity")", {0, 1}}, Case{R"("RemovableBite")", {1}},
                             Case{R"("Weakened")", {1, 3}}, Case{R"("Weakened", "SharedCity")", {1}},
                             Case{R"("PendingBite")", {3}}, Case{R"("PendingFatalDamage")", {0}},
                             Case{R"("NotDefeated")", {0, 1, 3}}, Case{R"("NotDefeated")", {0, 1, 2, 3}, 16}})
    {
        SCOPED_TRACE(test.Options);
        Scenario& game = Start({.SaveVersion = test.SaveVersion});
        game.Hunter(1).StartsAt("Port").Bitten();
        game.Hunter(2).WithHealth(0);
        game.Morvane().StartsAt("Port");
        game.Arrange([](GameState& state) {
            state.EventState.AddPendingBittenPlayer(state.PlayerAt(3));
            state.EventState.AddPendingFatalDamagePlayer(state.PlayerAt(0));
        });

        PlayEvent(0, {ChooseHunters(5, test.Options)}, PickHunters{0, test.Offered});

        EXPECT_EQ(View.OfferedHunters, test.Offered);
        EXPECT_EQ(View.PicksRequired, std::ssize(test.Offered));
        EXPECT_FALSE(game.State().EventState.PendingBittenContainsPlayer(*game.Hunter(3)));
    }
}

TEST_F(Choosers, OfferTheTrailSpacesThatTheCardAllows)
{
    // The laid Hide comes first, so the spaces count from 1 as Hide, Quay, East Sea, Middle Sea,
    // Harbour. Hide is offered only where AllowedPowerCards names it, and "SeaOnly" still leaves
    // it out. Of spaces 2, 4 and 5, Middle Sea drops out as its card is face up; of 2 to 5, only
    // Harbour has an encounter still face down.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"("AllowedTrailSpaces": [1, 2, 3])", {"Quay", "East Sea"}},
        {R"("AllowedTrailSpaces": [1, 2, 3], "Restrictions": "LandOnly", "AllowedPowerCards": ["Hide"])",
         {"Hide", "Quay"}},
        {R"("AllowedTrailSpaces": [1, 2, 3], "Restrictions": "SeaOnly", "AllowedPowerCards": ["Hide"])", {"East Sea"}},
        {R"("AllowedTrailSpaces": [2, 4, 5], "MustHaveHiddenLocation": true)", {"Quay", "Harbour"}},
        {R"("AllowedTrailSpaces": [2, 3, 4, 5], "MustHaveUnrevealedEncounter": true)", {"Harbour"}},
    };
    for (const auto& [members, offered] : cases)
    {
        SCOPED_TRACE(members);
        Scenario& game = Start(WithPowers()).Trail({"Quay", "East Sea", "Middle Sea", "Harbour"});
        LayPower("Hide");
        game.PlaceEncounter("Harbour", "Wolves");
        // The init capture places the encounter while the lambda is being made, before Arrange
        // runs its body, so the index is known when the card is revealed.
        game.Arrange([shown = game.PlaceEncounter("Quay", "Wolves")](GameState& state) {
            state.EncounterCards.Index[shown].Reveal();
            state.LocationTrail[3]->GetLocationCard().Reveal();
        });

        PlayEvent(0, {ChooseSpaces(members)}, PickSpaces{0, {}});

        EXPECT_EQ(Names(Select(View.OfferedSpaces, &Hideout::LocationCardRef)), offered);
        EXPECT_EQ(View.PicksRequired, std::ssize(offered));
    }
}

TEST_F(Choosers, RefuseASelectionThatWasNotOffered)
{
    const std::string twoWeakened = ChooseHunters(2, R"("Weakened")");
    const std::string newestTwo = ChooseSpaces(R"("AllowedTrailSpaces": [1, 2])");
    // The answers are refused for different reasons: {2} names a hunter who is not weakened, {3,
    // 3} names one twice, {1, 3} is more than the one allowed, and Morvane's seat is no hunter.
    // PickSpaces counts from 0, so its 2 is the third space, while only the first two are offered.
    const std::pair<std::string, ActionPtr> cases[] = {
        {twoWeakened, std::make_shared<PickHunters>(0, Seats{2})},
        {twoWeakened, std::make_shared<PickHunters>(0, Seats{3, 3})},
        {ChooseHunters(1, ""), std::make_shared<PickHunters>(0, Seats{1, 3})},
        {ChooseHunters(1, ""), std::make_shared<PickHunters>(0, Seats{MorvaneSeat})},
        {newestTwo, std::make_shared<PickSpaces>(0, std::vector{2})},
        {ChooseTwoCities, std::make_shared<PickCities>(0, std::vector{1, 2, 3})},
        {ChooseTwoCities, std::make_shared<PickCities>(0, std::vector{16})},
    };
    for (const auto& [chooser, answer] : cases)
    {
        SCOPED_TRACE(answer->ToString());
        const LogCapture errors;
        Scenario& game = Start().Trail({"Mine", "Outpost", "Ford"});
        game.Hunter(1).Bitten();
        game.Arrange([](GameState& state) { state.LocationTrail[0]->GetLocationCard().Reveal(); });
        EXPECT_THROW(PlayEvent(0, {chooser}, answer), CorruptLogError);
    }
}

TEST_P(EffectAsks, NobodyWhenAChooserHasNothingToOffer)
{
    Scenario& game = StartAsking({0});
    // A chooser with an empty offer is answered with an empty pick, and that pick is still logged,
    // so the steps after it find a selection and run on nobody.
    PlayEvent(0, {ChooseHunters(1, R"("PendingBite")"), ShieldFromBite, ChooseSpaces(R"("AllowedTrailSpaces": [6])"),
                  Search});

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_THAT(game.Logged<PickHunters>().at(0)->TargetsIdx, IsEmpty());
    EXPECT_THAT(game.Logged<PickSpaces>().at(0)->TrailIDs, IsEmpty());
}

TEST_P(EffectAsks, WhichHuntersToShieldTwiceInOneCard)
{
    Scenario& game = StartAsking({0});
    // Two choosers take two answers in turn, and the second replaces the first selection: only
    // hunter 3 is spared the fatal damage. The messages follow the order of the picks, 1 before 0.
    PlayEvent(0,
              {ChooseHunters(2, ""), ShieldFromBite, ChooseHunters(1, R"("Weakened")"),
               Effect("PreventTargetHunterFatalDamageEventEffect")},
              PickHunters{0, {1, 0}}, PickHunters{0, {3}});

    EXPECT_THAT(View.Said,
                ElementsAre("ui_bite_prevented character_name_tressolin", "ui_bite_prevented character_name_pelloway",
                            "ui_fatal_damage_prevented character_name_quillane"));
    EXPECT_TRUE(game.Hunter(1)->BitePrevented);
    EXPECT_FALSE(game.Hunter(2)->BitePrevented);
    EXPECT_TRUE(game.Hunter(3)->FatalDamagePrevented);
}

TEST_F(Choosers, RemovingABiteLeavesTheSelectionForTheNextStep)
{
    Scenario& game = Start();
    game.Hunter(3).Bitten();
    game.Arrange(
        [](GameState& state) { state.CombatState.PlayersInCombat = {&state.PlayerAt(3), &state.MorvanePlayer()}; });

    // The one pick serves both steps after it. Hunter 3 has a bite taken away and still leaves the
    // combat, so the targets are not chosen afresh in between.
    PlayEvent(0,
              {ChooseHunters(1, R"("RemovableBite")"), Effect("RemoveBiteFromTargetsEventEffect"),
               Effect("RemoveTargetsFromCombatEventEffect")},
              PickHunters{0, {3}});

    EXPECT_EQ(game.Hunter(3).Bites(), 1);
    EXPECT_THAT(game.State().CombatState.PlayersInCombat, ElementsAre(&*game.Morvane()));
}

TEST_P(EffectAsks, WhichCitiesToSearch)
{
    Scenario& game = StartAsking({0});
    PlayEvent(0, {ChooseTwoCities, Search}, PickCities{0, {game.Node("Spa"), game.Node("Mill")}});
    EXPECT_EQ(View.Said.size(), 2U);
}

TEST_F(Choosers, ACitySearchReportsEachCityAndExposesMorvane)
{
    for (const bool lairs : {true, false})
    {
        Scenario& game = Start({.Rules = {.Lairs = lairs}}).Trail({"Mine", "Outpost"}).Lair("Mill");
        PlayEvent(0, {Effect("ChooseCityEventEffect", R"("Choices": 3)"), Search},
                  PickCities{0, {game.Node("Mill"), game.Node("Spa"), game.Node("Mine")}});

        // Mill is a lair, Spa is neither lair nor trail, and Mine is on the trail, so three
        // outcomes are reported in the order of the picks. With the lair rule off, Mill is
        // reported as a failure and its card stays face down.
        EXPECT_THAT(View.Said, ElementsAre(lairs ? "location_card_search_result_success_lair card_name_Mill"
                                                 : "location_card_search_result_fail card_name_Mill",
                                           "location_card_search_result_fail card_name_Spa",
                                           "location_card_search_result_success_trail card_name_Mine"));
        EXPECT_THAT(FaceUpTrail(), ElementsAre("Mine"));
        EXPECT_EQ(game.State().Lairs[0]->IsLocationCardRevealed(), lairs);
        EXPECT_TRUE(game.Morvane()->IsRevealed());
    }
}

TEST_P(EffectAsks, WhichTrailSpacesToSearchForEncountersOnly)
{
    Scenario& game = StartAsking({0}).Trail({"Mine", "Outpost", "Ford"});
    const int found = game.PlaceEncounter("Mine", "Wolves");
    const int missed = game.PlaceEncounter("Ford", "Wolves");

    // The picks are indexes from 0, so Mine and Outpost are searched and Ford at 2 is not, which
    // keeps its encounter face down. With RevealLocation false, no location card turns and no
    // message is given.
    PlayEvent(0,
              {ChooseSpaces(R"("AllowedTrailSpaces": [1, 2, 3])"),
               Effect("RevealTargetCitiesEventEffect", R"("RevealLocation": false, "RevealEncounters": true)")},
              PickSpaces{0, {0, 1}});

    EXPECT_TRUE(game.State().EncounterCards.Index[found].Revealed);
    EXPECT_FALSE(game.State().EncounterCards.Index[missed].Revealed);
    EXPECT_THAT(FaceUpTrail(), IsEmpty());
    EXPECT_THAT(View.Said, IsEmpty());
}

// A missing selection is logged and not thrown, so PlayEvent returns normally. Start leaves the
// placement as the last processed action, hence its name in the message.
TEST_F(Choosers, ASearchWithoutItsChooserOnlyComplains)
{
    const LogCapture log;
    Start();
    PlayEvent(0, {Search});
    EXPECT_TRUE(log.Contains(
        "RevealTargetCitiesEventEffect: Decision was null. Last processed action was MorvanePlacementAction"));
}

TEST_P(EffectAsks, EachHunterOfTheWindowWhichOptionToBear)
{
    Scenario& game = StartAsking({1, 2});
    // The hunters answer in the order in which their windows were opened, 2 before 1.
    OpenWindowFor(2);
    OpenWindowFor(1);
    const std::string options =
        fmt::format(R"("Options": [{{"ResolveEffects": [{}]}}])", Effect("DamageSelfEventEffect", R"("Damage": 2)"));

    PlayEvent(MorvaneSeat, {Effect("TargetPlayerChooseResolveEffectEventEffect", options)},
              SelectCardResolveEffectAction{2, 0}, SelectCardResolveEffectAction{1, 0});

    EXPECT_EQ(game.Hunter(1).Health(), 7);
    EXPECT_EQ(game.Hunter(2).Health(), 6);
    EXPECT_EQ(game.Morvane().Health(), 14);
}
}
}
