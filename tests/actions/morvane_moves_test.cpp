/*
 * Takes Morvane through his own phase: his moves by road and sea, what happens when the trail
 * grows past six spaces, and the penalty. A move adds a space at the front of the trail, with an
 * encounter if he chose one. When that pushes the oldest space off, it either matures, card by
 * card, or is kept as a lair with a further encounter. The stories therefore begin with a known
 * trail and supply the answers in that order: the move, the lair or the order of maturing, then
 * the guard. Older save versions are replayed where their results differ.
 */
#include "actions/stories.h"
#include "state/events/morvane_events.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
constexpr TimePhase HisPhase = TimePhase::Morvane;

// Gives the card's id, not its place in the hand, and needs a hand that is not empty. Ask again
// after a play, since cards are laid and new ones drawn.
int FirstEncounterInHand(Scenario& game)
{
    return game.Morvane()->MorvaneHand().EncounterCards.front().ID;
}

// Reads his present location when called, so each leg of a voyage has to be built after the one
// before it has been played. The final true spends his action.
MorvaneMoveBySea Sail(Scenario& game, std::string_view to)
{
    return {MorvaneSeat, NodeOf(game, MorvaneSeat), game.Node(to), true};
}

// Finds the space at the time of the call. As arguments are evaluated before Play runs, the space
// is looked up while it still lies on the trail.
ConvertHideoutToLairAction KeepAsLair(Scenario& game, std::string_view location)
{
    return {MorvaneSeat, SpaceAt(game, location).shared_from_this()};
}

TEST(MorvaneMove, LaysTheDestinationFaceDownWithAnEncounter)
{
    Scenario game({.Phase = HisPhase});
    // With the hand emptied and only the Wolves given, the five cards found afterwards show that
    // it was refilled after the encounter was laid.
    game.Morvane().StartsAt("Mill").EmptyHanded();
    const int wolves = game.Morvane().Give("Wolves");

    game.Play(Prowl(game, "Bridge", wolves));

    // The trail is read from the newest space to the oldest, so the move appears in front.
    EXPECT_THAT(TrailOf(game), ElementsAre("Bridge", "Mill"));
    EXPECT_THAT(CardIdsOf(SpaceAt(game, "Bridge").EncounterCards), ElementsAre(wolves));
    EXPECT_FALSE(SpaceAt(game, "Bridge").IsLocationCardRevealed());
    EXPECT_THAT(CardIdsOf(game.Morvane()->MorvaneHand().EncounterCards),
                AllOf(testing::SizeIs(5), Not(testing::Contains(wolves))));
    EXPECT_TRUE(game.State().PlayerFinishedActions(MorvaneSeat));
}

TEST(MorvaneMove, OntoAHunterShowsHimOnLandButNotAtSea)
{
    Scenario game({.Phase = HisPhase});
    game.Morvane().StartsAt("Cove");
    // Hunter 0 already stands in Port, so the two moves meet one hunter on land and one at sea.
    game.Hunter(1).StartsAt("West Sea");

    game.Play(Prowl(game, "Port"));
    EXPECT_TRUE(SpaceAt(game, "Port").IsLocationCardRevealed());
    EXPECT_TRUE(game.Morvane()->IsRevealed());

    game.Play(Sail(game, "West Sea"));
    EXPECT_FALSE(SpaceAt(game, "West Sea").IsLocationCardRevealed());
    // He was revealed in Port a moment ago; moving on to a hidden space hides him again.
    EXPECT_FALSE(game.Morvane()->IsRevealed());
}

TEST(MorvaneMove, HealsHimAtHisCastle)
{
    Scenario game({.Phase = HisPhase});
    game.Morvane().StartsAt("Gorge").WithHealth(3);
    game.Play(Prowl(game, "Castle"));
    // The castle gives back 5 on arrival: 3 becomes 8.
    EXPECT_EQ(game.Morvane().Health(), 8);
}

