/*
 * Lists the cases for the events that Morvane plays, on his own turn or as answers to what the
 * hunters do. MorvanePlays runs a card in his turn, while Event prepares one for a named window
 * and is passed in with the action, or kept until that window opens. Effects with a time limit are
 * checked by stepping through the phases with AdvanceTo, up to the first phase in which they must
 * be gone.
 */
#include "content/every_card/card_table.h"

namespace Crovask::Tests
{
CardCases MorvaneEventCases()
{
    return {
        {"Customs Search", "TakesWeaponsAtTheBorder",
         [](CardTable& game) {
             const int knife = game.Hunter(Lord).Holds("Garlic").Give("Knife");
             // The ride to Antwerp crosses a border, which opens the window. The Lord, not
             // Morvane, then picks effect 1 and gives up the Knife, so his Garlic is left alone.
             game.Play(game.Ride("Antwerp"), game.Event(MorvaneSeat, "Customs Search", When::PostHunterRegionCross),
                       SelectCardResolveEffectAction{Lord, 1}, DiscardItemCardAction{Lord, {knife}});
             EXPECT_FALSE(game.Hunter(Lord).Has("Knife"));
             EXPECT_TRUE(game.Hunter(Lord).Has("Garlic"));
         }},
        {"Darkness Returns", "SkipsOneDay",
         [](CardTable& game) {
             game.AdvanceTo(TimePhase::Morvane);
             // The card is played as Morvane's phase ends, so it is passed along with the step to
             // the next day. That day is 3 and not 2.
             game.AdvanceTo(TimePhase::Day, game.Event(MorvaneSeat, "Darkness Returns", When::MorvaneEnd));
             EXPECT_EQ(game.State().Turn.DayNum, 3);
         }},
        {"Devilish Power", "ClosesTheShopsForADayAndANight",
         [](CardTable& game) {
             game.MorvanePlays("Devilish Power", SelectCardResolveEffectAction{MorvaneSeat, 0});
             // The ban takes in the next day and the night after it, and supplies are open again
             // on the following day.
             for (const TimePhase phase : {TimePhase::Day, TimePhase::Night})
                 EXPECT_FALSE(game.AdvanceTo(phase).State().CanHunterSupply(*game.Hunter(Lord)));
             EXPECT_TRUE(game.AdvanceTo(TimePhase::Day).State().CanHunterSupply(*game.Hunter(Lord)));
         }},
        {"Devilish Power", "DismissesAnAlly",
         [](CardTable& game) {
             game.Recruit(Lord, "Sister Ildreth");
             game.MorvanePlays("Devilish Power", SelectCardResolveEffectAction{MorvaneSeat, 1});
             EXPECT_FALSE(game.State().HunterAllyInPlay());
         }},
        {"Morvane's Brides", "HealOnce",
         [](CardTable& game) {
             // Five wounds are set first so that the healing has room to show: 4 of them go and 1
             // is left.
             game.Morvane().Wounded(5);
             game.UseOnce(MorvaneSeat, "Morvane's Brides");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 1);
         }},
        {"Morvane's Brides", "SwapAnEncounterEachTurn",
         [](CardTable& game) {
             game.Recruit(MorvaneSeat, "Morvane's Brides");
             // A reference, so it shows the hand as it is after the swap. The front card is given
             // up, and the card from the top of the deck joins at the back.
             const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
             const int drawn = game.PutOnTopOfDeck("Wolves");
             game.AdvanceTo(TimePhase::Morvane, DiscardEncounterCardsAction{MorvaneSeat, false, {hand.front().ID}});
             EXPECT_EQ(hand.size(), 5u);
             EXPECT_EQ(hand.back().ID, drawn);
         }},
        {"Enraged", "ForcesTheBlowAndBarsEscape",
         [](CardTable& game) {
             const auto rage = game.Event(MorvaneSeat, "Enraged", When::MorvaneCombatCardCancel);
             game.Fight({"Claws", "Escape as Mist"});
             // Dodge cancels the Claws, and that is what opens the window for Enraged. The blow
             // then lands after all, for its 2 and 1 more.
             game.Round("Dodge", "Claws");
             game.Answer(rage);
             EXPECT_EQ(game.Wounds(Lord), 2 + 1);
             game.Round("Punch", "Escape as Mist");
             // Escape as Mist would normally end the fight; here it has to go on.
             EXPECT_TRUE(game.InCombat());
         }},
        {"False Tip", "WastesTheTicket",
         [](CardTable& game) {
             game.Hunter(Lord).Holds("Express");
             game.Play(MoveByRail{Lord, game.Node("Paris"), game.Node("Lyon"), ConnectionType::RailWhite, true, true},
                       game.Event(MorvaneSeat, "False Tip", When::HunterTicketSpent));
             // The Lord stays where he was but loses both the ticket and his action, the outcome
             // that Chartered Carriage prevents.
             EXPECT_EQ(game.Hunter(Lord).Location(), "Paris");
             EXPECT_FALSE(game.Hunter(Lord).Has("Express"));
             EXPECT_TRUE(game.State().PlayerFinishedActions(Lord));
         }},
        {"Great Wolf", "MaulsOnce",
         [](CardTable& game) {
             game.UseOnce(MorvaneSeat, "Great Wolf", SelectEventCardPlayerTargetAction{MorvaneSeat, {Doctor}});
             EXPECT_EQ(game.Wounds(Doctor), 2);
         }},
        {"Great Wolf", "CoversAnEscape",
         [](CardTable& game) {
             game.Recruit(MorvaneSeat, "Great Wolf");
             game.Fight({"Claws", "Escape as Mist"});
             game.Round("Dodge", "Claws");
             game.Round("Punch", "Escape as Mist");
             // The dodged Claws do no harm, so all 3 wounds come from the round in which Morvane
             // escapes.
             EXPECT_EQ(game.Wounds(Lord), 3);
         }},
        {"Hidden Schemes", "AddAnEncounter",
         [](CardTable& game) {
             // The ID is read before the event is played, because the hand changes once the card
             // has been placed. Index 2 on the trail is Kassel.
             const int encounter = game.Morvane()->MorvaneHand().EncounterCards.front().ID;
             game.MorvanePlays("Hidden Schemes", SelectEventCardLocationTargetAction{MorvaneSeat, {2}},
                               PlaceEncounterCardAction{MorvaneSeat, encounter, 2, false});
             EXPECT_EQ(game.EncountersAt("Kassel").size(), 1u);
         }},
        {"Bertram Ashcombe", "SearchesSixEvents",
         [](CardTable& game) {
             // Seven cards go on top, but the search reaches six. Roadblock is put down first and
             // so lies seventh. It is also one of Morvane's events, so a search one card too deep
             // would leave him with three cards and not two.
             for (const char* card :
                  {"Roadblock", "Seduction", "Hypnosis", "Forewarned", "Good Luck", "Long Night", "Enraged"})
                 game.PutOnTopOfDeck(card);
             game.UseOnce(MorvaneSeat, "Bertram Ashcombe");
             EXPECT_TRUE(game.Morvane().Has("Enraged") && game.Morvane().Has("Seduction"));
             EXPECT_EQ(game.Morvane()->Hand().EventCards.size(), 2u);
         }},
        {"Bertram Ashcombe", "DrawsEachTurn",
         [](CardTable& game) {
             game.Recruit(MorvaneSeat, "Bertram Ashcombe");
             game.PutOnTopOfDeck("Seduction");
             game.AdvanceTo(TimePhase::Morvane);
             EXPECT_TRUE(game.Morvane().Has("Seduction"));
         }},
        {"Nocturnal Visit", "BringsNightToADayCombat",
         [](CardTable& game) {
             const auto visit = game.Event(MorvaneSeat, "Nocturnal Visit", When::PreCombat);
             game.Fight({"Mesmerize"});
             game.Answer(visit);
             game.Round("Punch", "Mesmerize");
             // Punch normally deals 1. It does nothing here because the fight follows the rules of
             // the night, though it takes place by day.
             EXPECT_EQ(game.Wounds(MorvaneSeat), 0);
         }},
        {"Roadblock", "ClosesTwoWays",
         [](CardTable& game) {
             game.MorvanePlays("Roadblock");
             // Each token is a prompt of its own. Both go between Paris and Metz, one on the road
             // and one on the railway.
             for (const ConnectionType way : {ConnectionType::Road, ConnectionType::RailWhite})
                 game.Answer(PlaceConnectionTokenAction{MorvaneSeat, game.Node("Paris"), game.Node("Metz"), way,
                                                        TokenType::Roadblock});
             EXPECT_EQ(game.Tokens(TokenType::Roadblock), 2);
         }},
        {"Seduction", "SavesTheVampire",
         [](CardTable& game) {
             const auto seduction = game.Event(MorvaneSeat, "Seduction", When::PreSearch);
             game.Search("Aristocratic Vampire");
             // It is the searching hunter who chooses. With effect 1 the vampire leaves the city
             // and goes back to Morvane's hand.
             game.Answer(seduction, SelectCardResolveEffectAction{Lord, 1});
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
             EXPECT_TRUE(game.Morvane().Has("Aristocratic Vampire"));
         }},
        {"Seduction", "OrBitesTheHunter",
         [](CardTable& game) {
             const auto seduction = game.Event(MorvaneSeat, "Seduction", When::PreSearch);
             game.Search("New Vampire");
             // With effect 0 the Lord takes a bite and then has to show cards; the empty lists say
             // that he has none to show. A fight follows.
             game.Answer(seduction, SelectCardResolveEffectAction{Lord, 0}, SetHunterRevealedCardsAction{Lord, {}, {}});
             EXPECT_EQ(game.Hunter(Lord).Bites(), 1);
             EXPECT_TRUE(game.InCombat());
         }},
        {"Sensationalist Press", "BuriesOneLead",
         [](CardTable& game) {
             // The press answers the first report, which reveals nothing. The second is played
             // without an answer and gives space 4, so only one lead is lost.
             game.LordPlays("Newspaper Reports",
                            game.Event(MorvaneSeat, "Sensationalist Press", When::SensationalistPress));
             EXPECT_THAT(game.Revealed(), IsEmpty());
             game.LordPlays("Newspaper Reports");
             EXPECT_THAT(game.Revealed(), ElementsAre(4));
         }},
        {"Summon Storms", "CloseTwoSeas",
         [](CardTable& game) {
             // Caen is a port on The Channel, so a storm there is enough to keep the Lord from
             // going to sea.
             game.Hunter(Lord).StartsAt("Caen");
             game.MorvanePlays("Summon Storms");
             for (const char* sea : {"The Channel", "Black Sea"})
                 game.Answer(PlaceNodeTokenAction{MorvaneSeat, game.Node(sea), TokenType::Storm, 1});
             EXPECT_EQ(game.Tokens(TokenType::Storm), 2);
             EXPECT_FALSE(game.State().CanPlayerMoveBySea(*game.Hunter(Lord), true));
         }},
        {"Unearthly Swiftness", "GivesOneMoreTurn",
         [](CardTable& game) {
             game.MorvanePlays("Unearthly Swiftness");
             game.AdvanceTo(TimePhase::Day);
             // The log keeps growing: two passes after the first turn mean that Morvane had an
             // extra one, and three after the next that he had no more.
             EXPECT_EQ(game.Logged<MorvanePassPhaseAction>().size(), 2u);
             game.AdvanceTo(TimePhase::Morvane).AdvanceTo(TimePhase::Day);
             EXPECT_EQ(game.Logged<MorvanePassPhaseAction>().size(), 3u);
         }},
        {"Vampiric Influence", "StripsAndMovesABittenHunter",
         [](CardTable& game) {
             const int knife = game.Hunter(Lord).Bitten().Give("Knife");
             // The answers follow the order of the prompts: choose the hunter, take a card from
             // him, let him show what the bite demands, then move him.
             game.MorvanePlays("Vampiric Influence", SelectEventCardPlayerTargetAction{MorvaneSeat, {Lord}},
                               MorvaneDiscardHunterCardAction{MorvaneSeat, Lord, knife, false},
                               SetHunterRevealedCardsAction{Lord, {}, {}},
                               MorvaneMoveHunterAction{std::make_shared<MoveByRoad>(game.Ride("Caen", false))});
             EXPECT_FALSE(game.Hunter(Lord).Has("Knife"));
             EXPECT_EQ(game.Hunter(Lord).Location(), "Caen");
         }},
        {"Wild Horses", "BoltTwoRoads",
         [](CardTable& game) {
             // The horses bolt only after the Lord's own ride has ended in Tours, and Morvane's
             // answer then takes him on from there to Pamplona.
             game.Play(game.Ride("Tours"), game.Event(MorvaneSeat, "Wild Horses", When::PostHunterRoad));
             game.Answer(MorvaneMoveHunterAction{std::make_shared<MoveByRoad>(game.Ride("Pamplona", false))});
             EXPECT_EQ(game.Hunter(Lord).Location(), "Pamplona");
         }},
    };
}
}
