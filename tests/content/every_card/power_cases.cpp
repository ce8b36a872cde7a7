/*
 * Table of play-through cases for Morvane's power cards. Each row gives a card, a case name and a
 * lambda that drives a CardTable. The lambda has UsePower bring the game to Morvane's phase and
 * play the card, answers whatever question follows, then checks the trail, the wounds or what was
 * revealed.
 */
#include "content/every_card/card_table.h"

#include "state/hideout.h"

namespace Crovask::Tests
{
namespace
{
// The default is a default-constructed reference inside the optional, not an empty optional, so a
// case that names no card still hands the action a value.
void UsePower(CardTable& game, std::string_view power, std::optional<CardRef> with = EncounterCardRef())
{
    game.AdvanceTo(TimePhase::Morvane);
    EXPECT_TRUE(PowerCardRef(game.Card(power).ID).IsUsable(*game.Morvane(), game.State()));
    game.Play(MorvaneUsePowerCardAction{MorvaneSeat, game.Card(power).ID, with});
}
}

CardCases PowerCases()
{
    return {
        {"Hide", "StaysPutUntilTheCityIsFound",
         [](CardTable& game) {
             UsePower(game, "Hide", game.Morvane()->MorvaneHand().EncounterCards.front());
             EXPECT_EQ(game.Morvane().Location(), "Metz");
             EXPECT_EQ(game.EncountersAt("Hide").size(), 1u);
             EXPECT_THAT(game.Revealed(), IsEmpty());
             // Hide added a place to the trail without moving him, so one ride into Metz uncovers
             // places 1 and 2 together.
             game.AdvanceTo(TimePhase::Day).Play(game.Ride("Metz"));
             EXPECT_THAT(game.Revealed(), ElementsAre(1, 2));
         }},
        {"Wolf Form", "RunsTwoRoadsForOneHealth",
         [](CardTable& game) {
             UsePower(game, "Wolf Form", game.Card("Lyon"));
             EXPECT_EQ(game.Morvane().Location(), "Lyon");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 1);
             EXPECT_THAT(game.State().LocationTrail.front()->EncounterCards, IsEmpty());
         }},
        {"Misdirect", "LetsHimDoubleBack",
         [](CardTable& game) {
             game.PlaceEncounter("Stuttgart", "Rats");
             UsePower(game, "Misdirect");
             // The encounter was laid at Stuttgart beforehand so that there is something for this
             // choice to remove.
             game.Answer(SelectEventCardLocationTargetAction{MorvaneSeat, {1}});
             EXPECT_THAT(game.EncountersAt("Misdirect"), IsEmpty());
             EXPECT_TRUE(game.Morvane()->PathFinder.CanMoveToNode(&game.State().RequireNode(game.Node("Stuttgart"))));
             EXPECT_FALSE(game.State().PlayerFinishedActions(MorvaneSeat));
         }},
        {"Dark Call", "CyclesFourEncounters",
         [](CardTable& game) {
             UsePower(game, "Dark Call");
             // A reference, not a copy: the second size check reads the hand after the discard, 9
             // - 4 = 5.
             const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
             ASSERT_EQ(hand.size(), 9u);
             game.Answer(
                 DiscardEncounterCardsAction{MorvaneSeat, true, {hand[0].ID, hand[1].ID, hand[2].ID, hand[3].ID}});
             EXPECT_EQ(hand.size(), 5u);
             EXPECT_EQ(game.Wounds(MorvaneSeat), 1);
         }},
        {"Feed", "HealsThreeInPlainSight",
         [](CardTable& game) {
             // Five wounds less the three healed leave the 2 checked below.
             game.Morvane().Wounded(5);
             UsePower(game, "Feed");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2);
             EXPECT_THAT(game.Revealed(), ElementsAre(1));
         }},
    };
}
}