TEST(MorvaneMove, BySeaCostsTwoToEmbarkOneToSailOnAndNothingToLand)
{
    Scenario game({.Phase = HisPhase});
    game.Morvane().StartsAt("Quay");
    // This extra damage is not lasting. The second leg costs 4, from 12 to 8, but the third, also
    // from sea to sea, costs only 1, and landing costs nothing.
    game.Arrange([](GameState& state) { state.EventState.SetMorvaneExtraDamage(3); });

    game.Play(Sail(game, "East Sea"));
    EXPECT_EQ(game.Morvane().Health(), 12);
    game.Play(Sail(game, "Middle Sea"));
    EXPECT_EQ(game.Morvane().Health(), 8);
    game.Play(Sail(game, "West Sea"));
    EXPECT_EQ(game.Morvane().Health(), 7);
    game.Play(Sail(game, "Cove"));
    EXPECT_EQ(game.Morvane().Health(), 7);
}

TEST(MorvaneMove, ThatDrownsHimEndsTheGameBeforeTheTrailGrows)
{
    Scenario game({.Phase = HisPhase});
    // Two health is no more than it costs to embark, so the first step onto the sea kills him.
    game.Morvane().StartsAt("Quay").WithHealth(2);
    int suicides = 0;
    const auto counting = MorvaneEvents::MorvaneSuicide.Subscribe([&](Player&) { ++suicides; });

    game.Play(Sail(game, "East Sea"));

    EXPECT_TRUE(game.IsOver());
    EXPECT_EQ(suicides, 1);
    // His location is already the sea while the trail still ends at the Quay. Code that runs on
    // his death cannot count on the two agreeing.
    EXPECT_EQ(game.Morvane().Location(), "East Sea");
    EXPECT_THAT(TrailOf(game), ElementsAre("Quay"));
}

TEST(TrailOverflow, MaturesTheOldestSpaceAndTurnsItFaceDown)
{
    Scenario game({.Phase = HisPhase});
    LayFullTrail(game);
    game.PlaceEncounter("Harbour", "Wolves");
    // Turned up beforehand, so finding it face down at the end proves that leaving the trail did
    // it.
    game.Arrange([](GameState& state) { state.LocationTrail.back()->GetLocationCard().Reveal(); });

    game.Play(Prowl(game, "Outpost"));

    EXPECT_THAT(TrailOf(game), ElementsAre("Outpost", "Gorge", "Bridge", "Mill", "Village", "Cove"));
    // The point comes from the Wolves, which mature as Harbour drops out and are then discarded.
    EXPECT_EQ(game.State().Influence, 1);
    EXPECT_THAT(NamesOf(game, game.State().EncounterCards.Discard), ElementsAre("Wolves"));
    EXPECT_FALSE(game.Card("Harbour").GetCard(game.State()).Revealed);
}

TEST(TrailOverflow, MorvaneOrdersSeveralCardsAndVictoryStopsTheRest)
{
    Scenario game({.Phase = HisPhase});
    LayFullTrail(game);
    const int wolves = game.PlaceEncounter("Harbour", "Wolves");
    const int cobwebs = game.PlaceEncounter("Harbour", "Cobwebs");
    const int vampire = game.PlaceEncounter("Harbour", "Fledgling");
    // Close enough to winning that the maturing vampire ends the game.
    game.Influence(10);

    // The chosen order differs from the order in which the cards were placed, so following it can
    // be seen.
    game.Play(Prowl(game, "Outpost"), MatureOrderedEncountersAction(MorvaneSeat, {cobwebs, vampire, wolves}));

    EXPECT_TRUE(game.IsOver());
    // The newest discard is first: Cobwebs matured, then the Fledgling. Wolves came last and were
    // not reached, as the game was already won.
    EXPECT_THAT(NamesOf(game, game.State().EncounterCards.Discard), ElementsAre("Fledgling", "Cobwebs"));
}

TEST(TrailOverflow, ALastingCardStaysInPlaySinceVersion15)
{
    for (const int version : {14, 15})
    {
        Scenario game({.SaveVersion = version, .Phase = HisPhase});
        LayFullTrail(game);
        game.PlaceEncounter("Harbour", "Snare");
        game.Play(Prowl(game, "Outpost"));
        // An empty discard pile means that the Snare was kept. Up to version 14 it was discarded
        // after maturing like other cards.
        EXPECT_EQ(game.State().EncounterCards.Discard.IsEmpty(), version >= 15) << version;
    }
}

