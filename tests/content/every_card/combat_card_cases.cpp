/*
 * Lists what each of Morvane's combat cards promises, with a short scripted fight as proof. A case
 * sets phase, items and positions first, because Fight gathers the hunters and starts the combat
 * at once. It then plays rounds, answers whatever question a card raises, and compares wounds,
 * bites or location. Fight arms him with the named cards only, so the card under test is in his
 * hand.
 */
#include "content/every_card/card_table.h"

namespace Crovask::Tests
{
CardCases CombatCardCases()
{
    return {
        {"Claws", "DealTwoByDay",
         [](CardTable& game) {
             game.Fight({"Claws"});
             game.Round("Punch", "Claws");
             EXPECT_EQ(game.Wounds(Lord), 2);
         }},
        {"Claws", "ReachASecondHunterByNight",
         [](CardTable& game) {
             game.AdvanceTo(TimePhase::Night);
             // Doctor must be in Metz before Fight, which takes in only those already there.
             game.Hunter(Doctor).StartsAt("Metz");
             game.Fight({"Claws"});
             game.Choose(Lord, "Punch");
             game.Choose(Doctor, "Punch");
             game.Engage("Claws");
             // Lord takes the full 2 wounds as the engaged hunter, and the second target takes 1.
             game.Answer(SelectCombatCardEffectTargetAction{MorvaneSeat, {Doctor}});
             EXPECT_EQ(game.Wounds(Lord), 2);
             EXPECT_EQ(game.Wounds(Doctor), 1);
         }},
        {"Fangs", "DrainAndBiteOnlyTheMesmerized",
         [](CardTable& game) {
             game.Morvane().Wounded(5);
             game.Fight({"Fangs", "Mesmerize"});
             // Without Mesmerize first, Fangs only drains: Lord loses 1 health, Morvane goes from
             // 5 wounds to 4, and no bite follows. The same pair of cards bites after the
             // Mesmerize round, which also brings 1 Influence.
             game.Round("Dodge", "Fangs");
             EXPECT_EQ(game.Wounds(Lord), 1);
             EXPECT_EQ(game.Wounds(MorvaneSeat), 4);
             EXPECT_EQ(game.Hunter(Lord).Bites(), 0);
             game.Round("Punch", "Mesmerize");
             game.Round("Dodge", "Fangs");
             game.Answer(SetHunterRevealedCardsAction{Lord, {}, {}});
             EXPECT_EQ(game.Hunter(Lord).Bites(), 1);
             EXPECT_EQ(game.State().Influence, 1);
         }},
        {"Mesmerize", "BluntsWeapons",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Knife");
             game.Fight({"Mesmerize"});
             game.Round("Knife", "Mesmerize");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 1);
         }},
        {"Mesmerize", "CancelsByNight",
         [](CardTable& game) {
             game.AdvanceTo(TimePhase::Night);
             game.Fight({"Mesmerize"});
             game.Round("Punch", "Mesmerize");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 0);
         }},
        {"Strength", "BreaksAWeaponOrElseBones",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Knife");
             game.Fight({"Strength"});
             // Strength spends itself on the Knife, so neither side is hurt. In the next round
             // there is no weapon to break, and Lord takes 3.
             game.Round("Knife", "Strength");
             EXPECT_FALSE(game.Hunter(Lord).Has("Knife"));
             EXPECT_EQ(game.Wounds(Lord) + game.Wounds(MorvaneSeat), 0);
             game.Round("Punch", "Strength");
             EXPECT_EQ(game.Wounds(Lord), 3);
         }},
        {"Plotting", "ForcesOneCardThrough",
         [](CardTable& game) {
             game.Fight({"Plotting", "Claws"});
             game.Round("Dodge", "Plotting");
             // Picks the card at the front of the deck, read after the round because dealing
             // changes the deck.
             game.Answer(PlottingSelectCardAction{MorvaneSeat, game.State().MorvaneCombatCards.Deck.Cards.front().ID});
             game.Round("Punch", "Claws");
             // Morvane is asked at each Claws round until he says yes. Declining leaves the
             // ordinary 2 wounds; accepting sends Claws through a Dodge for 2 more, which makes 4.
             game.Answer(YesNoChoiceAction{MorvaneSeat, false});
             game.Round("Dodge", "Claws");
             game.Answer(YesNoChoiceAction{MorvaneSeat, true});
             EXPECT_EQ(game.Wounds(Lord), 4);
             game.Round("Punch", "Claws");
             // The offer is used up, so the next question after a Claws round goes to Lord.
             EXPECT_EQ(game.AskedSeat(), Lord);
         }},
        {"Escape as Bat", "FliesTwoRoads",
         [](CardTable& game) {
             game.Fight({"Escape as Bat", "Claws"});
             // A round is spent on Claws first, since an escape does not work in the opening
             // round, as the Escape as Mist case shows.
             game.Round("Dodge", "Claws");
             game.Round("Punch", "Escape as Bat");
             // Set while the round is resolved, so it can be read only now, and the move must name
             // this card.
             const CardRef bat = *game.State().CombatState.EscapeAsBatResolvedCard;
             game.Answer(EscapeAsBatChoiceAction{MorvaneSeat, true},
                         MorvaneMoveByRoad{MorvaneSeat, game.Node("Metz"), game.Node("Lyon"), bat, false});
             EXPECT_EQ(game.Morvane().Location(), "Lyon");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 0);
         }},
        {"Escape as Mist", "WorksOnlyAfterMoreCardsThanDespair",
         [](CardTable& game) {
             game.Fight({"Escape as Mist"});
             // With one card played he is held in combat; the second ends it. Unlike the bat, the
             // mist leaves him in Metz.
             game.Round("Dodge", "Escape as Mist");
             EXPECT_TRUE(game.InCombat());
             game.Round("Punch", "Escape as Mist");
             EXPECT_FALSE(game.InCombat());
             EXPECT_EQ(game.Morvane().Location(), "Metz");
         }},
    };
}
}
