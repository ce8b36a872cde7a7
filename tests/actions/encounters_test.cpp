/*
 * Runs encounter cards against hunters, both when Morvane springs them on a hunter who enters a
 * space of his trail and when a hunter searches the place where he stands. A typical test lays a
 * trail, puts named cards on it, plays the move or search together with the answers it will call
 * for, and then reads health, the cards left on the space and the discard pile. Some tests repeat
 * the story on older save versions, because the order of steps and the rules after a defeat depend
 * on the version.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
/// Morvane is far away, and has been through the Cove, one road from hunter 0.
void LayTrailThroughCove(Scenario& game)
{
    game.Trail({"Mine", "Cove"});
}

// Puts the hunter there directly instead of moving him, so the search under test is not preceded
// by an ambush.
void StandInCove(Scenario& game)
{
    LayTrailThroughCove(game);
    game.Hunter(0).StartsAt("Cove");
}

// Answers for seat 0 in the Cove only, so a search by another hunter needs an action of its own.
SearchOrderedEncountersAction InOrder(Scenario& game, std::vector<int> encounterIds)
{
    return {0, game.Node("Cove"), std::move(encounterIds)};
}

Names LeftInCove(Scenario& game)
{
    return NamesOf(game, SpaceAt(game, "Cove").EncounterCards);
}

TEST(Ambush, StrikesWithTheChosenCardsInEveryVersion)
{
    // Version 29 alone resolves the ambush before the move is recorded and yet leaves the turn to the ambush.
    for (const auto& [version, turnsPassed] : {std::pair{28, 1}, {29, 0}, {30, 1}})
    {
        SCOPED_TRACE(version);
        // Declared before the scenario, which is given its address, so the view is destroyed after
        // it.
        WatchingView view;
        Scenario game({.SaveVersion = version, .View = &view});
        LayTrailThroughCove(game);
        const int wolves = game.PlaceEncounter("Cove", "Wolves");
        game.PlaceEncounter("Cove", "Cobwebs");

        game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {wolves}));

        EXPECT_EQ(game.Hunter(0).Health(), 8);
        EXPECT_THAT(LeftInCove(game), ElementsAre("Cobwebs"));
        EXPECT_THAT(NamesOf(game, game.State().EncounterCards.Discard), ElementsAre("Wolves"));
        EXPECT_EQ(view.TurnsPassed, turnsPassed);
        // In version 29 the ambushed hunter is still set when the play ends, which goes with the
        // turn not having passed.
        EXPECT_EQ(game.State().EncounterState.HunterBeingAmbushed != nullptr, version == 29);
    }
}

TEST(Ambush, DeclinedLeavesTheCardsHidden)
{
    Scenario game;
    LayTrailThroughCove(game);
    // Keeps a reference rather than the bare id, so the card itself can be looked up after the
    // play.
    const EncounterCardRef wolves(game.PlaceEncounter("Cove", "Wolves"));

    // An empty list of cards is how Morvane declines.
    game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {}));

    EXPECT_TRUE(game.View().ShowedNotice("ui_no_ambush"));
    EXPECT_FALSE(wolves.GetCard(game.State()).Revealed);
    EXPECT_EQ(game.Hunter(0).Health(), 10);
}

TEST(Ambush, EndsWhenTheHunterFalls)
{
    Scenario game;
    LayTrailThroughCove(game);
    // Wolves take 2 health, just what he has left, so the Hoax chosen after them is never
    // resolved.
    game.Hunter(0).WithHealth(2);
    const int wolves = game.PlaceEncounter("Cove", "Wolves");
    const int hoax = game.PlaceEncounter("Cove", "Hoax");

    game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {wolves, hoax}));

    EXPECT_THAT(LeftInCove(game), ElementsAre("Hoax"));
}

TEST(Ambush, CanBeMetWithDogs)
{
    Scenario game;
    LayTrailThroughCove(game);
    const int wolves = game.PlaceEncounter("Cove", "Wolves");
    const int dogs = game.Hunter(0).Give("Dogs");
    // A second holder shows who is asked: once hunter 0 has answered, no question is open for
    // hunter 1.
    game.Hunter(1).Give("Dogs");

    game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {wolves}),
              InvokeItemCardAction(0, dogs, ItemPlayTriggers::PreAmbushDogs));

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(game.Hunter(0).Health(), 10);
    EXPECT_THAT(LeftInCove(game), IsEmpty());
    EXPECT_FALSE(game.Hunter(0).Has("Dogs"));
}

TEST(Ambush, WithACardThatIsNotThereIsRefused)
{
    Scenario game;
    LayTrailThroughCove(game);
    game.PlaceEncounter("Cove", "Cobwebs");
    // The id belongs to a real card, but one lying in the Mine, so the refusal is about the place
    // and not about an unknown card.
    const int elsewhere = game.PlaceEncounter("Mine", "Wolves");

    EXPECT_THAT([&] { game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {elsewhere})); },
                FailsWith("did not contain"));
    EXPECT_EQ(game.Hunter(0).Health(), 10);
}

TEST(Ambush, LoggedTwiceInARowStrikesOnce)
{
    Scenario game;
    LayTrailThroughCove(game);
    const int wolves = game.PlaceEncounter("Cove", "Wolves");
    game.Play(ByRoad(game, 0, "Cove"));

    // Both copies go straight to the controller, as the second answers no open question. One
    // strike leaves 10 - 2 = 8 health; two would leave 6.
    for (int copy = 0; copy < 2; ++copy)
        game.Controller().EnqueueAction(Ambush(game, "Cove", 0, {wolves})).Result();
    // Gives anything the second copy might have set going time to show before health is read.
    game.StepFrames(20);

    EXPECT_EQ(game.Hunter(0).Health(), 8);
    EXPECT_THAT(LeftInCove(game), IsEmpty());
}

TEST(Ambush, IsSprungByTheComputer)
{
    // With the computer in Morvane's seat no ambush action is supplied; the play has to choose the
    // Wolves by itself.
    Scenario game({.Computer = {MorvaneSeat}});
    LayTrailThroughCove(game);
    game.PlaceEncounter("Cove", "Wolves");
    game.Play(ByRoad(game, 0, "Cove"));
    EXPECT_EQ(game.Hunter(0).Health(), 8);
}

TEST(Search, MeetsASingleCardAtOnceWithEveryHunterPresent)
{
    Scenario game;
    StandInCove(game);
    game.Hunter(1).StartsAt("Cove");
    game.PlaceEncounter("Cove", "Wolves");

    game.Play(Search(game, 1));

    // The searcher comes first in the list, then the other hunter present. Wolves take 2 from
    // each: hunter 1 falls from 9 to 7, hunter 0 from 10 to 8.
    EXPECT_THAT(game.Logged<InvokeEncounterCardAction>().at(0)->TargetedHunters, ElementsAre(1, 0));
    EXPECT_EQ(game.Hunter(0).Health(), 8);
    EXPECT_EQ(game.Hunter(1).Health(), 7);
    EXPECT_TRUE(game.State().PlayerFinishedActions(1));
    // Only the searcher has spent an action, although both hunters were struck.
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));
}

TEST(Search, InTheChosenOrderStopsWhenTheSearcherFalls)
{
    Scenario game;
    StandInCove(game);
    game.Hunter(0).WithHealth(2);
    const int hoax = game.PlaceEncounter("Cove", "Hoax");
    const int wolves = game.PlaceEncounter("Cove", "Wolves");
    const int cobwebs = game.PlaceEncounter("Cove", "Cobwebs");

    // The chosen order is the reverse of the order in which the cards were placed. Cobwebs come
    // first, Wolves then take the last 2 health, and the Hoax is left lying.
    game.Play(Search(game, 0), InOrder(game, {cobwebs, wolves, hoax}));

    EXPECT_THAT(LeftInCove(game), ElementsAre("Hoax"));
}

TEST(Search, BeforeVersion7TakesTheCardsAsTheyLieAndGoesOnOverADefeat)
{
    Scenario game({.SaveVersion = 6});
    StandInCove(game);
    game.Hunter(0).WithHealth(2);
    game.PlaceEncounter("Cove", "Wolves");
    game.PlaceEncounter("Cove", "Cobwebs");

    game.Play(Search(game, 0));

    // The newest discard stands first, so this reads as Wolves and then Cobwebs. The second card
    // was resolved although the first had already taken the hunter's last 2 health.
    EXPECT_THAT(NamesOf(game, game.State().EncounterCards.Discard), ElementsAre("Cobwebs", "Wolves"));
}

TEST(Search, AnItemServesAgainstALaterCardOnlyWhenTheCardsAreOrdered)
{
    for (const int version : {6, 7})
    {
        Scenario game({.SaveVersion = version});
        StandInCove(game);
        const int cobwebs = game.PlaceEncounter("Cove", "Cobwebs");
        const int wolves = game.PlaceEncounter("Cove", "Wolves");
        const int dogs = game.Hunter(0).Give("Dogs");

        // Dogs are committed before the order of the cards is chosen.
        game.Play(Search(game, 0), InvokeItemCardsAction(0, {dogs}, ItemPlayTriggers::PreSearch));
        // Only from version 7 is the searcher asked for an order, so the older game must not be
        // given this answer.
        if (version >= 7)
            game.Answer(InOrder(game, {cobwebs, wolves}));

        // In version 6 the Dogs do not help against the second card, and Wolves take 2 of 10. From
        // version 7 they still serve when the Wolves come up, and no health is lost.
        EXPECT_EQ(game.Hunter(0).Health(), version >= 7 ? 10 : 8) << version;
    }
}

TEST(Search, RefusesAnOrderThatRepeatsACard)
{
    Scenario game;
    StandInCove(game);
    const int snare = game.PlaceEncounter("Cove", "Snare");
    game.PlaceEncounter("Cove", "Wolves");

    EXPECT_ANY_THROW(game.Play(Search(game, 0), InOrder(game, {snare, snare})));
    // The whole order is turned down before a card strikes; Wolves would have cost health.
    EXPECT_EQ(game.Hunter(0).Health(), 10);
}

TEST(Search, LeavesACardThatReturnsToTheTrailFaceUp)
{
    Scenario game;
    StandInCove(game);
    const EncounterCardRef snare(game.PlaceEncounter("Cove", "Snare"));

    game.Play(Search(game, 0));

    // The Snare is neither discarded nor hidden again: it stays on the space, now known to the
    // hunters.
    EXPECT_THAT(LeftInCove(game), ElementsAre("Snare"));
    EXPECT_TRUE(snare.GetCard(game.State()).Revealed);
    EXPECT_TRUE(game.State().EncounterCards.Discard.IsEmpty());
}

TEST(Search, AVampireThatLivesStaysSinceVersion7)
{
    for (const int version : {6, 7})
    {
        // The computer holds both the searching hunter's seat and Morvane's, so the fight needs no
        // scripted answers.
        Scenario game({.SaveVersion = version, .Computer = {0, MorvaneSeat}});
        StandInCove(game);
        // One health left makes the vampire the likely survivor, and its survival is what decides
        // whether the card stays.
        game.Hunter(0).WithHealth(1);
        game.PlaceEncounter("Cove", "Aristocratic Vampire");

        game.Play(Search(game, 0));

        EXPECT_EQ(LeftInCove(game).size(), version >= 7 ? 1U : 0U) << version;
    }
}

TEST(Search, ClearsALairOfItsLastCard)
{
    Scenario game({.Rules = WithLairs});
    // Port is where hunter 0 begins, so he can search the lair without moving. It holds a single
    // card, and the lair goes with it.
    game.Lair("Port").PlaceEncounter("Port", "Cobwebs");
    game.Play(Search(game, 0));
    EXPECT_THAT(game.State().Lairs, IsEmpty());
}

TEST(Search, OffTheTrailFindsNothingAndStillCostsTheAction)
{
    Scenario game;
    game.Play(Search(game, 0));
    EXPECT_TRUE(game.View().ShowedNotice("ui_search_action_failed"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(Search, IsRefusedAtSeaAndInFog)
{
    for (const auto& [place, reason] : {std::pair{"West Sea", "at sea: West Sea"}, {"Cove", "afflicted by Fog: Cove"}})
    {
        Scenario game;
        // The Fog lies on the Cove in both rounds. In the first the hunter is at sea and it plays
        // no part, so each refusal has one cause.
        game.PlaceToken(TokenType::Fog, "Cove").Hunter(0).StartsAt(place);
        EXPECT_THAT([&] { game.Play(Search(game, 0)); }, FailsWith(reason));
    }
}
}
}