TEST(TrailOverflow, AMaturingCardStrikesTheHuntersOrPlacesMorvanePicks)
{
    Scenario game({.Phase = HisPhase});
    game.Hunter(0).StartsAt("Spa");
    game.Hunter(1).StartsAt("Spa");
    // Both hunters are in the Spa, but one of them is in hospital there, and the strike on that
    // place passes him over: he keeps his 9.
    game.Arrange([](GameState& state) { state.HunterAt(1).InHospital = true; });

    game.Play(
        ResolveEffectInLocationAction(MorvaneSeat, game.Card("Wolves").ID, {game.Node("Mine"), game.Node("Spa")}));
    EXPECT_EQ(game.Hunter(0).Health(), 8);
    EXPECT_EQ(game.Hunter(1).Health(), 9);

    // An unused choice is filled with NoSeat. It strikes nobody, yet it stays in the recorded
    // list.
    game.Play(ResolveEffectAgainstSpecificHuntersAction(MorvaneSeat, game.Card("Wolves").ID, {NoSeat, 2}));
    EXPECT_EQ(game.Hunter(2).Health(), 6);
    EXPECT_THAT(game.State().EncounterState.ResolvedEffectAgainstHunters, ElementsAre(NoSeat, 2));
}

TEST(Rumours, AreOfferedWithAnEncounterWhileThePoolLasts)
{
    Scenario game({.Rules = {.RumourTokens = true}, .Phase = HisPhase});
    game.Morvane().StartsAt("Mill");
    // A pool of one lets a single game show an offer refused, an offer taken and no offer at all.
    game.Arrange([](GameState& state) { state.RumourTokenPoolCount = 1; });

    // Laid without an encounter, so no rumour is offered and no answer is needed.
    game.Play(Prowl(game, "Bridge"));
    // The value -1 declines, and the token remains in the pool for the next offer.
    game.Play(Prowl(game, "Gorge", FirstEncounterInHand(game)), PlaceRumourTokenAction(MorvaneSeat, -1));
    // The number is a position on the trail counted from the front. Outpost is 0 by then, so 1
    // puts the token on Gorge and not on the space just laid.
    game.Play(Prowl(game, "Outpost", FirstEncounterInHand(game)), PlaceRumourTokenAction(MorvaneSeat, 1));
    EXPECT_TRUE(SpaceAt(game, "Gorge").HasRumourToken);
    EXPECT_EQ(game.State().RumourTokenPoolCount, 0);

    // An encounter is laid again, but the pool is empty, so Morvane is not asked.
    game.Play(Prowl(game, "Mine", FirstEncounterInHand(game)));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
}

TEST(Rumours, EarnInfluenceOnAMaturingVampireAndReturnOnlyInOldGames)
{
    struct Case
    {
        int Version;
        const char* Card;
        int Influence, Pool;
    };
    // Wolves give 1 point, the same as without a token, so the rumour pays only for the vampire.
    // The token goes back to the pool in version 12 and is gone from version 13 on.
    for (const Case& expected : {Case{30, "Fledgling", 6, 0}, Case{13, "Wolves", 1, 0}, Case{12, "Wolves", 1, 1}})
    {
        SCOPED_TRACE(expected.Version);
        Scenario game({.SaveVersion = expected.Version, .Phase = HisPhase});
        LayFullTrail(game);
        game.PlaceEncounter("Harbour", expected.Card);
        // The token is set on the space without being taken from the pool, so a pool of 1
        // afterwards can only be the token coming back.
        game.Arrange([](GameState& state) { state.LocationTrail.back()->HasRumourToken = true; });

        game.Play(Prowl(game, "Outpost"));

        EXPECT_EQ(game.State().Influence, expected.Influence);
        EXPECT_EQ(game.State().RumourTokenPoolCount, expected.Pool);
    }
}

TEST(Lairs, KeepTheDroppedSpaceWithOneMoreEncounterButNotItsRumour)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    LayFullTrail(game);
    const int wolves = game.PlaceEncounter("Harbour", "Wolves");
    game.Arrange([](GameState& state) { state.LocationTrail.back()->HasRumourToken = true; });
    // Picked before the play, because the same id is needed both in the answer and in the check
    // afterwards.
    const int guard = FirstEncounterInHand(game);

    // The 0 is the position of the new lair, which is the only one here.
    game.Play(Prowl(game, "Outpost"), KeepAsLair(game, "Harbour"),
              PlaceEncounterCardAction(MorvaneSeat, guard, 0, true));

    EXPECT_THAT(CardsOn(game, game.State().Lairs), ElementsAre("Harbour"));
    EXPECT_THAT(CardIdsOf(SpaceAt(game, "Harbour").EncounterCards), ElementsAre(wolves, guard));
    EXPECT_FALSE(SpaceAt(game, "Harbour").HasRumourToken);
    // Keeping the space takes the place of maturing, so the Wolves earn nothing.
    EXPECT_EQ(game.State().Influence, 0);
    // The logged answer must go on showing the space as it was when he chose it, with one
    // encounter, even though the lair now has two.
    EXPECT_THAT(game.Logged<ConvertHideoutToLairAction>().at(0)->Hideout->EncounterCards, testing::SizeIs(1));
}

