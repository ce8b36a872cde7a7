/*
 * Checks what encounter cards do to hunters and to Morvane's side, both in ambushes and when they
 * mature off the trail. A test builds a scenario, arranges hands, places or trail, then either
 * resolves effects directly or plays a whole action through the game, and compares the resulting
 * state and messages. Tests built on EffectAsks also name the seats that may be asked and pass
 * their answers after the source card, in the order the questions come. Several tests run the same
 * steps under two neighbouring save versions, because older saves must keep their former results.
 * Expected health is easiest to read against the untouched values of 10, 9, 8 and 7 for hunters 0
 * to 3.
 */
#include "effects/effect_scenario.h"

#include "state/events/morvane_events.h"

namespace Crovask::Tests
{
namespace
{
using EncounterEffects = EffectTest;

// Both choosing effects are only built here; the tests resolve them against different places, so
// the card's location comes from the source passed to Resolve and not from this text.
const std::string ChooseHunterHere =
    Effect("ChooseHunterToResolveEncounterAgainstMatureEffect", R"("HuntersOnLocationOnly": true)");
const std::string ChooseWithinARoad = Effect(
    "ChooseNodeToResolveEncounterOnMatureEffect",
    R"("LocationFilters": [{"$type": "LocationDistanceSpacesAwayFilter", "DistanceAway": 1, "ConnectionTypes": ["Road"]}])");

// Lists health in the order of Hunters(), so one comparison shows both who was hurt and that
// nobody else was.
std::vector<int> HealthOfHunters(const Scenario& game)
{
    return Select(game.State().Hunters(), &Player::Health);
}

// The order of the targets matters: hunter 2 is named before hunter 1. Version 21 impairs both,
// while version 22 stops after the first named, so hunter 1 goes free.
TEST_F(EncounterEffects, BatsBesetEveryTargetOnlyInOldSaves)
{
    for (const int version : {21, 22})
    {
        Scenario& game = Start({.SaveVersion = version});
        Resolve({Effect("BatsEncounterEffect")}, {2, 1}, Placed("Bats", "Mine"));
        EXPECT_TRUE(game.Hunter(2)->IsImpairedByBats());
        EXPECT_EQ(game.Hunter(1)->IsImpairedByBats(), version == 21);
    }
}

// Only cards of the named type count. Hunter 0 holds two weapons and a Cross, so he loses 2 x 2 =
// 4 and falls from 10 to 6. Hunter 1 has just a Cross, loses nothing and gets the no-damage
// message instead.
TEST_F(EncounterEffects, HeldWeaponsCostHealth)
{
    Scenario& game = Start();
    game.Hunter(0).Holds("Pistol").Holds("Cross").Holds("Sabre");
    game.Hunter(1).Holds("Cross");
    Resolve({Effect("DamageHunterPerHeldCardEncounterEffect", R"("CardType": "Weapon", "DamagePerCard": 2)")}, {0, 1},
            Placed("Rats", "Mine"));

    EXPECT_THAT(HealthOfHunters(game), ElementsAre(6, 9, 8, 7));
    EXPECT_THAT(View.Said, ElementsAre("ui_no_damage"));
}

// Each weapon shown takes 2 off an initial damage of 3, and the result stops at zero. Two cards
// would give 3 - 4, so hunter 0 stays at 10; one card leaves 1, so hunter 1 drops from 9 to 8;
// NullCardID stands for showing nothing, so hunter 2 takes all 3 and drops from 8 to 5. Hunter 3
// is not a target and keeps 7.
TEST_P(EffectAsks, EachHunterWhichWeaponsToShow)
{
    Scenario& game = StartAsking({0, 1, 2});
    const std::vector<int> two{game.Hunter(0).Give("Pistol"), game.Hunter(0).Give("Sabre")};
    const int one = game.Hunter(1).Holds("Cross").Give("Pistol");

    Resolve({Effect("DamageHunterPerRevealEncounterEffect",
                    R"("TypeOfCardsToUse": "Weapon", "AllHunters": true, "InitialDamage": 3, "ReductionPerCard": 2)")},
            {0, 1, 2}, Placed("Rats", "Mine"), RevealItemCardsAction{0, MorvaneSeat, two},
            RevealItemCardsAction{1, MorvaneSeat, {one}}, RevealItemCardsAction{2, MorvaneSeat, {NullCardID}});

    EXPECT_THAT(HealthOfHunters(game), ElementsAre(10, 8, 5, 7));
    // Showing a weapon is temporary: the flag must be cleared again once the effect is done.
    EXPECT_FALSE(game.State().ItemCards.Index[one].TemporarilyRevealed);
}

// With three tickets in hand, version 26 takes the first and third and leaves 2-1, while version
// 27 takes them all. Either way 2-2 is the last one taken and ends at the front of the ticket
// deck. Items are shown before events, although the Keepsake was received before the Pistol, and
// the hunter with neither gets a message.
TEST_F(EncounterEffects, ASpyTakesEveryOtherTicketInOldSavesAndAllSince)
{
    for (const int version : {26, 27})
    {
        Scenario& game = Start({.SaveVersion = version});
        game.Hunter(0).Holds("1-0").Holds("2-1").Holds("2-2").Holds("Keepsake").Holds("Pistol");
        Resolve({Effect("SpiedEncounterEffect")}, {0, 1}, Placed("Spy", "Mine"));

        EXPECT_EQ(Names(game.Hunter(0)->HunterHand().RailTickets),
                  version == 26 ? std::vector<std::string>{"2-1"} : std::vector<std::string>{});
        EXPECT_EQ(Names(game.State().RailTickets.Deck).front(), "2-2");
        EXPECT_THAT(Names(View.Shown), ElementsAre("Pistol", "Keepsake"));
        EXPECT_THAT(View.Said, ElementsAre("hunter_no_items_or_events character_name_pelloway"));
    }
}

// Port is the second space of the trail, hence index 1 below. The search costs hunter 0 one
// health, from 10 to 9, yet the card must still lie in its space afterwards.
TEST_F(EncounterEffects, ASnareStaysOnTheTrailAfterASearch)
{
    Scenario& game = Start().Trail({"Cove", "Port"});
    const int snare = game.PlaceEncounter("Port", "Snare");
    game.Play(SearchAction{0, game.Node("Port")});

    EXPECT_EQ(game.Hunter(0).Health(), 9);
    EXPECT_THAT(CardIdsOf(game.State().LocationTrail[1]->EncounterCards), ElementsAre(snare));
}

// The two members answer different questions. DiscardAfterSuccessful spends the item when it
// stopped a listed card, so Wolves spend it and Bats do not. DiscardAfterAmbush looks at the
// ambush flag, so Bats in an ambush spend it although they are not a prevented card, and Wolves
// outside one do not.
TEST_F(EncounterEffects, AnItemIsSpentOnlyAsItsCardSays)
{
    struct Case
    {
        const char* Members;
        const char* Encounter;
        bool IsAmbush;
        bool Spent;
    };
    for (const Case& test : {Case{R"("DiscardAfterSuccessful": true)", "Wolves", false, true},
                             Case{R"("DiscardAfterSuccessful": true)", "Bats", true, false},
                             Case{R"("DiscardAfterAmbush": true)", "Wolves", false, false},
                             Case{R"("DiscardAfterAmbush": true)", "Bats", true, true}})
    {
        Scenario& game = Start().Trail({"Cove", "Port"});
        const int encounter = game.PlaceEncounter("Port", test.Encounter);
        // The prevention has to be resolved before the encounter is invoked, since it acts on a
        // card that comes later.
        Resolve({Effect("ItemPreventEncounterResolveEffect",
                        fmt::format(R"("PreventedCards": ["Wolves"], {})", test.Members))},
                {0}, ItemCardRef(game.Hunter(0).Give("Trinket")));

        game.Play(InvokeEncounterCardAction{MorvaneSeat, encounter, game.Card("Port").ID, {0}, false, test.IsAmbush});

        EXPECT_EQ(game.Hunter(0).Health(), 10);
        // Has and Spent must differ: a spent item is no longer held, and an unspent one still is.
        EXPECT_NE(game.Hunter(0).Has("Trinket"), test.Spent) << test.Members << test.Encounter;
    }
}

// Hunter 0 meets the vampire, hunter 3 is in hospital and hunter 2 has one health left. The
// answers are one refusal, given as NoSeat, and one acceptance by seat 1. Only seat 1 therefore
// stands beside hunter 0 and Morvane, and joining leaves him delayed.
TEST_P(EffectAsks, TheOtherAbleHuntersWhetherTheyJoinTheFight)
{
    Scenario& game = StartAsking({1, 2, 3});
    game.Hunter(2).WithHealth(1);
    game.Hunter(3).Change([](Player& hunter) { hunter.InHospital = true; });

    Resolve({Effect("NewVampireCombatEncounterEffect")}, {0, 3, 2, 1}, game.Card("Fledgling"),
            BecomeDelayedJoinCombatAction{NoSeat}, BecomeDelayedJoinCombatAction{1});

    const CombatState& combat = game.State().CombatState;
    EXPECT_TRUE(combat.InCombat);
    EXPECT_EQ(combat.VampireInCombat, game.Card("Fledgling"));
    EXPECT_THAT(Select(combat.PlayersInCombat, &Player::Seat), ElementsAre(0, 1, MorvaneSeat));
    EXPECT_TRUE(game.Hunter(1)->IsDelayed());
}

// The same hunter in hospital is drawn into combat under version 12 and left out of it under
// version 13.
TEST_F(EncounterEffects, AHunterInHospitalFightsAVampireOnlyInOldSaves)
{
    for (const int version : {12, 13})
    {
        Scenario& game = Start({.SaveVersion = version});
        game.Hunter(0).Change([](Player& hunter) { hunter.InHospital = true; });
        Resolve({Effect("VampireCombatEncounterEffect")}, {0}, Placed("Fledgling", "Port"));
        EXPECT_EQ(game.State().CombatState.InCombat, version == 12);
    }
}

// With no hunter in reach the effect still records a result, the single entry NoSeat, and asks
// nothing. Hunter 2 is then put at Mine while the card lies at Ford, so the hunters offered are
// not those at the card's own place. Choosing him costs 2 health, from 8 to 6.
TEST_P(EffectAsks, MorvaneWhichHunterAtHisSideAMaturingCardStrikes)
{
    Scenario& game = StartAsking({MorvaneSeat});
    game.Hunter(0).Holds("Trinket");
    const EncounterAndLocationRef wolves = Placed("Wolves", "Ford");
    Resolve({ChooseHunterHere}, {}, wolves);
    EXPECT_THAT(game.State().EncounterState.ResolvedEffectAgainstHunters, ElementsAre(NoSeat));

    game.Hunter(2).StartsAt("Mine");
    Resolve({ChooseHunterHere}, {}, wolves, ResolveEffectAgainstSpecificHuntersAction{MorvaneSeat, wolves.ID, {2}});
    EXPECT_THAT(HealthOfHunters(game), ElementsAre(10, 9, 6, 7));
}

// Nobody is brought to Mine here, yet version 14 still finds a victim: hunter 1 falls from 9 to 7.
// The computer plays Morvane, so no answer is passed.
TEST_F(EncounterEffects, InOldSavesAMaturingCardReachesAnyHunter)
{
    Scenario& game = Start({.SaveVersion = 14, .Computer = {MorvaneSeat}});
    game.Hunter(1).Holds("Trinket");
    Resolve({ChooseHunterHere}, {}, Placed("Wolves", "Ford"));
    EXPECT_THAT(HealthOfHunters(game), ElementsAre(10, 7, 8, 7));
}

// From Gorge there is nothing to choose, and no action may be logged for it. From Village the card
// reaches Junction, one road away, even with a token of seat 0 on the road to Abbey, and hunter 2
// falls from 8 to 6.
TEST_P(EffectAsks, MorvaneWhereAMaturingCardStrikesPastTheHuntersTokens)
{
    Scenario& game = StartAsking({MorvaneSeat});
    Resolve({ChooseWithinARoad}, {}, Placed("Wolves", "Gorge"));
    EXPECT_THAT(game.Logged<ResolveEffectInLocationAction>(), IsEmpty());

    Block("Village", "Abbey", ConnectionType::Road, 0);
    const EncounterAndLocationRef wolves = Placed("Wolves", "Village");
    Resolve({ChooseWithinARoad}, {}, wolves,
            ResolveEffectInLocationAction{MorvaneSeat, wolves.ID, {game.Node("Junction")}});
    EXPECT_THAT(HealthOfHunters(game), ElementsAre(10, 9, 6, 7));
}

// Hunters 0, 2 and 3 each end 2 below their start, while hunter 1, moved to Spa, keeps 9. Three
// places are resolved but one message is expected, so the other two must stay silent about missing
// hunters.
TEST_F(EncounterEffects, ARegionWideCardStrikesEveryHunterThereOrSaysThereIsNone)
{
    Scenario& game = Start();
    game.Hunter(1).StartsAt("Spa");
    for (const char* place : {"Cove", "Gorge", "West Sea"})
        Resolve({Effect("RegionWideMatureEffect")}, {}, Placed("Wolves", place));

    EXPECT_THAT(HealthOfHunters(game), ElementsAre(8, 9, 6, 5));
    EXPECT_THAT(View.Said, ElementsAre("ui_no_hunters_in_region region_East"));
}

// The move puts Castle in front of six spaces and pushes Bridge off the end, which matures both of
// its cards in the order given. Spa and Mill then leave as well, so four spaces remain.
TEST_F(EncounterEffects, AnAristocratTakesItsCompanionsAndTheOldestSpacesWithIt)
{
    Scenario& game = Start().Trail({"Mine", "Outpost", "Ford", "Spa", "Mill", "Bridge"});
    const int aristocrat = game.PlaceEncounter("Bridge", "Aristocratic Vampire");
    const int wolves = game.PlaceEncounter("Bridge", "Wolves");
    int matured = 0;
    // The counter is declared before the subscription whose callback refers to it, so it outlives
    // the callback. One event is expected although two cards leave the trail.
    const Subscription listening = MorvaneEvents::VampireMatured.Subscribe([&](Player&) { ++matured; });

    game.Play(MorvaneMoveByRoad{MorvaneSeat, game.Node("Mine"), game.Node("Castle"), std::nullopt, false},
              MatureOrderedEncountersAction{MorvaneSeat, {aristocrat, wolves}});

    EXPECT_EQ(game.State().Influence, 4);
    EXPECT_EQ(matured, 1);
    EXPECT_THAT(Names(Select(game.State().LocationTrail, &Hideout::LocationCardRef)),
                ElementsAre("Castle", "Mine", "Outpost", "Ford"));
    EXPECT_THAT(Names(game.State().EncounterCards.Discard), ElementsAre("Aristocratic Vampire", "Wolves"));
}

// An empty choice yields a message and no question. In the second round Squall goes to Morvane's
// hand, Omen, the one not chosen, returns to the deck, and Keepsake stays in the discard pile
// because it was no candidate.
TEST_P(EffectAsks, WhichEventAHoaxBringsBack)
{
    Scenario& game = StartAsking({MorvaneSeat});
    const std::string hoax = Effect("HoaxMatureEffect");
    Resolve({hoax}, {}, Placed("Hoax", "Mine"));
    EXPECT_THAT(View.Said, ElementsAre("ui_no_morvane_event_cards"));

    for (const char* name : {"Keepsake", "Squall", "Omen"})
    {
        // The card is looked up in the capture, before the change to the state begins, and is
        // taken out of the deck before it is discarded so that it lies in one pile only.
        game.Arrange([card = game.Card(name).To<EventCardRef>()](GameState& state) {
            state.EventCards.DiscardToBack(state.EventCards.Deck.Take(card));
        });
    }
    Resolve({hoax}, {}, Placed("Hoax", "Mine"),
            ReceiveMorvaneEventCardFromDiscardAction{MorvaneSeat, game.Card("Squall").ID});

    EXPECT_THAT(Names(game.Morvane()->Hand().EventCards), ElementsAre("Squall"));
    EXPECT_THAT(Names(game.State().EventCards.Discard), ElementsAre("Keepsake"));
    EXPECT_TRUE(game.State().EventCards.Deck.Contains(game.Card("Omen").To<EventCardRef>()));
}

// Invoked face up and against no hunter, the card stays out of the discard pile until its trigger
// comes.
TEST_F(EncounterEffects, AFaceUpCardWaitsForItsTriggerAndThenLeaves)
{
    Scenario& game = Start();
    const int snare = game.PlaceEncounter("Mine", "Snare");
    game.Play(InvokeEncounterCardAction{MorvaneSeat, snare, game.Card("Mine").ID, {}, true, false});
    EXPECT_THAT(Names(game.State().EncounterCards.Discard), IsEmpty());

    // The second pass proves that the card acts once: influence stays at 1 and the discard pile
    // holds a single Snare.
    for (int combat = 0; combat < 2; ++combat)
    {
        game.Run([](GameState& state, GameController& controller) {
            return state.MorvanePlayer().MorvaneHand().HandleFaceupCardsIfConditionsMet(EventPlayTriggers::PreCombat,
                                                                                        state, controller);
        });
    }
    EXPECT_EQ(game.State().Influence, 1);
    EXPECT_THAT(Names(game.State().EncounterCards.Discard), ElementsAre("Snare"));
}

// The known visit is dated six days back, so day 9 gives 3. The computer learns the place without
// the location card being turned face up.
TEST_F(EncounterEffects, AMaturedLocationTellsTheComputerWhereHeWasSixDaysAgo)
{
    Scenario& game = Start();
    game.Arrange([](GameState& state) { state.Turn.DayNum = 9; });
    Resolve({Effect("RevealLocationMatureEffect")}, {}, Placed("Fledgling", "Ford"));

    EXPECT_EQ(game.State().LastKnownMorvaneLocationNodeIndex, game.Node("Ford"));
    EXPECT_EQ(game.State().LastKnownMorvaneLocationVisitedTurnCount, 3);
    EXPECT_FALSE(game.Card("Ford").GetCard(game.State()).Revealed);
}
}
}
