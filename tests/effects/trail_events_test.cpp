/*
 * Plays event effects that act on the trail, the lairs and the places next to the hunters, and
 * checks which cards end up face up, where encounters go and what is announced. Each test lays out
 * a trail through the Scenario, runs effects with PlayEvent and then reads the game state,
 * FaceUpTrail or View.Said. The numbering needs care: effect data counts trail spaces from 1,
 * while LocationTrail and the actions count from 0.
 */
#include "effects/effect_scenario.h"

namespace Crovask::Tests
{
namespace
{
using TrailEvents = EffectTest;

TEST_P(EffectAsks, WhichEncounterGoesOnEachPickedSpace)
{
    Scenario& game = StartAsking({MorvaneSeat}).Trail({"Mine", "Outpost", "Ford"});
    // The ids are copied before the event, since placing the cards takes them out of this hand and
    // the expectations below still need them.
    const std::vector<int> hand = CardIdsOf(game.Morvane()->MorvaneHand().EncounterCards);

    // Spaces 2 and 3 in the data are trail indexes 1 and 2 in the answers. The first two effects
    // work as a pair, one choosing the targets and the other filling them; the third names its
    // space itself and adds a second card to index 2.
    PlayEvent(MorvaneSeat,
              {Effect("ChooseLocationOnTrailEventEffect", R"("MaxChoices": 2, "AllowedTrailSpaces": [2, 3])"),
               Effect("PlaceEncounterOnTrailTargetsEventEffect"),
               Effect("PlaceEncounterOnTrailEventEffect", R"("TrailSpace": 3)")},
              SelectEventCardLocationTargetAction{MorvaneSeat, {1, 2}},
              PlaceEncounterCardAction{MorvaneSeat, hand[0], 1, false},
              PlaceEncounterCardAction{MorvaneSeat, hand[1], 2, false},
              PlaceEncounterCardAction{MorvaneSeat, hand[2], 2, false});

    EXPECT_THAT(CardIdsOf(game.State().LocationTrail[1]->EncounterCards), ElementsAre(hand[0]));
    EXPECT_THAT(CardIdsOf(game.State().LocationTrail[2]->EncounterCards), ElementsAre(hand[1], hand[2]));
}

TEST_F(TrailEvents, NoEncounterIsAskedForWithoutASpaceOrACard)
{
    Scenario& game = Start();
    // Each call lacks one thing. Space 2 does not exist yet on the starting trail, and by the
    // second call the space is there but the hand is empty.
    PlayEvent(MorvaneSeat, {Effect("PlaceEncounterOnTrailEventEffect", R"("TrailSpace": 2)")});
    game.Morvane().EmptyHanded();
    PlayEvent(MorvaneSeat, {Effect("PlaceEncounterOnTrailEventEffect", R"("TrailSpace": 1)")});
    EXPECT_EQ(game.AskedSeat(), NoSeat);
}

TEST_F(TrailEvents, AReturnedVampireGoesHomeWholeAndEmptiesItsLair)
{
    Scenario& game = Start({.Rules = {.Lairs = true}}).Lair("Mill");
    const VampireEncounterCardRef vampire(game.PlaceEncounter("Mill", "Fledgling"));
    // The vampire is wounded, turned face up and placed in a lair that is being searched, so that
    // every part of the return has something to undo.
    game.Arrange([vampire](GameState& state) {
        vampire.GetVampireCard(state)->TakeDamage(2);
        vampire.GetCard(state).Reveal();
        state.EventState.SetEncounterCardToReturn(vampire);
        state.EventState.SetHideoutBeingSearched(state.Lairs[0]);
    });

    const std::string takeBack = Effect("ReturnTargetEncounterCardEventEffect");
    // The effect is played twice to show that the first run uses up the target. Otherwise the
    // second would put the same card into the hand again.
    PlayEvent(MorvaneSeat, {takeBack, takeBack});

    EXPECT_THAT(game.Morvane()->MorvaneHand().EncounterCards, testing::Contains(vampire).Times(1));
    // A health of 3 after a wound of 2 shows that the card is healed on its way home and does not
    // come back with 1.
    EXPECT_EQ(vampire.GetVampireCard(game.State())->Health, 3);
    EXPECT_FALSE(vampire.GetCard(game.State()).Revealed);
    EXPECT_THAT(game.State().Lairs, IsEmpty());
}

TEST_F(TrailEvents, NumberedSpacesAreRevealedAndMorvaneWithHisOwn)
{
    Scenario& game = Start().Trail({"Mine", "Outpost", "Ford"});
    // With three places on the trail, 0 and 4 match no space and are passed over without an error.
    // Space 3 is the Ford, at index 2.
    PlayEvent(0, {Effect("RevealTrailLocationEventEffect", R"("SpacesToReveal": [0, 3, 4])")});
    EXPECT_THAT(FaceUpTrail(), ElementsAre("Ford"));
    EXPECT_FALSE(game.Morvane()->IsRevealed());

    // Space 1 is where Morvane himself stands, so turning over that card must also give away his
    // figure.
    PlayEvent(0, {Effect("RevealTrailLocationEventEffect", R"("SpacesToReveal": [1])")});
    EXPECT_TRUE(game.Morvane()->IsRevealed());
}

TEST_F(TrailEvents, AHunterUncoversHisNeighboursByRoadAndSeaOnlyOnce)
{
    Start().Trail({"Harbour", "Cove", "West Sea", "Port"});
    const std::string lookAround = Effect("RevealTrailLocationsAdjacentToHunterEventEffect",
                                          R"("OnAnyRevealedMessageKey": "found", "OnNoneRevealedMessageKey": "none")");
    // The first run finds the Cove and the West Sea, one neighbour by land and one by sea. The
    // second finds them already face up and so gives the message for nothing found.
    PlayEvent(0, {lookAround, lookAround});

    // Port and Harbour are on the trail as well but stay face down: the effect turns over
    // neighbours, neither the place it looks from nor one further away.
    EXPECT_THAT(FaceUpTrail(), ElementsAre("Cove", "West Sea"));
    EXPECT_THAT(View.Said, ElementsAre("found card_name_Port", "none card_name_Port"));
}

TEST_F(TrailEvents, AnalysisFindsAHideCardEvenInsideAnotherPower)
{
    const std::string analysis = Effect("WaxCylindersAnalysisEventEffect");
    Start(WithPowers());
    LayPower("Feed");
    PlayEvent(0, {analysis});
    // Feed alone gives the analysis nothing to uncover, so the players just hear the result.
    EXPECT_THAT(View.Said, ElementsAre("ui_choice_analysis_result"));

    LayPower("Wolf Form", "Hide");
    PlayEvent(0, {analysis});
    // Hide was played inside Wolf Form and is found all the same. The power that contains it is
    // turned up along with the Mine, while Feed stays hidden.
    EXPECT_THAT(FaceUpTrail(), ElementsAre("Wolf Form", "Mine"));
}

TEST_F(TrailEvents, MorvaneAnnouncesHisNeighboursAndHisRegion)
{
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Port",
         {"ui_morvane_announce_location_hunters character_name_pelloway", "psychic_bond_result_true region_West"}},
        {"Village",
         {"ui_morvane_announce_location_hunters character_name_ostrevan character_name_quillane",
          "psychic_bond_result_true region_West"}},
        {"Mine", {"ui_morvane_announce_location_empty", "psychic_bond_result_true region_East"}},
        {"West Sea", {"ui_morvane_announce_location_hunters character_name_tressolin"}},
    };
    for (const auto& [place, said] : cases)
    {
        // The game starts afresh for each place, because the whole list of messages is compared
        // and lines from an earlier case would spoil it.
        Start().Trail({place});
        PlayEvent(0, {Effect("MorvaneAnnounceAdjacentHunterEventEffect"), Effect("MorvaneAnnounceRegionEventEffect")});
        EXPECT_EQ(View.Said, said);
    }
}
}
}