TEST(Lairs, ADeclinedSpaceMaturesAndASeaIsNeverOffered)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    game.Trail({"Gorge", "Bridge", "Mill", "Village", "West Sea", "Port"});
    game.PlaceEncounter("Port", "Wolves");

    // A null space declines the lair, and Port then matures with its Wolves for 1 influence.
    game.Play(Prowl(game, "Outpost"), ConvertHideoutToLairAction(MorvaneSeat, nullptr));
    EXPECT_EQ(game.State().Influence, 1);

    // Now the West Sea is the oldest space. It drops off without a question, since a sea cannot be
    // a lair.
    game.Play(Prowl(game, "Mine"));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_THAT(game.State().Lairs, IsEmpty());
}

TEST(Lairs, AFourthTakesThePlaceOfOneHeClears)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    LayFullTrail(game);
    game.Lair("Quay").Lair("Mine").Lair("Ford");

    // With three lairs already there, one must go. Position 1 is the Mine, Ford moves up, and
    // Harbour becomes the third lair, so its guard goes to position 2.
    game.Play(Prowl(game, "Outpost"), KeepAsLair(game, "Harbour"), ClearLairsAction(MorvaneSeat, {1}),
              PlaceEncounterCardAction(MorvaneSeat, FirstEncounterInHand(game), 2, true));

    EXPECT_THAT(CardsOn(game, game.State().Lairs), ElementsAre("Quay", "Ford", "Harbour"));
}

TEST(Lairs, AreClearedByThePositionsTheyHadWhenChosen)
{
    struct Case
    {
        std::vector<int> Positions;
        Names Left;
        std::string Complaint;
    };
    for (const Case& choice : {
             // Positions refer to the list before anything was removed. For 0 and 1 that means
             // Quay and Mine, leaving Ford; counting afresh after the first removal would take
             // Quay and Ford and leave the Mine.
             Case{{2, 0}, {"Mine"}, ""},
             Case{{0, 1}, {"Ford"}, ""},
             Case{{-1}, {"Quay", "Mine", "Ford"}, ""},
             Case{{0, 0}, {"Mine", "Ford"}, "LairIds contained duplicates"},
             Case{{0, 3},
                  {"Mine", "Ford"},
                  "lairIds[1] (2) (3 before removals) is out of range of gameState.Lairs (current count 2)"},
         })
    {
        SCOPED_TRACE(testing::PrintToString(choice.Positions));
        // Set up before the scenario so that it is already listening while the game is built and
        // played.
        const LogCapture log;
        Scenario game({.Rules = WithLairs, .Phase = HisPhase});
        game.Morvane().StartsAt("Mill");
        game.Lair("Quay").Lair("Mine").Lair("Ford");

        game.Play(ClearLairsAction(MorvaneSeat, choice.Positions));

        EXPECT_EQ(CardsOn(game, game.State().Lairs), choice.Left);
        // A choice without a complaint must leave the log quite empty, not merely free of the
        // known messages.
        EXPECT_TRUE(choice.Complaint.empty() ? log.Lines.empty() : log.Contains(choice.Complaint));
    }
}

TEST(Lairs, ReturnToTheTrailWhenHeComesBack)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    game.Morvane().StartsAt("Mill");
    game.Lair("Bridge");
    const int wolves = game.PlaceEncounter("Bridge", "Wolves");
    const int laid = FirstEncounterInHand(game);

    // The lair's old encounter and the newly laid one end up together on the front space, the old
    // one first.
    game.Play(Prowl(game, "Bridge", laid));

    EXPECT_THAT(game.State().Lairs, IsEmpty());
    EXPECT_THAT(CardIdsOf(game.State().LocationTrail.front()->EncounterCards), ElementsAre(wolves, laid));
}

