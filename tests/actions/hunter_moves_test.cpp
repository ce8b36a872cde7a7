/*
 * Follows hunters from place to place by road, rail and sea, out of hospital and in the grip of
 * bats. Arriving is more than a change of location: it can open windows for Morvane's event cards,
 * uncover his trail, start an ambush and use up the hunter's action. The tests play a move along
 * with the answers for the windows it should open, then check that no other question is left and
 * that the state, the walked route and the spent cards agree. A hunter's piece can also stand
 * ahead of his recorded location, and the rules must follow the recorded one.
 */
#include "actions/stories.h"
#include "state/events/player_events.h"

namespace Crovask::Tests
{
namespace
{
TEST(HunterMove, ByRoadWalksThereAndUsesTheAction)
{
    WatchingView view;
    Scenario game({.View = &view});
    int steps = 0;
    // The callback adds to steps by reference, so steps has to be declared before the
    // subscription.
    const auto counting = PlayerEvents::PlayerMovementConfirmed.Subscribe([&](Player&, int moves) { steps += moves; });

    game.Play(ByRoad(game, 0, "Cove"));

    EXPECT_EQ(game.Hunter(0).Location(), "Cove");
    EXPECT_THAT(view.Walks, ElementsAre("Road Port-Cove"));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    EXPECT_EQ(view.TurnsPassed, 1);
}

TEST(HunterMove, GoesRoundMorvanesTokens)
{
    WatchingView view;
    Scenario game({.View = &view});
    game.Play(PlaceConnectionTokenAction(MorvaneSeat, game.Node("Port"), game.Node("Cove"), ConnectionType::Road,
                                         TokenType::Roadblock));
    game.Play(ByRoad(game, 0, "Cove"));
    // The move still names only Port and Cove; the route found between them avoids the blocked
    // road by way of Market and Junction.
    EXPECT_THAT(view.Walks, ElementsAre("Road Port-Market-Junction-Cove"));
}

TEST(HunterMove, ByRoadOverABorderOpensTheRoadWindowAndThenTheRegionWindow)
{
    Scenario game;
    game.Hunter(0).StartsAt("Cove");
    // Morvane holds one card for each window: the Coach for the road and the Guards for the
    // border.
    const int guards = game.Morvane().Give("Border Guards");
    game.Morvane().Give("Runaway Coach");

    // The answers must come in the order in which the windows open. The null card id passes on the
    // road window, and the region window follows all the same.
    game.Play(ByRoad(game, 0, "Harbour"),
              InvokeEventCardsAction(MorvaneSeat, {NullCardID}, EventPlayTriggers::PostHunterRoad),
              InvokeEventCardsAction(MorvaneSeat, {guards}, EventPlayTriggers::PostHunterRegionCross));

    EXPECT_TRUE(game.Hunter(0)->IsDelayed());
    // The list of hunters a card may affect has to be empty again once both windows have closed.
    EXPECT_THAT(game.State().EventState.GetEventEffectTargetPlayers(), IsEmpty());
}

TEST(HunterMove, BySeaOrOnBehalfOfACardOpensNoWindow)
{
    Scenario game;
    // Both cards are in hand, so a window opened by mistake would have something to offer and
    // would show up as an asked seat.
    game.Morvane().Holds("Border Guards").Holds("Runaway Coach");

    // The last argument says whether the move uses the hunter's action. False is how a card moves
    // him: no window opens and the action stays unspent.
    game.Play(MoveByRoad(0, game.Node("Port"), game.Node("Cove"), false));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_FALSE(game.State().PlayerFinishedActions(0));

    game.Play(MoveBySea(0, game.Node("Cove"), game.Node("West Sea"), true));
    EXPECT_EQ(game.AskedSeat(), NoSeat);
    EXPECT_EQ(game.Hunter(0).Location(), "West Sea");
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(HunterMove, UncoversTheTrailOnLandButNotAtSea)
{
    Scenario game;
    // The first name is where Morvane stands, so he is in the Cove and the West Sea is an older
    // space.
    game.Trail({"Cove", "West Sea"});
    game.Hunter(1).StartsAt("Port");

    // Entering a sea on the trail leaves its card face down, unlike the land move below.
    game.Play(MoveBySea(0, game.Node("Port"), game.Node("West Sea"), true));
    EXPECT_FALSE(SpaceAt(game, "West Sea").IsLocationCardRevealed());
    EXPECT_FALSE(game.Morvane()->IsRevealed());

    game.Play(ByRoad(game, 1, "Cove"));
    EXPECT_TRUE(SpaceAt(game, "Cove").IsLocationCardRevealed());
    EXPECT_TRUE(game.Morvane()->IsRevealed());
}

TEST(HunterMove, CarriedOnByACardMeetsNothingWhereHeFirstArrived)
{
    Scenario game;
    game.Trail({"Mine", "Cove"});
    game.PlaceEncounter("Cove", "Wolves");
    const int coach = game.Morvane().Give("Runaway Coach");
    // Starts from the Cove, where the first move ends, and does not use an action because a card
    // causes it.
    const auto onward = std::make_shared<MoveByRoad>(0, game.Node("Cove"), game.Node("Harbour"), false);

    game.Play(ByRoad(game, 0, "Cove"), InvokeEventCardsAction(MorvaneSeat, {coach}, EventPlayTriggers::PostHunterRoad),
              MorvaneMoveHunterAction(onward));

    EXPECT_EQ(game.Hunter(0).Location(), "Harbour");
    // The Coach is answered before the arrival in the Cove is dealt with. The space therefore
    // stays hidden, and its Wolves never get the chance to strike.
    EXPECT_FALSE(SpaceAt(game, "Cove").IsLocationCardRevealed());
    EXPECT_FALSE(game.Hunter(0)->IsDelayed());
}

TEST(LongNight, ARoadMoveDrawsFromTheBottomForMorvane)
{
    for (const int version : {18, 19})
    {
        SCOPED_TRACE(version);
        Scenario game({.SaveVersion = version, .Phase = TimePhase::Night});
        BringIntoPlay(game, "Long Night");

        // The bottom card is known before each move, so what Morvane draws can be told apart from
        // a card off the top.
        game.PutAtBottomOfDeck("Keepsake");
        game.Play(ByRoad(game, 0, "Cove"));
        EXPECT_EQ(NamesOf(game, game.State().EventCards.Discard).front(), "Keepsake");

        // The older rule only hands him the card, even one that must be played at once.
        game.PutAtBottomOfDeck("Whispers");
        // Hunter 1 makes the second move, since hunter 0 has already used his action.
        game.Play(ByRoad(game, 1, "Port"));
        EXPECT_EQ(game.Morvane().Has("Whispers"), version < 19);
        EXPECT_EQ(game.State().Influence, version < 19 ? 0 : 1);
    }
}

TEST(LongNight, DrawsNothingWhenEveryEventIsHeld)
{
    Scenario game({.Phase = TimePhase::Night});
    BringIntoPlay(game, "Long Night");
    game.Arrange([](GameState& state) {
        // Draw and discard piles are both emptied, so there is no card to be had from either. The
        // move must still run to its end.
        state.EventCards.Deck.Cards.clear();
        state.EventCards.Discard.Cards.clear();
    });
    game.Play(ByRoad(game, 0, "Cove"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(RailMove, SpendsTheCoveringTicketWithTheLowestWhiteNumber)
{
    struct Journey
    {
        // A ticket's name gives its white number and then its yellow one. Kept is the ticket still
        // in hand after the journey.
        Names Tickets;
        std::string From, To;
        ConnectionType Colour;
        std::string Kept;
    };
    for (const Journey& journey : {
             // In the first journey both tickets reach and the lower white number, 1-0, is spent.
             // In the second 1-0 falls short, so 2-1 goes. In the third yellow 1 is too little for
             // the stretch, so 3-2 pays despite its higher white number.
             Journey{{"3-2", "1-0"}, "Market", "Junction", ConnectionType::RailWhite, "3-2"},
             Journey{{"1-0", "2-1"}, "Market", "Spa", ConnectionType::RailWhite, "1-0"},
             Journey{{"2-1", "3-2"}, "Spa", "Outpost", ConnectionType::RailYellow, "2-1"},
             // Equal white numbers: the earlier ticket goes, though its yellow number is the better one.
             Journey{{"2-2", "2-1"}, "Spa", "Ford", ConnectionType::RailYellow, "2-1"},
             // A yellow journey pays in yellow for its white stretch too.
             Journey{{"2-1", "3-2"}, "Junction", "Ford", ConnectionType::RailYellow, "2-1"},
         })
    {
        SCOPED_TRACE(journey.From + " to " + journey.To);
        Scenario game;
        game.Hunter(0).StartsAt(journey.From).Holds(journey.Tickets[0]).Holds(journey.Tickets[1]);

        game.Play(ByRail(game, 0, journey.To, journey.Colour));

        EXPECT_EQ(game.Hunter(0).Location(), journey.To);
        EXPECT_THAT(NamesOf(game, game.Hunter(0)->HunterHand().RailTickets), ElementsAre(journey.Kept));
    }
}

TEST(RailMove, BeyondEveryTicketIsRefused)
{
    Scenario game;
    game.Hunter(0).Holds("1-0");
    EXPECT_THAT([&] { game.Play(ByRail(game, 0, "Junction", ConnectionType::RailWhite)); },
                FailsWith("holds no ticket"));
}

TEST(RailMove, AFalseTipCostsTheTicketAndTheAction)
{
    Scenario game;
    game.Hunter(0).Holds("2-2");
    const int tip = game.Morvane().Give("False Tip");
    // Moves the piece before the journey is played, so there is something to take back when the
    // tip is used.
    WalkPieceAhead(game, 0, "Junction");

    game.Play(ByRail(game, 0, "Junction", ConnectionType::RailWhite),
              InvokeEventCardAction(MorvaneSeat, tip, EventPlayTriggers::HunterTicketSpent));

    EXPECT_EQ(game.Hunter(0).Location(), "Port");
    // The piece has to return to the recorded location, or later routes would start from a place
    // he never reached.
    EXPECT_EQ(game.Hunter(0)->PathFinder.GetNode(), game.Hunter(0)->Location);
    EXPECT_FALSE(game.Hunter(0).Has("2-2"));
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
    // The flag must be down again, or the tip would reach beyond the ticket it was played on.
    EXPECT_FALSE(game.State().EventState.FalseTip);
}

TEST(UnconfirmedMove, NeitherFindsMorvaneNorTendsARestingHunter)
{
    Scenario game;
    // Ten health less 3 is 7, and resting gives back 1. The piece of hunter 1 standing in Port
    // adds nothing to that.
    game.Hunter(0).Wounded(3);

    WalkPieceAhead(game, 1, "Port");
    game.Play(RestAction(0, game.Node("Port")));
    EXPECT_EQ(game.Hunter(0).Health(), 8);

    // The piece now stands on Morvane's own location. Another hunter's move follows, and it must
    // not take that piece for a hunter who has found him.
    WalkPieceAhead(game, 1, game.Morvane().Location());
    game.Play(ByRoad(game, 2, "Village"));
    EXPECT_FALSE(game.Morvane()->IsRevealed());
}

TEST(Hospital, LeavingItCanWalkIntoAnAmbush)
{
    Scenario game;
    game.Trail({"Mine", "Market"});
    const int wolves = game.PlaceEncounter("Market", "Wolves");
    // Hunter 1 is put into hospital directly. On leaving he is in Market, a space of the trail,
    // and the Wolves there bring him from 9 to 7.
    game.Arrange([](GameState& state) { state.HunterAt(1).InHospital = true; });

    game.Play(MoveFromHospitalAction(1), Ambush(game, "Market", 1, {wolves}));

    EXPECT_FALSE(game.Hunter(1)->InHospital);
    EXPECT_EQ(game.Hunter(1).Health(), 7);
    EXPECT_TRUE(game.State().PlayerFinishedActions(1));
}

TEST(Bats, CarryTheHunterOffDelayHimAndUseHisAction)
{
    Scenario game;
    game.Arrange([](GameState& state) { state.HunterAt(0).SetImpairedByBats(true); });
    // The flight itself does not use an action. That the hunter's action is gone afterwards is the
    // work of the bats.
    const auto flight = std::make_shared<MoveByRoad>(0, game.Node("Port"), game.Node("Cove"), false);

    game.Play(BatsMovementTrigger(0), MorvaneMoveHunterAction(flight));

    EXPECT_EQ(game.Hunter(0).Location(), "Cove");
    EXPECT_TRUE(game.Hunter(0)->IsDelayed());
    EXPECT_FALSE(game.Hunter(0)->IsImpairedByBats());
    EXPECT_TRUE(game.State().PlayerFinishedActions(0));
}

TEST(Placement, StartsMorvanesTrailAndDealsHisEncounters)
{
    Scenario game;
    // Nothing has been played yet: his starting location is already the single space of the trail,
    // and his hand holds five encounters.
    EXPECT_THAT(TrailOf(game), ElementsAre(game.Morvane().Location()));
    EXPECT_EQ(game.Morvane()->MorvaneHand().EncounterCards.size(), 5U);
}
}
}
