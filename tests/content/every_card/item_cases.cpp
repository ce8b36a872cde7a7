/*
 * Covers the cards that a hunter uses in combat, against encounters or on the road, with one row
 * for each promise. The combat cases open with Fight, which lists the cards Morvane will play,
 * then run rounds and read the wounds on both sides. DamageOf measures a single item and adds a
 * neutral round after it, so fights that use it must also give Morvane Claws. Items that answer a
 * window instead are named by the ID that Give returns.
 */
#include "content/every_card/card_table.h"

namespace Crovask::Tests
{
namespace
{
/// The damage that Lord Tressolin's item does in one round against Morvane's card.
int DamageOf(CardTable& game, const std::string& item, const std::string& against)
{
    // The difference is taken so that wounds from earlier rounds do not count. It is a net figure:
    // health that Morvane regains in these two rounds lowers it.
    const int before = game.Wounds(MorvaneSeat);
    game.Round(item, against);
    // No card can be played twice running.
    game.Round("Dodge", "Claws");
    return game.Wounds(MorvaneSeat) - before;
}
}

CardCases ItemCases()
{
    return {
        {"Punch", "DealsOneAndCancelsPlotting",
         [](CardTable& game) {
             game.Fight({"Plotting", "Claws"});
             // Punch deals 1, the base figure for the sums in later cases.
             EXPECT_EQ(DamageOf(game, "Punch", "Plotting"), 1);
         }},
        {"Dodge", "CancelsStrength",
         [](CardTable& game) {
             game.Fight({"Strength"});
             game.Round("Dodge", "Strength");
             // Neither side is hurt, so one sum of 0 covers both.
             EXPECT_EQ(game.Wounds(Lord) + game.Wounds(MorvaneSeat), 0);
         }},
        {"Escape", "LeavesAfterTheBlow",
         [](CardTable& game) {
             game.Fight({"Claws"});
             game.Round("Escape", "Claws");
             // The Claws still land for 2 before the Lord gets away.
             EXPECT_EQ(game.Wounds(Lord), 2);
             EXPECT_FALSE(game.InCombat());
         }},
        {"Knife", "CutsDeeperWhenItCancels",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Knife");
             game.Fight({"Fangs", "Claws"});
             // Claws are not cancelled and give the plain 2; Fangs are, and give 3. Measured as a
             // running total the second figure would read 5.
             EXPECT_EQ(DamageOf(game, "Knife", "Claws"), 2);
             EXPECT_EQ(DamageOf(game, "Knife", "Fangs"), 3);
         }},
        {"Pistol", "DealsTwoAndDownsTheBat",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Pistol");
             game.Fight({"Escape as Bat", "Claws"});
             game.Round("Dodge", "Claws");
             // DamageOf plays one more round after the shot, so Morvane must still be in the
             // fight: the Bat did not carry him off.
             EXPECT_EQ(DamageOf(game, "Pistol", "Escape as Bat"), 2);
         }},
        {"Rifle", "IsBetterFromBehind",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Rifle");
             game.Hunter(Doctor).StartsAt("Metz").Holds("Rifle");
             game.Fight({"Claws"});
             // Round picks a card for the Lord alone. With two hunters each makes a choice first,
             // and Engage then plays Morvane's card.
             game.Choose(Lord, "Rifle");
             game.Choose(Doctor, "Rifle");
             game.Engage("Claws");
             // One rifle deals the 2 of a hunter face to face, the other the 4 of one behind, for
             // 6 in all.
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2 + 4);
         }},
        {"Stake", "NeedsHimToLeanIn",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Stake");
             game.Fight({"Fangs", "Claws"});
             EXPECT_EQ(DamageOf(game, "Stake", "Claws"), 1);
             // Written as 5 less 1 because only the net change can be seen: 4 wounds more than
             // before the round.
             EXPECT_EQ(DamageOf(game, "Stake", "Fangs"), 5 - 1);
         }},
        {"Crucifix", "BurnsWhenItCancels",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Crucifix");
             game.Fight({"Mesmerize", "Claws"});
             EXPECT_EQ(DamageOf(game, "Crucifix", "Claws"), 1);
             // The cancelled Mesmerize raises the damage from 1 to 3.
             EXPECT_EQ(DamageOf(game, "Crucifix", "Mesmerize"), 3);
         }},
        {"Garlic", "PunishesLaterClaws",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Garlic");
             game.Fight({"Claws"});
             EXPECT_EQ(DamageOf(game, "Garlic", "Claws"), 1);
             // Punch gives its usual 1 and the Garlic played earlier adds another, so the item
             // works beyond its own round.
             EXPECT_EQ(DamageOf(game, "Punch", "Claws"), 1 + 1);
         }},
        {"Holy Circle", "CancelsTwoCards",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Holy Circle");
             game.Fight({"Strength", "Fangs"});
             // The first two rounds are both covered, Strength by the Circle itself and Fangs in
             // the round after. By the third the protection is used up and Strength deals 3.
             game.Round("Holy Circle", "Strength");
             game.Round("Dodge", "Fangs");
             EXPECT_EQ(game.Wounds(Lord), 0);
             EXPECT_FALSE(game.Hunter(Lord).Has("Holy Circle"));
             game.Round("Punch", "Strength");
             EXPECT_EQ(game.Wounds(Lord), 3);
         }},
        {"Holy Bullets", "AddThreeToAGun",
         [](CardTable& game) {
             // Holds returns the hunter and can be chained; Give returns the ID of the new card,
             // so it comes last.
             const int bullets = game.Hunter(Lord).Holds("Pistol").Give("Holy Bullets");
             game.Fight({"Claws"});
             game.Round("Pistol", "Claws");
             // The bullets are offered only after the gun has resolved, so this answer must follow
             // the round. They add 3 to the Pistol's 2 and are spent.
             game.Answer(InvokeItemCardAction{Lord, bullets, ItemPlayTriggers::PostGunResolve});
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2 + 3);
             EXPECT_FALSE(game.Hunter(Lord).Has("Holy Bullets"));
         }},
        {"Garlic Wreath", "StopsTheFirstBite",
         [](CardTable& game) {
             const int wreath = game.Hunter(Lord).Give("Garlic Wreath");
             game.Fight({"Mesmerize", "Fangs"});
             game.Answer(InvokeItemCardAction{Lord, wreath, ItemPlayTriggers::PreCombat});
             // Mesmerize comes first to show that the wreath is not used up by a round without a
             // bite. The next Fangs are stopped, and the Fangs after those do bite.
             game.Round("Dodge", "Mesmerize");
             game.Round("Punch", "Fangs");
             EXPECT_EQ(game.Hunter(Lord).Bites(), 0);
             game.Round("Dodge", "Fangs");
             EXPECT_EQ(game.Hunter(Lord).Bites(), 1);
         }},
        {"Garlic Wreath", "MayBeChosenAheadOfItsTwin",
         [](CardTable& game) {
             const int older = game.Hunter(Lord).Give("Garlic Wreath");
             const int newer = game.Hunter(Lord).Give("Garlic Wreath");
             game.Fight({"Mesmerize", "Fangs"});
             // Both IDs go into one answer, with the newer card first. One status effect and one
             // card left in hand show that a single wreath was spent.
             game.Answer(InvokeItemCardsAction{Lord, {newer, older}, ItemPlayTriggers::PreCombat});
             EXPECT_TRUE(game.InCombat());
             EXPECT_EQ(game.Hunter(Lord)->CombatStatusEffects.size(), 1U);
             EXPECT_EQ(game.Hunter(Lord)->Hand().ItemCards.size(), 1U);
         }},
        {"Heavenly Host", "DestroysAVampire",
         [](CardTable& game) {
             const int host = game.Hunter(Lord).Give("Heavenly Host");
             game.Search("Aristocratic Vampire");
             // The Host has to be played before the search resolves. It then removes the vampire
             // from Kassel and is used up.
             game.Answer(InvokeItemCardAction{Lord, host, ItemPlayTriggers::PreSearch});
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
             EXPECT_FALSE(game.Hunter(Lord).Has("Heavenly Host"));
         }},
        {"Dogs", "SeeOffWolves",
         [](CardTable& game) {
             const int dogs = game.Hunter(Lord).Give("Dogs");
             game.Ambush("Wolves");
             // Dogs have a window of their own in an ambush. The wolves leave before they can
             // wound, and the card is spent.
             game.Answer(InvokeItemCardAction{Lord, dogs, ItemPlayTriggers::PreAmbushDogs});
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
             EXPECT_EQ(game.Wounds(Lord), 0);
             EXPECT_FALSE(game.Hunter(Lord).Has("Dogs"));
         }},
        {"Fast Horses", "RideTheYellowNumber",
         [](CardTable& game) {
             // The horses go by the yellow number of a ticket, so a known one is placed on top of
             // the deck to make Turin reachable.
             game.PutOnTopOfDeck("Grand Express");
             const int horses = game.Hunter(Lord).Give("Fast Horses");
             game.Play(InvokeItemCardAction{Lord, horses, ItemPlayTriggers::AsAction}, game.Ride("Turin", false));
             EXPECT_EQ(game.Hunter(Lord).Location(), "Turin");
             // Unlike Dogs or the Host, the horses stay in hand; what they cost is the Lord's
             // action.
             EXPECT_TRUE(game.Hunter(Lord).Has("Fast Horses"));
             EXPECT_TRUE(game.State().PlayerFinishedActions(Lord));
         }},
    };
}
}