TEST(Lairs, AreLeftUnguardedWhenNoEncounterCardIsToBeHad)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    LayFullTrail(game);
    // Hand and deck are both emptied. With the hand alone cleared there would still be cards to
    // draw for a guard.
    game.Arrange([](GameState& state) {
        state.MorvanePlayer().MorvaneHand().EncounterCards.clear();
        state.EncounterCards.Deck.Cards.clear();
    });

    game.Play(Prowl(game, "Outpost"), KeepAsLair(game, "Harbour"));

    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_THAT(CardsOn(game, game.State().Lairs), ElementsAre("Harbour"));
}

TEST(Lairs, RefuseASpaceOtherThanTheOneThatDropped)
{
    Scenario game({.Rules = WithLairs, .Phase = HisPhase});
    LayFullTrail(game);
    ConvertHideoutToLairAction forged = KeepAsLair(game, "Harbour");
    // The place is still the right one; only its encounters differ. The answer has to match the
    // offered space in its contents too.
    forged.Hideout->EncounterCards.emplace_back(game.Card("Fledgling").ID);

    EXPECT_THAT([&] { game.Play(Prowl(game, "Outpost"), forged); }, FailsWith("is not what was offered"));
    EXPECT_THAT(game.State().Lairs, IsEmpty());
}

TEST(EncounterHand, IsRefilledAfterDiscardsOnlyWhenAskedSinceVersion18)
{
    for (const auto& [version, replenish, held] : {std::tuple{17, false, 5U}, {18, false, 4U}, {18, true, 5U}})
    {
        Scenario game({.SaveVersion = version, .Phase = HisPhase});
        const int card = FirstEncounterInHand(game);

        // The null id stands for an unused choice and is skipped: a single card is discarded,
        // which leaves 4 of 5 until the hand is refilled.
        game.Play(DiscardEncounterCardsAction(MorvaneSeat, replenish, {NullCardID, card}));

        // Version 17 refills even though the action says not to; from version 18 the flag decides.
        EXPECT_EQ(game.Morvane()->MorvaneHand().EncounterCards.size(), held) << version;
        EXPECT_THAT(CardIdsOf(game.State().EncounterCards.Discard), ElementsAre(card));
    }
}

TEST(Penalty, RevealsHimCutsTheTrailAndHurts)
{
    // Versions 13 to 17 leave two spaces on the trail; the versions before and after them leave
    // only the newest.
    for (const auto& [version, left] : {std::pair{12, Names{"Gorge"}},
                                        {13, Names{"Gorge", "Bridge"}},
                                        {17, Names{"Gorge", "Bridge"}},
                                        {18, Names{"Gorge"}}})
    {
        SCOPED_TRACE(version);
        Scenario game({.SaveVersion = version, .Phase = HisPhase});
        LayFullTrail(game);

        game.Play(MorvaneTakePenalty());

        EXPECT_EQ(TrailOf(game), left);
        EXPECT_TRUE(SpaceAt(game, "Gorge").IsLocationCardRevealed());
        EXPECT_EQ(game.Morvane().Health(), 9);
        // The penalty is not his move, so he still has his action.
        EXPECT_FALSE(game.State().PlayerFinishedActions(MorvaneSeat));
    }
}

TEST(Penalty, IsStillTakenWhenACardHasClearedHisTrail)
{
    for (const AdvancedRules& rules : {AdvancedRules{}, WithPowers})
    {
        Scenario game({.Rules = rules, .Phase = HisPhase});
        // With no space to reveal or cut, the loss of health must come out the same as with a full
        // trail, with or without power cards in the game.
        game.Arrange([](GameState& state) { state.LocationTrail.clear(); });
        game.Play(MorvaneTakePenalty());
        EXPECT_EQ(game.Morvane().Health(), 9);
    }
}

TEST(Penalty, KeepsHisLocationWhenAPowerLiesInFrontOfIt)
{
    Scenario game({.Rules = WithPowers, .Phase = HisPhase});
    game.Trail({"Gorge", "Bridge"});
    game.Morvane().Wounded(2);
    game.Play(UsePower(game, "Feed"));

    game.Play(MorvaneTakePenalty());

    // Feed lay in front of Gorge. What is kept is the space of his location and not simply the
    // first one, so Feed and Bridge both go.
    EXPECT_THAT(TrailOf(game), ElementsAre("Gorge"));
    EXPECT_TRUE(SpaceAt(game, "Gorge").IsLocationCardRevealed());
}
}
}
