/*
 * Lists the cases for event cards on the hunters' side, each row pairing a card and a promise with
 * a lambda that proves it. A lambda arranges the board, plays the card together with the answers
 * to its prompts in the order they are asked, and then checks the state. Recruit puts an ally into
 * play for its lasting effect, while UseOnce takes the one-off effect instead. Actions count the
 * spaces of the trail from 0, but Revealed reports them from 1. A card that is played in a window
 * such as PreCombat is made ready before the step that opens that window.
 */
#include "content/every_card/card_table.h"

namespace Crovask::Tests
{
namespace
{
Task<> BiteLord(GameState& state, GameController&)
{
    // This is no coroutine: it hands on the task that Bite returns, and the caller awaits that
    // one.
    return state.PlayerAt(Lord).Bite();
}

Task<> StrikeLordDown(GameState& state, GameController&)
{
    // The damage equals all the health that is left, so the blow is fatal whatever health the Lord
    // starts with.
    co_await state.PlayerAt(Lord).TakeDamage(state.PlayerAt(Lord).Health());
}

// The answer to a prompt that wants one hunter: Picks(Lord, Doctor) is the Lord choosing the
// Doctor.
SelectEventCardPlayerTargetAction Picks(int chooser, int hunter)
{
    return {chooser, {hunter}};
}
}

CardCases HunterEventCases()
{
    return {
        {"Behind the Veil", "DiscardsAnEncounter",
         [](CardTable& game) {
             // A reference, so the size checked at the end is that of the hand after the discard.
             // The card itself is copied out first, because hand[2] may be another card by then.
             const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
             const EncounterCardRef unwanted = hand[2];
             game.LordPlays("Behind the Veil", DiscardEncounterCardsAction{Lord, true, {unwanted.ID}});
             EXPECT_TRUE(game.State().EncounterCards.Discard.Contains(unwanted));
             EXPECT_EQ(hand.size(), 5u);
         }},
        {"Blood Transfusion", "TradesHealthForABite",
         [](CardTable& game) {
             game.Hunter(Doctor).StartsAt("Paris").Bitten().Holds("Knife");
             game.LordPlays("Blood Transfusion", Picks(Lord, Doctor));
             EXPECT_EQ(game.Hunter(Doctor).Bites(), 0);
             // The two wounds are the Lord's price for the bite that the Doctor loses.
             EXPECT_EQ(game.Wounds(Lord), 2);
         }},
        {"Chartered Carriage", "IsAFreeMove",
         [](CardTable& game) {
             // A ride granted by a card passes false here; a hunter's own ride, as in Long Night,
             // leaves the argument out. The Lord must still be able to move afterwards.
             game.LordPlays("Chartered Carriage", game.Ride("Tours", false));
             EXPECT_EQ(game.Hunter(Lord).Location(), "Tours");
             EXPECT_TRUE(game.State().CanPlayerMove(*game.Hunter(Lord)));
         }},
        {"Chartered Carriage", "CancelsAFalseTip",
         [](CardTable& game) {
             // The journey by rail needs a ticket to spend, and spending it is what opens the
             // window for False Tip.
             game.Hunter(Lord).Holds("Express");
             const auto tip = game.Event(MorvaneSeat, "False Tip", When::HunterTicketSpent);
             // The answers nest: the tip replies to the journey and the carriage replies to the
             // tip, so their order matters.
             game.Play(MoveByRail{Lord, game.Node("Paris"), game.Node("Lyon"), ConnectionType::RailWhite, true, true},
                       tip, game.Event(Lord, "Chartered Carriage", When::FalseTip));
             EXPECT_EQ(game.Hunter(Lord).Location(), "Lyon");
             // The flag must be down again once the journey is done, so that it does not carry
             // over to a later tip.
             EXPECT_FALSE(game.State().EventState.FalseTipPrevented);
         }},
        {"Consecrated Ground", "BarsTwoCitiesWithAHost",
         [](CardTable& game) {
             // The Host's ID is kept because the Doctor has to name the card when he reveals it.
             const int host = game.Hunter(Doctor).Give("Heavenly Host");
             game.LordPlays("Consecrated Ground",
                            PlaceNodeTokenAction{Lord, game.Node("Dijon"), TokenType::Consecrated, 1},
                            RevealItemCardsAction{Doctor, MorvaneSeat, {host}},
                            PlaceNodeTokenAction{Doctor, game.Node("Antwerp"), TokenType::HeavenlyHost, 1});
             EXPECT_EQ(game.Tokens(TokenType::HeavenlyHost), 1);
             // One turn of Morvane's separates the two kinds of token: the Host's is gone by the
             // next day, while the consecrated one stays.
             game.AdvanceTo(TimePhase::Morvane).AdvanceTo(TimePhase::Day);
             EXPECT_EQ(game.Tokens(TokenType::HeavenlyHost), 0);
             EXPECT_EQ(game.Tokens(TokenType::Consecrated), 1);
         }},
        {"Escape Routes", "CallOffTheCombat",
         [](CardTable& game) {
             const auto routes = game.Event(Lord, "Escape Routes", When::PreCombat);
             game.Fight({"Claws"});
             // Effect 0 ends the fight for everyone; the next case takes effect 1, which removes a
             // single hunter. NoSeat means that nobody is left with a prompt to answer.
             game.Answer(routes, SelectCardResolveEffectAction{Lord, 0});
             EXPECT_EQ(game.AskedSeat(), NoSeat);
         }},
        {"Escape Routes", "TakeOneHunterOut",
         [](CardTable& game) {
             // Metz puts the Doctor into the same fight as the Lord, as in the Rifle case, so
             // there is a second hunter to take out.
             game.Hunter(Doctor).StartsAt("Metz");
             const auto routes = game.Event(Lord, "Escape Routes", When::PreCombat);
             game.Fight({"Claws"});
             game.Answer(routes, SelectCardResolveEffectAction{Lord, 1}, Picks(Lord, Doctor));
             // ElementsAre checks the order too: the Lord first, then Morvane.
             EXPECT_THAT(game.State().CombatState.PlayersInCombat, ElementsAre(&*game.Hunter(Lord), &*game.Morvane()));
         }},
        {"Evil Presence", "IsFeltNextDoor",
         [](CardTable& game) {
             game.LordPlays("Evil Presence");
             EXPECT_TRUE(game.View().ShowedNotice("ui_morvane_announce_location_hunters"));
         }},
        {"Excellent Weather", "LiftsFog",
         [](CardTable& game) {
             // The Lord starts in Paris, so the fog lies on his own city, and whether he can move
             // shows that it has lifted.
             game.PlaceToken(TokenType::Fog, "Paris");
             game.LordPlays("Excellent Weather", SelectCardResolveEffectAction{Lord, 0},
                            RemoveNodeTokenAction{Lord, TokenType::Fog, game.Node("Paris")});
             EXPECT_TRUE(game.State().CanPlayerMove(*game.Hunter(Lord)));
         }},
        {"Forewarned", "AvoidsAnAmbush",
         [](CardTable& game) {
             const auto warning = game.Event(Lord, "Forewarned", When::AmbushByNonVampire);
             game.Ambush("Bats");
             game.Answer(warning);
             // Both halves count: the bats did not take effect, and their card has left the city
             // as well.
             EXPECT_FALSE(game.Hunter(Lord)->IsImpairedByBats());
             EXPECT_THAT(game.EncountersAt("Kassel"), IsEmpty());
         }},
        {"Good Luck", "DismissesHisAlly",
         [](CardTable& game) {
             game.Recruit(MorvaneSeat, "Great Wolf");
             game.LordPlays("Good Luck", SelectCardResolveEffectAction{Lord, 0});
             EXPECT_FALSE(game.State().MorvaneAllyInPlay());
         }},
        {"Great Strength", "ShrugsOffABiteAndAFatalBlow",
         [](CardTable& game) {
             // The card is played twice, once for each window it answers: before a bite and before
             // a fatal blow.
             game.Run(BiteLord, game.Event(Lord, "Great Strength", When::PreBite));
             game.Run(StrikeLordDown, game.Event(Lord, "Great Strength", When::PreFatalDamage));
             // Neither number goes below zero, so a sum of 0 proves that both are 0.
             EXPECT_EQ(game.Hunter(Lord).Bites() + game.Wounds(Lord), 0);
         }},
        {"Heroic Leap", "SavesACompanion",
         [](CardTable& game) {
             // The Doctor stands in Paris with the Lord. He plays the card, and Picks then names
             // the Lord as the one he saves.
             game.Hunter(Doctor).StartsAt("Paris");
             game.Run(BiteLord, game.Event(Doctor, "Heroic Leap", When::PreBite), Picks(Doctor, Lord));
             game.Run(StrikeLordDown, game.Event(Doctor, "Heroic Leap", When::PreFatalDamage), Picks(Doctor, Lord));
             EXPECT_EQ(game.Hunter(Lord).Bites() + game.Wounds(Lord), 0);
         }},
        {"Hired Scouts", "SearchThreeCities",
         [](CardTable& game) {
             game.LordPlays("Hired Scouts", SelectEventCardCityTargetAction{
                                                Lord, {game.Node("Kassel"), game.Node("Rome"), game.Node("London")}});
             // Three cities are named but only two spaces come up, since a city that is not on the
             // trail has nothing to reveal. Kassel is space 3.
             EXPECT_THAT(game.Revealed(), ElementsAre(3, 6));
         }},
        {"Hypnosis", "NeedsADoctor",
         [](CardTable& game) {
             // The Lord holds a copy as well, so the refusal comes from who he is and not from a
             // missing card. IsUsable is asked directly, without trying to play it.
             const auto lords = game.Event(Lord, "Hypnosis", When::Day);
             EXPECT_FALSE(EventCardRef(lords.EventCardID)
                              .IsUsable(*game.Hunter(Lord), game.State(), game.Controller(), When::Day));
             // The Lord has to pass before the Doctor gets his turn to act.
             game.Play(PassAction{Lord}).Play(game.Event(Doctor, "Hypnosis", When::Day));
             EXPECT_TRUE(game.View().ShowedNotice("psychic_bond_result_true"));
         }},
        {"Tobias Quillane", "ShufflesEventsBack",
         [](CardTable& game) {
             // Evil Presence is played first so that the discard pile has an event to shuffle
             // back. The check reads the last card of that pile, so the pile must not be empty by
             // then.
             game.LordPlays("Evil Presence");
             game.UseOnce(Lord, "Tobias Quillane");
             EXPECT_FALSE(game.State().EventCards.Discard.Cards.back().Data(game.State()).Name == "Evil Presence");
         }},
        {"Tobias Quillane", "MakesVoyagesDear",
         [](CardTable& game) {
             game.Recruit(Lord, "Tobias Quillane");
             // The trail is laid by hand to put Morvane at sea, next to the sea he moves to.
             game.Trail({"North Sea", "Bremen"}).AdvanceTo(TimePhase::Morvane);
             game.Play(MorvaneMoveBySea{MorvaneSeat, game.Node("North Sea"), game.Node("Baltic Sea"), true});
             // The total of 3 is written in two parts, the voyage's own cost and what the hunters'
             // ally adds to it.
             EXPECT_EQ(game.Wounds(MorvaneSeat), 1 + 2);
         }},
        {"Local Rumours", "RevealTheNeighbours",
         [](CardTable& game) {
             game.Hunter(Lord).StartsAt("Antwerp");
             game.LordPlays("Local Rumours");
             // Space 2 is missing from the list: it is Stuttgart, which is not revealed from
             // Antwerp.
             EXPECT_THAT(game.Revealed(), ElementsAre(1, 3, 4, 5));
         }},
        {"Long Night", "OpensTheRoadsAtAPrice",
         [](CardTable& game) {
             game.LordPlays("Long Night");
             // The price of moving by night is a card for Morvane from the bottom of the deck.
             // Seduction goes there after Long Night has been played, so it is still the bottom
             // card when he draws.
             game.PutAtBottomOfDeck("Seduction");
             game.AdvanceTo(TimePhase::Night);
             EXPECT_TRUE(game.State().CanPlayerMove(*game.Hunter(Lord)));
             game.Play(game.Ride("Tours"));
             EXPECT_TRUE(game.Morvane().Has("Seduction"));
             // A full day later the roads are closed again at night, so the card covers one night
             // only.
             game.AdvanceTo(TimePhase::Day).AdvanceTo(TimePhase::Night);
             EXPECT_FALSE(game.State().CanPlayerMove(*game.Hunter(Lord)));
         }},
        {"Lucky Find", "KeepsOneOfThree",
         [](CardTable& game) {
             // The last card put down lies on top, so the deck runs Garlic, Dogs, Stake. The Stake
             // is third, the deepest card that the peek still reaches.
             const int stake = game.PutOnTopOfDeck("Stake");
             game.PutOnTopOfDeck("Dogs");
             game.PutOnTopOfDeck("Garlic");
             game.Play(game.Event(Lord, "Lucky Find", When::Immediately),
                       KeepPeekedItemCardAction{Lord, stake, true, true});
             EXPECT_TRUE(game.Hunter(Lord).Has("Stake"));
             // Exactly one card in hand shows that Dogs and Garlic were not kept.
             EXPECT_EQ(game.Hunter(Lord)->Hand().ItemCards.size(), 1u);
         }},
        {"Calyne's Revenge", "ReachesHimAnywhere",
         [](CardTable& game) {
             game.Recruit(MorvaneSeat, "Great Wolf");
             game.LordPlays("Calyne's Revenge");
             // Both effects come from one play: two wounds and the loss of the ally.
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2);
             EXPECT_FALSE(game.State().MorvaneAllyInPlay());
         }},
        {"Money Trail", "RevealsASea",
         [](CardTable& game) {
             // Index 4 is the fifth space of the trail, so Revealed reports 5.
             game.LordPlays("Money Trail", SelectEventCardLocationTargetAction{Lord, {4}});
             EXPECT_THAT(game.Revealed(), ElementsAre(5));
         }},
        {"Mystic Research", "WeedsTheBottomOfTheDeck",
         [](CardTable& game) {
             // The references are made from the IDs, so they can still be looked for in either
             // pile after the card has moved them. Only Morvane's event is thrown out; the
             // hunters' own stays in the deck.
             const EventCardRef his(game.PutAtBottomOfDeck("Seduction"));
             const EventCardRef ours(game.PutAtBottomOfDeck("Hypnosis"));
             game.LordPlays("Mystic Research");
             EXPECT_TRUE(game.State().EventCards.Discard.Contains(his));
             EXPECT_TRUE(game.State().EventCards.Deck.Contains(ours));
         }},
        {"Newspaper Reports", "RevealTheFourthSpaceAsTheyAreDrawn",
         [](CardTable& game) {
             // Here the card is not played from the hand. The supply action draws it from the top
             // of the deck, and the Lord invokes it at once through the ImmediatelyOptional
             // window.
             const int reports = game.PutOnTopOfDeck("Newspaper Reports");
             game.Play(SupplyAction{Lord, game.Node("Paris")},
                       InvokeEventCardAction{Lord, reports, When::ImmediatelyOptional});
             EXPECT_THAT(game.Revealed(), ElementsAre(4));
         }},
        {"Planned Ambush", "ChangesOneCard",
         [](CardTable& game) {
             const auto ambush = game.Event(Lord, "Planned Ambush", When::PreCombat);
             game.Fight({"Claws"});
             game.Answer(ambush);
             // Punch can be chosen in both rounds because Dodge takes its place in the first, so
             // no card is played twice running. The first Claws do nothing and the second deal 2,
             // which shows that the change happens once.
             game.Round("Punch", "Claws");
             game.Answer(YesNoChoiceAction{Lord, true});
             game.Choose(Lord, "Dodge");
             EXPECT_EQ(game.Wounds(Lord), 0);
             game.Round("Punch", "Claws");
             EXPECT_EQ(game.Wounds(Lord), 2);
         }},
        {"Renewed Vigor", "LastsForTomorrowsDayOnly",
         [](CardTable& game) {
             game.LordPlays("Renewed Vigor");
             // Nothing changes on the day it is played. After the night it holds for the next day,
             // when a ride leaves the Lord with actions to spend, and by that night it is over.
             EXPECT_FALSE(game.State().IsRenewedVigor());
             game.AdvanceTo(TimePhase::Night).AdvanceTo(TimePhase::Day).Play(game.Ride("Tours"));
             EXPECT_FALSE(game.State().PlayerFinishedActions(Lord));
             EXPECT_FALSE(game.AdvanceTo(TimePhase::Night).State().IsRenewedVigor());
             EXPECT_FALSE(game.AdvanceTo(TimePhase::Day).State().IsRenewedVigor());
         }},
        {"Oswin Smith", "ReadsTwoSpaces",
         [](CardTable& game) {
             game.UseOnce(Lord, "Oswin Smith");
             EXPECT_THAT(game.Revealed(), ElementsAre(3, 5));
         }},
        {"Oswin Smith", "FollowsTheEndOfTheTrail",
         [](CardTable& game) {
             game.Recruit(Lord, "Oswin Smith");
             game.MorvaneMovesOn();
             // Only the last space is reported, and only after Morvane has moved on; the one-off
             // effect above reads spaces 3 and 5 instead.
             EXPECT_THAT(game.Revealed(), ElementsAre(6));
         }},
        {"Sense of Emergency", "TradesHealthForDistance",
         [](CardTable& game) {
             game.LordPlays("Sense of Emergency", game.Ride("Pamplona", false));
             EXPECT_EQ(game.Hunter(Lord).Location(), "Pamplona");
             // Two wounds pay for the ride, and the Lord's own action is still unspent.
             EXPECT_EQ(game.Wounds(Lord), 2);
             EXPECT_FALSE(game.State().PlayerFinishedActions(Lord));
         }},
        {"Sister Ildreth", "CuresABite",
         [](CardTable& game) {
             game.Hunter(Doctor).Bitten();
             game.UseOnce(Lord, "Sister Ildreth", Picks(Lord, Doctor));
             EXPECT_EQ(game.Hunter(Doctor).Bites(), 0);
         }},
        {"Sister Ildreth", "MakesEscapeHurt",
         [](CardTable& game) {
             game.Recruit(Lord, "Sister Ildreth");
             game.Fight({"Claws", "Escape as Mist"});
             // The escape comes in the second round, after one of Claws, as in the other cases
             // with an escape card.
             game.Round("Dodge", "Claws");
             game.Round("Punch", "Escape as Mist");
             EXPECT_EQ(game.Wounds(MorvaneSeat), 2);
         }},
        {"Speedy Telegraph", "LastsUntilTomorrowNight",
         [](CardTable& game) {
             // Forewarned is placed on top so that the card drawn by the telegraph is known.
             game.PutOnTopOfDeck("Forewarned");
             game.LordPlays("Speedy Telegraph");
             EXPECT_TRUE(game.Hunter(Lord).Has("Forewarned"));
             // The effect spans tonight, tomorrow and tomorrow night, and ends as the day after
             // begins.
             for (const TimePhase phase : {TimePhase::Night, TimePhase::Day, TimePhase::Night})
                 EXPECT_TRUE(game.AdvanceTo(phase).State().IsSpeedyTelegraph());
             EXPECT_FALSE(game.AdvanceTo(TimePhase::Day).State().IsSpeedyTelegraph());
         }},
        {"Surprising Return", "BringsAnAllyBack",
         [](CardTable& game) {
             // Using the ally once leaves his card where Surprising Return can find it. The first
             // answer picks that card, and effect 0 then brings him into play.
             game.UseOnce(Lord, "Oswin Smith");
             game.LordPlays("Surprising Return",
                            KeepPeekedEventCardAction{Lord, game.Card("Oswin Smith").ID, false, false},
                            SelectCardResolveEffectAction{Lord, 0});
             EXPECT_TRUE(game.State().HunterAllyInPlay());
         }},
        {"Vampire Lair", "RevealsACityAndItsEncounters",
         [](CardTable& game) {
             const EncounterCardRef rats(game.PlaceEncounter("Bremen", "Rats"));
             // Index 3 is Bremen, where the Rats wait, and it is reported as space 4.
             game.LordPlays("Vampire Lair", SelectEventCardLocationTargetAction{Lord, {3}});
             EXPECT_THAT(game.Revealed(), ElementsAre(4));
             EXPECT_TRUE(rats.GetCard(game.State()).Revealed);
         }},
        {"Wax Cylinders", "RevealEncountersButNotWhereTheyAre",
         [](CardTable& game) {
             const EncounterCardRef rats(game.PlaceEncounter("Stuttgart", "Rats"));
             game.LordPlays("Wax Cylinders", SelectCardResolveEffectAction{Lord, 0},
                            SelectEventCardLocationTargetAction{Lord, {1}});
             // This is the difference from Vampire Lair: the encounter at index 1, Stuttgart, is
             // turned up but its city stays hidden.
             EXPECT_THAT(game.Revealed(), IsEmpty());
             EXPECT_TRUE(rats.GetCard(game.State()).Revealed);
         }},
        {"Wax Cylinders", "HearHimHiding",
         [](CardTable& game) {
             game.AdvanceTo(TimePhase::Morvane);
             // Hide must be on the trail before effect 1 can find it, so Morvane's phase is played
             // through first. The empty reference means that no encounter goes with it.
             game.Play(MorvaneUsePowerCardAction{MorvaneSeat, game.Card("Hide").ID, EncounterCardRef()})
                 .AdvanceTo(TimePhase::Day);
             game.LordPlays("Wax Cylinders", SelectCardResolveEffectAction{Lord, 1});
             EXPECT_THAT(game.Revealed(), ElementsAre(1, 2));
         }},
    };
}
}
