/*
 * Plays combats round by round through the Fight scenario, whose Morvane deck is seven copies of
 * one card, so each round's result is known beforehand. Begin leads into the combat, Round plays
 * hunter 0's card against Morvane's, and Choose and Engage split that round where the order
 * matters. Several tests run one fight under neighbouring save versions to pin where a rule
 * changed.
 */
#include "actions/actions.h"
#include "controller/fight.h"
#include "controller/view_events.h"

#include <gmock/gmock.h>

namespace Crovask::Tests
{
namespace
{
using testing::ElementsAre;

TEST(Combat, MatchingIconsCancelMorvanesCardAndTheCardThenRestsForARound)
{
    Fight game("Claws");
    game.Hunter(0).Holds("Sabre").Holds("Trinket");
    game.Begin();
    // He was given two cards, so the four also take in cards that he has without being given, such
    // as Punch.
    EXPECT_EQ(game.Combat().HunterPlayableCards.At(&*game.Hunter(0)).size(), 4U);

    game.Round("Sabre");
    EXPECT_EQ(game.Hunter(0).Health(), 10);
    EXPECT_EQ(game.Morvane().Health(), 12);
    game.Round("Punch");
    // Unanswered Claws cost him two, 10 to 8, while his Punch costs Morvane one, 12 to 11.
    EXPECT_EQ(game.Hunter(0).Health(), 8);
    EXPECT_EQ(game.Morvane().Health(), 11);
    // The Punch round lay between, so the Sabre may be played again. Now it rests anew, and
    // choosing it at once throws.
    game.Round("Sabre");
    EXPECT_EQ(game.Combat().MorvaneCombatHand.size(), 5U);
    EXPECT_THROW(game.Choose(0, "Sabre"), CorruptLogError);
}

TEST(Combat, EndsWithMorvanesSixthCardAndReturnsHisDeckWhole)
{
    Fight game("Mesmerize");
    std::vector<int> rounds;
    const Subscription counting =
        CombatEvents::CombatRoundCountUpdated.Subscribe([&](int round) { rounds.push_back(round); });
    game.Begin();
    // The two cards take turns because a card just played rests for a round.
    for (const char* card : {"Punch", "Dodge", "Punch", "Dodge", "Punch", "Dodge"})
        game.Round(card);

    EXPECT_THAT(rounds, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(game.State().Turn.IsNightPhase());
    EXPECT_FALSE(game.Combat().InCombat);
    EXPECT_FALSE(game.Hunter(0)->IsMesmerized);
    // All seven copies that Fight put in are back.
    EXPECT_EQ(game.State().MorvaneCombatCards.Deck.Count(), 7);
}

TEST(Combat, TakesTheHuntersChoicesInAnyOrderAndResolvesTheUnengagedWhenTheEngagedFalls)
{
    Fight game("Claws", {0, 1, 2});
    // He stands at Mill like the others, but the hospital keeps him out of the fight.
    game.Hunter(2).Change([](Player& hunter) { hunter.InHospital = true; });
    // Exactly what one hit of Claws takes, so the first engagement fells him.
    game.Hunter(0).WithHealth(2);
    game.Begin();
    EXPECT_THAT(game.Combat().Hunters(), ElementsAre(&*game.Hunter(0), &*game.Hunter(1)));

    // Seat 1 answers before seat 0, and the game goes on asking only for the choice still open.
    game.Choose(1, "Punch");
    EXPECT_EQ(game.AskedSeat(), 0);
    game.Round("Punch");
    EXPECT_EQ(game.Morvane().Health(), 13);
    EXPECT_THAT(game.Combat().Hunters(), ElementsAre(&*game.Hunter(1)));

    game.Choose(1, "Flee");
    game.Engage(1);
    EXPECT_FALSE(game.Combat().InCombat);
    EXPECT_FALSE(game.Hunter(0)->IsOnBoard());
}

TEST(Combat, RefusesMorvaneAHunterWhoIsNotThere)
{
    Fight game("Claws");
    game.Begin();
    game.Choose(0, "Punch");
    EXPECT_THROW(game.Engage(1), CorruptLogError);
}

TEST(Combat, ThatKillsMorvaneLeavesTheClockAtDusk)
{
    Fight game("Mesmerize");
    game.Morvane().WithHealth(1);
    // Laid away from the fight at Mill, so it offers Morvane no way out of this combat; the last
    // check finds it still in place.
    game.PlaceToken(TokenType::Fog, "Cove");
    game.Begin();
    game.Round("Punch");
    EXPECT_TRUE(game.IsOver());
    EXPECT_TRUE(game.State().Turn.IsDuskPhase());
    EXPECT_EQ(game.State().BlockingManager.NodeBlockers().size(), 1U);
}

TEST(Combat, FogLetsMorvaneSlipAwayAndAsksTwiceInOldGames)
{
    // Morvane declines to slip away. Version 10 asks him a second time; version 11 goes straight
    // on to the hunter's card.
    for (const int version : {10, 11})
    {
        Fight game("Claws", {0}, {.SaveVersion = version});
        game.PlaceToken(TokenType::Fog, "Mill");
        game.Begin().Answer(CancelCombatAction{MorvaneSeat, false});
        EXPECT_EQ(game.AskedSeat(), version == 10 ? MorvaneSeat : 0);
    }
    Fight game("Claws");
    game.PlaceToken(TokenType::Fog, "Mill");
    game.Begin().Answer(CancelCombatAction{MorvaneSeat, true});
    EXPECT_TRUE(game.State().Turn.IsNightPhase());
    EXPECT_FALSE(game.Combat().CombatCancelled);
}

TEST(Combat, EnforcesHandLimitsFirstFromVersion18)
{
    // With four cards he is one over his limit. Version 17 starts the combat regardless; version
    // 18 first waits for the discard, and one card is enough.
    for (const int version : {17, 18})
    {
        Fight game("Claws", {0}, {.SaveVersion = version});
        const int spare = game.Hunter(0).Holds("Pistol").Holds("Pistol").Holds("Cross").Give("Trinket");
        game.Begin();
        EXPECT_EQ(game.Combat().InCombat, version == 17);
        if (version == 18)
            game.Answer(DiscardItemCardAction{0, {spare}});
        EXPECT_TRUE(game.Combat().InCombat);
    }
}

TEST(Combat, AnEventInTheCancelWindowRestoresMorvanesCard)
{
    Fight game("Claws");
    const int fury = game.Morvane().Give("Fury");
    game.Begin();
    game.Round("Dodge");
    game.Answer(InvokeEventCardsAction{MorvaneSeat, {fury}, EventPlayTriggers::MorvaneCombatCardCancel});
    // The Dodge alone would have spared him; with the card restored, Claws take two of his ten.
    EXPECT_EQ(game.Hunter(0).Health(), 8);
}

TEST(Combat, StatusEffectsStackOrReplaceAndEndWithIt)
{
    Fight game("Fangs");
    game.Hunter(0).Holds("Stake").Holds("Cross").Holds("Cross");
    game.Begin();
    game.Round("Cross");
    game.Round("Stake");
    EXPECT_EQ(game.Hunter(0).Bites(), 0) << "the cross of the first round still guards him";
    game.Round("Cross");
    game.Round("Stake");
    // Each side's effects after two Crosses and two Stakes: the hunter's second guard replaced his
    // first, while Morvane's two stand side by side.
    EXPECT_EQ(game.Hunter(0)->CombatStatusEffects.size(), 1U);
    EXPECT_EQ(game.Morvane()->CombatStatusEffects.size(), 2U);

    game.Round("Flee");
    EXPECT_TRUE(game.Hunter(0)->CombatStatusEffects.empty());
    EXPECT_TRUE(game.Morvane()->CombatStatusEffects.empty());
}

// Returns void because ASSERT macros need it. A failure there leaves only this helper, not the
// test that called it.
void FightUntilHeFlies(Fight& game)
{
    game.Begin();
    // Dodge and Punch alternate because of the resting rule. The loop ends as soon as somebody
    // other than hunter 0 is asked.
    for (int round = 0; game.AskedSeat() == 0; ++round)
        game.Round(round % 2 == 0 ? "Dodge" : "Punch");
    ASSERT_EQ(game.AskedSeat(), MorvaneSeat);
}

TEST(EscapeAsBat, TakesThePlaceOfTheFightOffTheTrailExceptInVersions13To17)
{
    // The versions on both sides of each edge: 13 and 17 keep the place of the fight on the trail,
    // giving 2 entries, while 12 and 18 give 1.
    for (const int version : {12, 13, 17, 18})
    {
        Fight game("Escape as Bat", {0}, {.SaveVersion = version});
        FightUntilHeFlies(game);
        // Read before the answers go in, because the move that follows must name the card that
        // allowed it.
        const CardRef bat = game.Combat().EscapeAsBatResolvedCard.value();
        game.Answer(EscapeAsBatChoiceAction{MorvaneSeat, true},
                    MorvaneMoveByRoad{MorvaneSeat, game.Node("Mill"), game.Node("Gorge"), bat, false});
        EXPECT_EQ(game.Morvane().Location(), "Gorge");
        EXPECT_EQ(game.State().LocationTrail.size(), version == 13 || version == 17 ? 2U : 1U) << version;
    }
}

TEST(EscapeAsBat, GoesNowhereWhenHuntersHoldEveryPlaceInReach)
{
    Fight game("Escape as Bat");
    game.Trail({"Castle", "Mine", "Outpost"});
    game.Hunter(0).StartsAt("Castle");
    game.Hunter(1).StartsAt("Gorge");
    game.Hunter(2).StartsAt("Bridge");
    // The road move counts as possible here, so it is the hunters standing in the way that keep
    // him at Castle, not a lack of roads.
    ASSERT_TRUE(game.State().CanPlayerMoveByRoad(*game.Morvane(), true));

    FightUntilHeFlies(game);
    // No move follows this answer: with no place free, the game goes on to night by itself.
    game.Answer(EscapeAsBatChoiceAction{MorvaneSeat, true});
    EXPECT_TRUE(game.State().Turn.IsNightPhase());
    EXPECT_EQ(game.Morvane().Location(), "Castle");
}

TEST(CombatState, HashesAsTheSavesExpectWhenEmpty)
{
    const Scenario game;
    Hasher actual;
    Hasher expected;
    CombatState().CalculateHash(actual, game.State());
    // Pins what an empty CombatState feeds the hasher. A field added, dropped or changed there
    // would no longer agree with the hashes in stored saves.
    expected.Add({-595, -1, -595, -595, -595, -1, 0, -595, -1, 0, -595, 0, 0, 0, 0});
    EXPECT_EQ(actual.Digest(), expected.Digest());
}
}
}
