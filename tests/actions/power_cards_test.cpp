/*
 * Plays Morvane's power cards, which leave the location deck and take a space on his trail. Such a
 * space counts towards the trail's length like a place does, pushes older spaces off and returns
 * its card to the back of the deck when it leaves in turn. Some powers stand in place of a move,
 * Wolf Form carries a destination or another power with it, and Hide brings an encounter. The
 * tests watch three things together: the trail as its cards read, his location, which may differ
 * from the front card, and the powers left in the deck.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
// Returned by value, so a test can add further rules, such as lairs, before it builds the
// scenario.
ScenarioOptions PowersAtVersion(int version = PersistentGameState::CurrentSaveVersion)
{
    return {.SaveVersion = version, .Rules = WithPowers, .Phase = TimePhase::Morvane};
}

MorvaneUsePowerCardAction WolfFormTo(Scenario& game, std::string_view destination)
{
    return UsePower(game, "Wolf Form", LocationCardRef::FromNodeId(game.Node(destination)));
}

// Keeps the order of the deck, which matters because powers that return are expected at the back.
Names PowersInDeck(Scenario& game)
{
    return NamesOf(game, game.State().LocationCards.PowerCards());
}

TEST(Feed, TakesASpaceOnTheTrailInPlaceOfAMove)
{
    Scenario game(PowersAtVersion());
    game.Morvane().StartsAt("Mill").Wounded(5);

    game.Play(UsePower(game, "Feed"));

    EXPECT_THAT(TrailOf(game), ElementsAre("Feed", "Mill"));
    EXPECT_THAT(PowersInDeck(game), Not(testing::Contains("Feed")));
    EXPECT_EQ(game.Morvane().Health(), 11);
    // Feed is now the front of the trail, yet he has not moved. The first card alone does not tell
    // where he is.
    EXPECT_EQ(game.Morvane().Location(), "Mill");
    EXPECT_TRUE(game.State().PlayerFinishedActions(MorvaneSeat));
    EXPECT_FALSE(game.State().IsResolvingCards());
}

TEST(DarkCall, DrawsEncountersAndPushesTheTrailOn)
{
    Scenario game(PowersAtVersion());
    LayFullTrail(game);
    game.PlaceEncounter("Harbour", "Wolves");
    // A reference to the live hand, so its size has to be copied before the play to have something
    // to compare with.
    const auto& hand = game.Morvane()->MorvaneHand().EncounterCards;
    const std::size_t held = hand.size();

    game.Play(UsePower(game, "Dark Call"));

    EXPECT_EQ(TrailOf(game).front(), "Dark Call");
    EXPECT_EQ(hand.size(), held + 2);
    EXPECT_EQ(game.Morvane().Health(), 13);
    // The power fills a space of its own on a full trail, so Harbour drops off and its Wolves
    // mature for 1 point.
    EXPECT_EQ(game.State().Influence, 1);
}

TEST(Hide, ItsEncounterLiesInWaitAtThePlaceHeStayed)
{
    Scenario game(PowersAtVersion());
    game.Morvane().StartsAt("Cove").Wounded(2);
    const int wolves = game.Morvane().Give("Wolves");
    game.Play(UsePower(game, "Feed"));
    // Feed now lies between Hide and the Cove. The encounter must reach past that power to the
    // place where he stayed.
    game.Play(UsePower(game, "Hide", EncounterCardRef(wolves)));
    game.Play(Prowl(game, "Harbour"));
    // The hunters move by day, so the phase has to change before hunter 0 can walk into the Cove.
    game.AdvanceTo(TimePhase::Day);

    game.Play(ByRoad(game, 0, "Cove"), Ambush(game, "Cove", 0, {wolves}));

    EXPECT_THAT(TrailOf(game), ElementsAre("Harbour", "Hide", "Feed", "Cove"));
    EXPECT_EQ(game.Hunter(0).Health(), 8);
    // Position 1 is Hide. The ambush names the Cove, but the Wolves were lying here and are taken
    // from here.
    EXPECT_THAT(game.State().LocationTrail[1]->EncounterCards, IsEmpty());
}

TEST(Hide, CoversOnlyTheLocationJustBeforeIt)
{
    Scenario game(PowersAtVersion());
    game.Trail({"Harbour", "Cove"});
    game.Play(UsePower(game, "Hide", EncounterCardRef(game.Morvane().Give("Wolves"))));
    // The trail is now Spa, Hide, Harbour, Cove. Hide belongs to Harbour, the first place behind
    // it, and the older Cove gets nothing from it.
    game.Play(Prowl(game, "Spa"));
    game.AdvanceTo(TimePhase::Day);

    game.Play(ByRoad(game, 0, "Cove"));
    EXPECT_EQ(game.AskedSeat(), NoSeat);

    game.Hunter(1).StartsAt("Harbour");
    game.Play(Search(game, 1));
    // The Wolves on Hide are met by searching Harbour: hunter 1 drops from 9 to 7.
    EXPECT_EQ(game.Hunter(1).Health(), 7);
}

TEST(Hide, LeavesTheTrailWithoutMaturingAndReturnsToTheDeck)
{
    AdvancedRules rules = WithPowers;
    rules.Lairs = true;
    Scenario game({.Rules = rules, .Phase = TimePhase::Morvane});
    game.Morvane().StartsAt("Village");
    game.Play(UsePower(game, "Hide", EncounterCardRef(game.Morvane().Give("Wolves"))));
    // These four moves fill the trail to six spaces, with Village the oldest and Hide just in
    // front of it.
    for (const char* city : {"Mill", "Bridge", "Gorge", "Castle"})
        game.Play(Prowl(game, city));
    // Village drops off first. As a place it can be made a lair, so the offer has to be declined.
    game.Play(Prowl(game, "Mine"), ConvertHideoutToLairAction(MorvaneSeat, nullptr));

    game.Play(Prowl(game, "Outpost"));

    // Hide is the next to drop. A power is no place for a lair, so nothing is asked, and its
    // Wolves are discarded without earning their point.
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(game.State().Influence, 0);
    EXPECT_THAT(NamesOf(game, game.State().EncounterCards.Discard), ElementsAre("Wolves"));
    EXPECT_EQ(PowersInDeck(game).back(), "Hide");
}

TEST(WolfForm, RunsByRoadAfterLandingIfHeIsAtSea)
{
    struct Run
    {
        std::string From, To;
        Names Walks;
    };
    for (const Run& run : {
             // The walks are listed leg by leg. From the East Sea the Quay is reached by landing
             // alone, while Outpost takes the landing and then a road.
             Run{"Mill", "Gorge", {"Road Mill-Bridge-Gorge"}},
             Run{"East Sea", "Quay", {"Sea East Sea-Quay"}},
             Run{"East Sea", "Outpost", {"Sea East Sea-Quay", "Road Quay-Outpost"}},
         })
    {
        SCOPED_TRACE(run.To);
        WatchingView view;
        Scenario game({.Rules = WithPowers, .Phase = TimePhase::Morvane, .View = &view});
        game.Morvane().StartsAt(run.From);

        game.Play(WolfFormTo(game, run.To));

        EXPECT_EQ(view.Walks, run.Walks);
        EXPECT_EQ(game.Morvane().Location(), run.To);
        // Looking the space up by its location finds the front of the trail, although that same
        // space reads as Wolf Form in the line below.
        EXPECT_EQ(&SpaceAt(game, run.To), game.State().LocationTrail.front().get());
        EXPECT_THAT(TrailOf(game), ElementsAre("Wolf Form", run.From));
    }
}

TEST(WolfForm, IntoTheCastleHealsSinceVersion17)
{
    // The card itself costs 1, so 5 becomes 4. From version 17 the castle's 5 is added, which
    // makes 9.
    for (const auto& [version, health] : {std::pair{16, 4}, {17, 9}})
    {
        Scenario game(PowersAtVersion(version));
        game.Morvane().StartsAt("Bridge").WithHealth(5);
        game.Play(WolfFormTo(game, "Castle"));
        EXPECT_EQ(game.Morvane().Health(), health) << version;
    }
}

TEST(WolfForm, IntoALairBringsItBackSinceVersion20)
{
    for (const int version : {19, 20})
    {
        ScenarioOptions options = PowersAtVersion(version);
        options.Rules.Lairs = true;
        Scenario game(options);
        game.Morvane().StartsAt("Mill");
        game.Lair("Gorge").PlaceEncounter("Gorge", "Wolves");

        game.Play(WolfFormTo(game, "Gorge"));

        // Up to version 19 the lair stays where it was and the new space has no encounter. From
        // version 20 the lair leaves the list and its Wolves lie at the front of the trail.
        EXPECT_EQ(game.State().Lairs.empty(), version >= 20) << version;
        EXPECT_EQ(game.State().LocationTrail.front()->HasEncounterCard(), version >= 20) << version;
        EXPECT_EQ(TrailOf(game).front(), "Wolf Form");
    }
}

TEST(WolfForm, WithHideStaysPutAndBothCardsComeBackTogether)
{
    Scenario game(PowersAtVersion());
    game.Morvane().StartsAt("Village");

    // Hide is given where a destination would otherwise stand. Both cards leave the deck, and
    // three powers remain in it.
    game.Play(UsePower(game, "Wolf Form", game.Card("Hide")));
    EXPECT_EQ(game.Morvane().Location(), "Village");
    EXPECT_THAT(PowersInDeck(game), testing::UnorderedElementsAre("Misdirect", "Dark Call", "Feed"));

    // With Village and Wolf Form already down, the fifth move pushes off Village and the sixth the
    // power, so all six are needed.
    for (const char* city : {"Mill", "Bridge", "Gorge", "Castle", "Mine", "Outpost"})
        game.Play(Prowl(game, city));
    // The order of the first three does not matter here. The carried card goes in last, behind
    // Wolf Form.
    EXPECT_THAT(PowersInDeck(game), ElementsAre(testing::_, testing::_, testing::_, "Wolf Form", "Hide"));
}

TEST(WolfForm, ItsLocationCanBecomeALairOnceThePowerHasLeft)
{
    ScenarioOptions options = PowersAtVersion();
    options.Rules.Lairs = true;
    Scenario game(options);
    game.Morvane().StartsAt("Cove");
    game.Play(WolfFormTo(game, "Mill"));
    for (const char* city : {"Bridge", "Gorge", "Castle", "Mine"})
        game.Play(Prowl(game, city));
    // The trail was full, so this move drops the Cove, which is offered and declined. Only the
    // next move reaches Wolf Form.
    game.Play(Prowl(game, "Outpost"), ConvertHideoutToLairAction(MorvaneSeat, nullptr));

    // On the trail this space reads as Wolf Form, but what is offered is Mill alone. The answer is
    // therefore built afresh, and it is accepted because its contents match.
    const auto mill = std::make_shared<Hideout>(LocationCardRef::FromNodeId(game.Node("Mill")));
    // Taken only now, since the moves before it may have changed the hand.
    const int guard = game.Morvane()->MorvaneHand().EncounterCards.front().ID;
    game.Play(Prowl(game, "Quay"), ConvertHideoutToLairAction(MorvaneSeat, mill),
              PlaceEncounterCardAction(MorvaneSeat, guard, 0, true));

    EXPECT_THAT(CardsOn(game, game.State().Lairs), ElementsAre("Mill"));
    EXPECT_EQ(PowersInDeck(game).back(), "Wolf Form");
}

TEST(WolfForm, InTheOldestGamesIsAskedForItsDestination)
{
    // Node 0 means that he stays where he is, and Hide is then the card that Wolf Form carries.
    // Any other node is carried as its own location card.
    for (const auto& [destination, carried] : {std::pair{"Gorge", "Gorge"}, {"Mill", "Hide"}})
    {
        Scenario game(PowersAtVersion(9));
        game.Morvane().StartsAt("Mill");
        // Compared before the play, while he is still in Mill.
        const int node = destination == game.Morvane().Location() ? 0 : game.Node(destination);

        game.Play(UsePower(game, "Wolf Form"), MorvanePlaceLocationOnWolfFormAction(node, game.Card("Wolf Form").ID));

        EXPECT_EQ(game.Morvane().Location(), destination);
        EXPECT_EQ(game.State().LocationTrail.front()->GetPowerCard()->AssociatedLocation, game.Card(carried));
    }
}

TEST(Misdirect, ReplacesASpaceAndLeavesHimHisMove)
{
    Scenario game(PowersAtVersion());
    game.Trail({"Gorge", "Bridge", "Mill"});

    // Position 1 counts from the front of the trail as it was before the card was played, so
    // Bridge is the space replaced.
    game.Play(UsePower(game, "Misdirect"), SelectEventCardLocationTargetAction(MorvaneSeat, {1}));

    EXPECT_THAT(TrailOf(game), ElementsAre("Gorge", "Misdirect", "Mill"));
    // He has not used his action, so a normal move can still follow.
    EXPECT_FALSE(game.State().PlayerFinishedActions(MorvaneSeat));
}

TEST(Misdirect, UpToVersion11IsHisMoveAndIncludesAStep)
{
    Scenario game(PowersAtVersion(11));
    game.Trail({"Gorge", "Bridge", "Mill"});

    // In these versions the step is a further answer to the card and not a move of its own. Its
    // last argument is false, yet his action is spent at the end.
    game.Play(UsePower(game, "Misdirect"), SelectEventCardLocationTargetAction(MorvaneSeat, {1}),
              MorvaneMoveByRoad(MorvaneSeat, game.Node("Gorge"), game.Node("Outpost"), std::nullopt, false));

    EXPECT_THAT(TrailOf(game), ElementsAre("Outpost", "Gorge", "Misdirect", "Mill"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(MorvaneSeat));
}

TEST(PowerCard, CannotBePlayedWhileItLiesOnTheTrail)
{
    Scenario game(PowersAtVersion());
    game.Morvane().Wounded(5);
    game.Play(UsePower(game, "Feed"));
    // Feed is still on the trail, so the second play is refused for want of the card in the deck,
    // whatever his health.
    EXPECT_THAT([&] { game.Play(UsePower(game, "Feed")); }, FailsWith("is not in the location deck"));
}
}
}
