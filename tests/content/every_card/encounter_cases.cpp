/*
 * Lists what each encounter promises when it is searched, when it ambushes, and when it matures
 * off the end of the trail. Search and Ambush bring Lord to Kassel, where the encounter waits;
 * Mature puts it in London and lets Morvane's move push it off. Each of these leaves the game at
 * the encounter's question, if it has one, and the case answers it and checks the outcome.
 * Anything that the effect depends on, such as items, positions or Morvane's combat cards, is
 * therefore arranged beforehand.
 */
#include "content/every_card/card_table.h"

namespace Crovask::Tests
{
namespace
{
// Needs a fight with a vampire under way, since it reads the card in combat directly. A card of
// another type makes the cast throw.
int VampireHealth(CardTable& game)
{
    GameState& state = game.State();
    return dynamic_cast<VampireEncounterCard&>(state.CombatState.VampireInCombat->GetCard(state)).Health;
}

// Morvane's answer when an encounter asks which hunters it strikes, with Lord as the only target.
ResolveEffectAgainstSpecificHuntersAction AgainstLord(int encounter)
{
    return {MorvaneSeat, encounter, {Lord}};
}
}

CardCases EncounterCases()
{
    return {
        {"New Vampire", "CanBeFoughtTogether",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Knife");
             // Doctor has to be in Kassel before the search, or there is nobody to offer to join.
             game.Hunter(Doctor).StartsAt("Kassel").Holds("Knife");
             game.Arm({"Claws"});
             game.Search("New Vampire");
             game.Answer(BecomeDelayedJoinCombatAction{Doctor});
             EXPECT_EQ(VampireHealth(game), 4);
             // Two Knives in the same round are enough for 4 health, and the beaten vampire leaves
             // the trail.
             game.Choose(Lord, "Knife");
             game.Choose(Doctor, "Knife");
             game.Engage("Claws");
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
         }},
        {"New Vampire", "Matures",
         [](CardTable& game) {
             game.Mature("New Vampire");
             EXPECT_EQ(game.State().Influence, 2);
         }},
        {"Reckless Vampire", "GainsInfluenceInAmbush",
         [](CardTable& game) {
             game.Arm({"Fangs"});
             game.Ambush("Reckless Vampire");
             EXPECT_EQ(VampireHealth(game), 5);
             // Influence rises after a single round of Fangs, although Lord has not been
             // mesmerized.
             game.Round("Dodge", "Fangs");
             EXPECT_EQ(game.State().Influence, 1);
         }},
        {"Reckless Vampire", "EndsTheSearchWhenItWinsTheGame",
         [](CardTable& game) {
             // Starts Influence so high that the bite decides the game.
             game.Influence(12);
             game.Arm({"Mesmerize", "Fangs"});
             // Placed before Search adds the Reckless Vampire, so Kassel holds two encounters and
             // the search asks for an order. The newcomer is last in the list, hence back(), and
             // is put first. The game must end with this second vampire still unfought.
             const int next = game.PlaceEncounter("Kassel", "New Vampire");
             game.Search("Reckless Vampire");
             game.Answer(SearchOrderedEncountersAction{
                 Lord, game.Node("Kassel"), {game.EncountersAt("Kassel").back().ID, next}});
             game.Round("Dodge", "Mesmerize");
             game.Round("Punch", "Fangs");
             game.Answer(SetHunterRevealedCardsAction{Lord, {}, {}});
             EXPECT_TRUE(game.IsOver());
         }},
        {"Reckless Vampire", "MaturesAlone",
         [](CardTable& game) {
             // A New Vampire maturing by itself is worth 2 Influence, so a total of 3 shows that
             // only the Reckless Vampire, which comes first in the order, took effect.
             const int other = game.PlaceEncounter("London", "New Vampire");
             const int reckless = game.Mature("Reckless Vampire");
             game.Answer(MatureOrderedEncountersAction{MorvaneSeat, {reckless, other}});
             EXPECT_EQ(game.State().Influence, 3);
         }},
        {"Aristocratic Vampire", "EscapesFromTheFourthRound",
         [](CardTable& game) {
             game.Arm({"Escape as Mist"});
             game.Search("Aristocratic Vampire");
             EXPECT_EQ(VampireHealth(game), 7);
             // Holding only Escape as Mist, the vampire still has to stay for four rounds, while
             // Morvane gets away with it in the second. Having escaped unbeaten, it remains in
             // Kassel.
             for (const char* card : {"Dodge", "Punch", "Dodge", "Punch"})
                 game.Round(card, "Escape as Mist");
             EXPECT_FALSE(game.InCombat());
             EXPECT_EQ(game.EncountersAt("Kassel").size(), 1u);
         }},
        {"Aristocratic Vampire", "MaturesAndShortensTheTrail",
         [](CardTable& game) {
             game.Mature("Aristocratic Vampire");
             EXPECT_EQ(game.State().Influence, 4);
             EXPECT_EQ(game.State().LocationTrail.size(), 4u);
             // What is left of the trail stays closed to him for as long as it is there.
             for (const char* city : {"Lyon", "Tours"})
             {
                 // It is already Morvane's phase, so the game must pass through Day to give him
                 // another turn.
                 game.AdvanceTo(TimePhase::Day).AdvanceTo(TimePhase::Morvane);
                 // Takes his location from the state, because he sets out from Dijon the first
                 // time and from Lyon the second.
                 game.Play(MorvaneMoveByRoad{MorvaneSeat, game.Morvane()->Location->ID, game.Node(city),
                                             EncounterCardRef(), true});
             }
             EXPECT_FALSE(game.Morvane()->PathFinder.CanMoveToNode(&game.State().RequireNode(game.Node("Kassel"))));
         }},
        {"Bats", "HarryTheHunter",
         [](CardTable& game) {
             game.Ambush("Bats");
             EXPECT_TRUE(game.Hunter(Lord)->IsImpairedByBats());
         }},
        {"Bats", "MatureTwoRoadsAway",
         [](CardTable& game) {
             // Lord must be in Chester before the bats mature, since the question about where they
             // strike follows at once.
             game.Hunter(Lord).StartsAt("Chester");
             const int bats = game.Mature("Bats");
             game.Answer(ResolveEffectInLocationAction{MorvaneSeat, bats, {game.Node("Chester")}});
             EXPECT_TRUE(game.Hunter(Lord)->IsImpairedByBats());
         }},
        {"Rats", "GnawAtEveryItem",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Knife").Holds("Garlic");
             game.Search("Rats");
             // One wound for each item: Knife and Garlic make 2. The case below has only a Knife
             // and expects 1.
             EXPECT_EQ(game.Wounds(Lord), 2);
         }},
        {"Rats", "MatureInTheRegion",
         [](CardTable& game) {
             game.Hunter(Lord).StartsAt("Cork").Holds("Knife");
             const int rats = game.Mature("Rats");
             game.Answer(ResolveEffectInLocationAction{MorvaneSeat, rats, {game.Node("Cork")}});
             EXPECT_EQ(game.Wounds(Lord), 1);
         }},
        {"Wolves", "FearWeapons",
         [](CardTable& game) {
             // Give returns the card's ID, which the answer below needs to name the weapon shown;
             // Holds does not serve for that.
             const int knife = game.Hunter(Lord).Give("Knife");
             game.Search("Wolves");
             game.Answer(RevealItemCardsAction{Lord, MorvaneSeat, {knife}});
             EXPECT_EQ(game.Wounds(Lord), 2);
         }},
        {"Wolves", "MatureAcrossTheRegion",
         [](CardTable& game) {
             game.Hunter(Lord).StartsAt("Cork");
             game.Mature("Wolves");
             // NullCardID shows no weapon, which costs 3 wounds against 2 in the case above.
             // Doctor, who is elsewhere, is spared.
             game.Answer(RevealItemCardsAction{Lord, MorvaneSeat, {NullCardID}});
             EXPECT_EQ(game.Wounds(Lord), 3);
             EXPECT_EQ(game.Wounds(Doctor), 0);
         }},
        {"Thrall Mob", "BeatsWhoeverDoesNotPay",
         [](CardTable& game) {
             game.Search("Thrall Mob");
             // Declines to give up an item, so the mob's full 3 wounds fall on Lord.
             game.Answer(DiscardItemCardAction{Lord, {NullCardID}});
             EXPECT_EQ(game.Wounds(Lord), 3);
         }},
        {"Thrall Mob", "MaturesIntoRoadblocks",
         [](CardTable& game) {
             game.Mature("Thrall Mob");
             // Each roadblock is a question of its own, so there is one answer for each road out
             // of London.
             for (const char* city : {"Bristol", "Lincoln"})
                 game.Answer(PlaceConnectionTokenAction{MorvaneSeat, game.Node("London"), game.Node(city),
                                                        ConnectionType::Road, TokenType::Roadblock});
             EXPECT_EQ(game.Tokens(TokenType::Roadblock), 2);
         }},
        {"Thrall Bodyguards", "HangBackFromAWeapon",
         [](CardTable& game) {
             const int knife = game.Hunter(Lord).Give("Knife");
             game.Search("Thrall Bodyguards");
             game.Answer(RevealItemCardsAction{Lord, MorvaneSeat, {knife}});
             EXPECT_EQ(game.Wounds(Lord), 1);
         }},
        {"Thrall Bodyguards", "MatureAndWaitForACombat",
         [](CardTable& game) {
             const int guards = game.Mature("Thrall Bodyguards");
             // Maturing took Morvane to Dijon. This puts him back in Metz, where Fight sends Lord.
             game.Trail({"Metz"});
             game.Fight({"Claws"});
             // The guards join in when the combat starts. No weapon is shown, so they deal 3
             // wounds, not the 1 of the search above, and then they leave play.
             game.Answer(AgainstLord(guards), RevealItemCardsAction{Lord, MorvaneSeat, {NullCardID}});
             EXPECT_EQ(game.Wounds(Lord), 3);
             EXPECT_THAT(game.Morvane()->MorvaneHand().FaceupCardsInPlay, IsEmpty());
         }},
        {"Saboteur", "PunishesHaste",
         [](CardTable& game) {
             const int ticket = game.Hunter(Lord).Give("Express");
             game.Search("Saboteur");
             // NoSeat turns down the delay, so Lord pays with the ticket and 2 wounds.
             game.Answer(BecomeDelayedAction{NoSeat}, DiscardRailTicketAction{Lord, {ticket}});
             EXPECT_EQ(game.Wounds(Lord), 2);
             EXPECT_FALSE(game.Hunter(Lord).Has("Express"));
         }},
        {"Spy", "MaturesAndStealsTickets",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Express").Holds("Mail Train");
             // Both tickets go, though a single target is named.
             game.Answer(AgainstLord(game.Mature("Spy")));
             EXPECT_THAT(game.Hunter(Lord)->HunterHand().RailTickets, IsEmpty());
         }},
        {"Hoax", "Delays",
         [](CardTable& game) {
             game.Search("Hoax");
             EXPECT_TRUE(game.Hunter(Lord)->IsDelayed());
         }},
        {"Hoax", "MaturesAndRecoversAnEvent",
         [](CardTable& game) {
             // Lord's supply action draws this card into the discards, where the matured Hoax can
             // find it. That must happen before Mature, which runs on to Morvane's phase.
             const int roadblock = game.PutOnTopOfDeck("Roadblock");
             game.Play(SupplyAction{Lord, game.Node("Paris")});
             game.Mature("Hoax");
             game.Answer(ReceiveMorvaneEventCardFromDiscardAction{MorvaneSeat, roadblock});
             EXPECT_TRUE(game.Morvane().Has("Roadblock"));
         }},
        {"Desecrated Soil", "StaysUntilHallowed",
         [](CardTable& game) {
             game.Search("Desecrated Soil");
             game.Answer(RevealItemCardsAction{Lord, MorvaneSeat, {NullCardID}});
             EXPECT_EQ(game.Wounds(Lord), 1);
             const int crucifix = game.Hunter(Lord).Give("Crucifix");
             game.AdvanceTo(TimePhase::Night);
             // Searches directly, because Search would lay a second Desecrated Soil in Kassel. The
             // Crucifix is given only now, so the first search shows that the soil stays without
             // it.
             game.Play(SearchAction{Lord, game.Node("Kassel")}, RevealItemCardsAction{Lord, MorvaneSeat, {crucifix}});
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
         }},
        {"Desecrated Soil", "MaturesAndHeals",
         [](CardTable& game) {
             // He needs wounds to heal: 5 go down to 2, so the soil restores 3.
             game.Morvane().Wounded(5);
             game.Mature("Desecrated Soil");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2);
             EXPECT_EQ(game.State().Influence, 1);
         }},
        {"Unnatural Fog", "TrapsTheHunter",
         [](CardTable& game) {
             game.Ambush("Unnatural Fog");
             EXPECT_FALSE(game.State().CanPlayerMoveByRoad(*game.Hunter(Lord), true));
         }},
        {"Unnatural Fog", "MaturesInTheRegion",
         [](CardTable& game) {
             game.Mature("Unnatural Fog");
             // The place asked for is a city other than London, which shows that the fog reaches
             // into the region.
             game.Answer(PlaceNodeTokenAction{MorvaneSeat, game.Node("Chester"), TokenType::Fog, 1});
             EXPECT_EQ(game.Tokens(TokenType::Fog), 1);
         }},
    };
}
}
