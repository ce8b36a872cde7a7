/*
 * Checks where the computer thinks Morvane is and how a hunter moves on that belief. TrailClues
 * weighs places from what the trail gives away; DetermineTargetLocation draws a target from the
 * best of them or, without clues, from a bond or sighting. The move question then heads for the
 * hunter's marker. Suspect sets that marker directly, so movement tests need not depend on a draw.
 * Hunter 0 is the one asked about and starts at Port.
 */
#include "ai/decisions/belief.h"
#include "ai/decisions/navigation.h"
#include "computer_game.h"
#include "controller/morvane_markers.h"
#include "state/sequences.h"
#include "support/log_capture.h"

namespace Crovask::Tests
{
namespace
{
std::set<std::string> Beliefs(ComputerGame& game)
{
    return ComputerGame::Outcomes(
        [&] { return DetermineTargetLocation(*game.Hunter(0), game.State(), game.Controller()).Name; });
}

std::vector<std::string> Clues(ComputerGame& game)
{
    return Select(TrailClues(*game.Hunter(0), game.State(), game.Controller()),
                  [](const LocationBias& clue) { return fmt::format("{} {:.3f}", clue.Location->Name, clue.Bias); });
}

void Suspect(ComputerGame& game, std::string_view location)
{
    game.Controller().Markers().PlaceMorvaneLocationMarker(0, *game.NodeAt(location)).Result();
}

// A plain function, because std::bind_front cannot deduce a type for the braced empty argument.
Task<> TurnMove(GameState& state, GameController& controller)
{
    return AIDelegate::HunterChooseMoveLocation(0, -1, true, {}, state, controller);
}
}

TEST(Belief, AFaceUpNewestSpaceOutweighsItsNeighbours)
{
    ComputerGame game;
    game.Trail({"Mine", "Outpost"});
    game.Uncover(0);

    // Outpost is on the trail, but its space is still face down, so it counts like Castle, as a
    // neighbour of Mine. The weaker clues do not enter the draw.
    EXPECT_THAT(Clues(game), UnorderedElementsAre("Mine 0.996", "Castle 0.748", "Outpost 0.748"));
    EXPECT_THAT(Beliefs(game), ElementsAre("Mine"));
}

TEST(Belief, AnOldEmptySpacePointsToTheNeighboursHeIsNotKnownToHaveLeft)
{
    ComputerGame game;
    // Cove is the old space that gets uncovered. Junction is ruled out as a revealed lair, while
    // Harbour stays a candidate because its trail space is face down.
    game.Trail({"Bridge", "Mill", "Spa", "Harbour", "Cove"}).Lair("Junction");
    game.Arrange([](GameState& state) { state.Lairs[0]->GetLocationCard().Reveal(); });
    game.Uncover(4);

    // One step from the hunter counts for more than being the fifth space.
    EXPECT_THAT(Clues(game), UnorderedElementsAre("Port 0.667", "Harbour 0.667"));
}

TEST(Belief, OnlyTheCastleGivesItselfAwayFaceDown)
{
    ComputerGame game;
    game.Trail({"Gorge", "Castle", "Mine"});
    EXPECT_THAT(Clues(game), ElementsAre("Castle 0.830"));
}

TEST(Belief, ASpaceIsWorthSearchingByWhatLiesOnIt)
{
    struct Case
    {
        const char* Card;
        bool FaceUp, Rumour;
        float Worth;
    };
    // A rumour raises wolves and vampire to 1, but Cobwebs stays at 0 even with one, and a space
    // worth 0 must also drop out of the beliefs.
    for (const Case& test : {Case{"Wolves", false, false, 0.8F},
                             {"Wolves", false, true, 1},
                             {"Fledgling", true, false, 0.9F},
                             {"Fledgling", true, true, 1},
                             {"Cobwebs", true, true, 0}})
    {
        ComputerGame game;
        game.Trail({"Mine", "Outpost"}).PlaceEncounter("Outpost", test.Card);
        game.Arrange([test](GameState& state) {
            state.LocationTrail[1]->HasRumourToken = test.Rumour;
            state.LocationTrail[1]->EncounterCards[0].GetCard(state).Revealed = test.FaceUp;
        });
        game.Uncover(1);

        EXPECT_EQ(
            HeuristicForSearchingHideout(*game.Hunter(0), *game.HideoutAt("Outpost"), game.State(), game.Controller()),
            test.Worth)
            << test.Card;
        EXPECT_EQ(Beliefs(game).contains("Outpost"), test.Worth > 0) << test.Card;
    }
}

TEST(Belief, WithoutCluesHeFollowsTheFresherOfBondAndSighting)
{
    ComputerGame game;
    const auto bond = [&](bool found, int daysAgo) {
        game.Arrange([=](GameState& state) {
            state.PsychicBondRegionIndex = 0;
            state.PsychicBondResult = found;
            state.PsychicBondTurnCount = state.Turn.DayNum - daysAgo;
        });
    };
    EXPECT_THAT(Beliefs(game), testing::AllOf(testing::SizeIs(15), testing::Not(testing::Contains("Port"))));

    // A positive answer limits the draw to the region's five cities; a negative one removes them,
    // 15 less 5 giving 10. After six days the answer no longer counts.
    bond(true, 0);
    EXPECT_THAT(Beliefs(game), UnorderedElementsAre("Market", "Abbey", "Village", "Junction", "Cove"));
    bond(false, 0);
    EXPECT_THAT(Beliefs(game), testing::AllOf(testing::SizeIs(10), testing::Not(testing::Contains("Market"))));
    bond(true, 6);
    EXPECT_EQ(Beliefs(game).size(), 15U);

    bond(true, 0);
    // Bond and sighting are of the same day here and the sighting wins the tie, leaving Quay and
    // its road neighbour Outpost.
    game.Arrange(
        [quay = game.Node("Quay")](GameState& state) { state.UpdateLocationRevealedForAI(quay, state.Turn.DayNum); });
    EXPECT_THAT(Beliefs(game), UnorderedElementsAre("Quay", "Outpost"));
}

TEST(Navigation, ASeaOnTheWayCountsDoubleOutsideTheTutorial)
{
    ComputerGame game;
    const auto nearest = [&](bool leastExpensive) {
        return GetNearestNodeToTarget({game.NodeAt("Middle Sea"), game.NodeAt("Ford")}, {game.NodeAt("Quay")},
                                      game.Hunter(0)->PathFinder, game.State().Pathfinding, leastExpensive)
            ->Name;
    };
    // Ford can reach Quay in two road steps through Outpost. By cost it beats the sea space, which
    // wins when steps count alike.
    EXPECT_EQ(nearest(true), "Ford");
    EXPECT_EQ(nearest(false), "Middle Sea");
}

TEST(HunterMove, TakesTheTrainOnlyWhereTheRoadFallsShort)
{
    ComputerGame game;
    game.Hunter(0).StartsAt("Market");
    // The type given to Ask is part of the check, since a train ride is not a MoveByRoad. Ticket
    // 1-0 gains nothing over the road, but 2-1 reaches Spa.
    Suspect(game, "Mine");
    EXPECT_EQ(game.NameOf(game.Ask<MoveByRoad>(TurnMove).ToLocationId), "Junction");

    game.Hunter(0).Holds("1-0");
    EXPECT_EQ(game.NameOf(game.Ask<MoveByRoad>(TurnMove).ToLocationId), "Junction");

    game.Hunter(0).Holds("2-1");
    const auto white = game.Ask<MoveByRail>(TurnMove);
    EXPECT_EQ(game.NameOf(white.ToLocationId), "Spa");
    EXPECT_EQ(white.TypeOfConnection, ConnectionType::RailWhite);
    EXPECT_TRUE(white.UseRailTicket && white.RecordAction);

    // The hand is emptied so that the earlier tickets cannot serve, leaving 2-2 for the yellow
    // link.
    game.Hunter(0).StartsAt("Spa").EmptyHanded().Holds("2-2");
    const auto yellow = game.Ask<MoveByRail>(TurnMove);
    EXPECT_EQ(game.NameOf(yellow.ToLocationId), "Outpost");
    EXPECT_EQ(yellow.TypeOfConnection, ConnectionType::RailYellow);
}

TEST(HunterMove, KeepsHisMarkerUntilHeReachesItOrHearsNews)
{
    ComputerGame game;
    const auto markerAfterMoving = [&] {
        game.Ask<MoveAction>(TurnMove);
        return game.NameOf(game.Record().MorvaneMarkerNodeIds[0]);
    };
    game.Trail({"Mine"});
    game.Uncover(0);

    Suspect(game, "Abbey");
    EXPECT_EQ(markerAfterMoving(), "Abbey");
    // Without this flag the uncovered Mine does not displace a marker already set. Port, set next,
    // is where he stands, so that marker counts as reached and is replaced.
    game.Hunter(0)->AIState.ShouldRevaluateTarget = true;
    EXPECT_EQ(markerAfterMoving(), "Mine");
    Suspect(game, "Port");
    EXPECT_EQ(markerAfterMoving(), "Mine");
}

TEST(HunterMove, RespectsMorvanesTokensWhoeverWasAskedAboutLast)
{
    ComputerGame game;
    game.PlaceToken(TokenType::Fog, "Market");
    Suspect(game, "Abbey");
    // Leaves the blockers set up for Morvane, yet the fog in Market must still turn the hunter to
    // Cove.
    game.State().BlockingManager.ApplyBlockersForPlayer(*game.Morvane());

    const auto move =
        game.Ask<MoveByRoad>(std::bind_front(AIDelegate::HunterChooseCardMove, 0, ConnectionType::Road, 1));
    EXPECT_EQ(game.NameOf(move.ToLocationId), "Cove");
    EXPECT_FALSE(move.RecordAction);
}

TEST(HunterMove, ALongNightOpensOnlyTheRoads)
{
    ComputerGame game({.Phase = TimePhase::Night});
    game.Play(InvokeEventCardAction(0, game.Hunter(0).Give("Long Night"), EventPlayTriggers::Immediately));
    ASSERT_TRUE(game.State().IsLongNight());
    // The ticket would allow a train and West Sea invites a voyage, yet both targets must give a
    // road move.
    game.Hunter(0).Holds("3-2");

    for (const char* target : {"West Sea", "Spa"})
    {
        Suspect(game, target);
        EXPECT_NO_THROW(game.Ask<MoveByRoad>(TurnMove)) << target;
    }
}

TEST(HunterMove, ACardMovesHimItsOwnWayAndCostsNoTicket)
{
    ComputerGame game;
    Suspect(game, "Mine");
    const auto byCard = [](ConnectionType type, int steps) {
        return std::bind_front(AIDelegate::HunterChooseCardMove, 0, type, steps);
    };

    EXPECT_EQ(game.NameOf(game.Ask<MoveBySea>(byCard(ConnectionType::Sea, 1)).ToLocationId), "West Sea");
    EXPECT_FALSE(game.Ask<MoveByRail>(byCard(ConnectionType::RailWhite, 1)).UseRailTicket);

    // The discarded ticket itself pays for this journey, so the move must not use up another.
    const auto journey = game.Ask<MoveByRail>(
        std::bind_front(AIDelegate::HunterChooseDiscardedTicketMove, 0, RailTicketRef(game.Card("3-2").ID)));
    EXPECT_EQ(game.NameOf(journey.ToLocationId), "Spa");
    EXPECT_FALSE(journey.UseRailTicket);
}

TEST(HunterMove, WithNowhereToGoHeReportsItAndPasses)
{
    ComputerGame game;
    // The fog lies on his own space and leaves him no destination. Asking for a PassAction checks
    // the result, and the error must be the sole one logged.
    game.PlaceToken(TokenType::Fog, "Port");
    const LogCapture log;

    game.Ask<PassAction>(TurnMove);

    EXPECT_THAT(log.Errors, ElementsAre("AI method ChooseHunterMoveLocation failed with error message "
                                        "\"No node returned from GetClosestNodeTo\""));
}
}
