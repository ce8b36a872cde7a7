/*
 * Walks a piece over the test map in scheduler time and checks where it stands, which events it
 * raises and which nodes it may enter. The tests step the scheduler themselves, so no real time
 * passes. The last test measures the curve of a path without any piece.
 */
#include "runtime/scheduler.h"
#include "state/bare_game.h"
#include "state/events/player_events.h"
#include "state/map/vertex_path.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
class Piece : public testing::Test
{
protected:
    Piece()
    {
        // The events are not tied to one piece, so the counters take in the walk of any player
        // while the fixture lives.
        _listening += PlayerEvents::PlayerMovementBegan.Subscribe([this](Player&, ConnectionType) { ++began; });
        _listening += PlayerEvents::PlayerMovementEnded.Subscribe([this](Player&) { ++ended; });
    }

    Task<> WalkTo(std::string_view goal) { return piece.MoveToNode(game.Node(goal), ConnectionType::Road); }

    // The order of these members matters: the piece is a reference into the game and has to be set
    // up after it.
    BareGame game;
    Scheduler scheduler;
    Follower& piece = game.Place(0, "Abbey").PathFinder;
    int began = 0;
    int ended = 0;

private:
    // Declared last and so destroyed first, which ends the listening before the counters and the
    // game go away.
    Subscriptions _listening;
};

TEST_F(Piece, WalksPastEachNodeAtAnEvenPace)
{
    Task<> walk = WalkTo("Mill");
    scheduler.Step(Seconds(0.5));
    // The piece already counts as being at Village while it is still on its way to Mill.
    EXPECT_EQ(piece.GetNode()->Name, "Village");
    EXPECT_EQ(piece.Position(), (BoardPoint{250, 100}));
    EXPECT_TRUE(piece.IsMoving());

    // Far longer than the walk needs. The piece must stop at its goal and report the end once.
    scheduler.Step(Seconds(60));
    EXPECT_TRUE(walk.IsDone());
    EXPECT_EQ(piece.GetNode()->Name, "Mill");
    EXPECT_EQ(piece.Position(), game.Node("Mill")->Position);
    EXPECT_EQ(std::pair(began, ended), std::pair(1, 1));
}

TEST_F(Piece, AWalkThatCannotStartStillEndsOnItsLastNode)
{
    // Neither a walk to its own node nor a path of a single node has any way to cover. Both finish
    // at once and raise no event, but the second still puts the piece on Mine.
    EXPECT_TRUE(WalkTo("Abbey").IsDone());
    EXPECT_TRUE(piece.MoveDownPath({{game.Node("Mine")}}, ConnectionType::Road).IsDone());
    EXPECT_EQ(piece.GetNode()->Name, "Mine");
    EXPECT_EQ(began, 0);

    Task<> first = WalkTo("Gorge");
    // The second walk comes while the first is running and is done immediately. The piece ends on
    // Quay and not on Gorge, with one beginning and one end reported.
    EXPECT_TRUE(WalkTo("Quay").IsDone());
    scheduler.RunToEnd(std::move(first));
    EXPECT_EQ(piece.GetNode()->Name, "Quay");
    EXPECT_EQ(std::pair(began, ended), std::pair(1, 1));
}

TEST_F(Piece, CanWalkAgainAfterAWalkIsCancelled)
{
    TaskScope scope;
    scope.Run([&] { return WalkTo("Castle"); }).Forget();
    scope.Cancel();
    // Cancelling has to clear the moving state, or the next walk would be treated like the second
    // one in the test above and not start.
    EXPECT_FALSE(piece.IsMoving());

    scheduler.RunToEnd(WalkTo("Market"));
    EXPECT_EQ(piece.GetNode()->Name, "Market");
    EXPECT_EQ(began, 2);
}

TEST_F(Piece, OnlyMorvaneRemembersHisLastSixNodes)
{
    Follower& morvane = game->MorvanePlayer().PathFinder;
    // After nodes 1 to 7 the last six are 2 to 7, so 1 is free again and 2 is still barred. The
    // hunter's piece may even enter 7, where it was last.
    for (int id = 1; id <= 7; ++id)
    {
        morvane.SetTrail({&game->RequireNode(id)});
        piece.SetTrail({&game->RequireNode(id)});
    }
    EXPECT_TRUE(morvane.CanMoveToNode(&game->RequireNode(1)));
    EXPECT_FALSE(morvane.CanMoveToNode(&game->RequireNode(2)));
    EXPECT_TRUE(piece.CanMoveToNode(&game->RequireNode(7)));
}

TEST(VertexPath, CurvesThroughAConnectionsWaypointsInEitherDirection)
{
    // A copy, so the bend does not get into the content that other tests share. It has to be added
    // before the graph is built from the map.
    MapData map = TestContent().Map();
    const BoardPoint bend{150, 60};
    map.Connections.front().Via = {bend};
    const BaseGraph graph(map);
    // The ends are swapped on purpose, so the path runs against the direction in which the
    // connection is stored.
    const CVKNode& from = graph.RequireNode(graph.GetAllConnections().front().NodeTo);
    const CVKNode& to = graph.RequireNode(graph.GetAllConnections().front().NodeFrom);

    const VertexPath back = VertexPath::Between(from, to, ConnectionType::Road, graph);
    // Distances before the start or past the end give the end points.
    EXPECT_EQ(back.GetPointAtDistance(-1), from.Position);
    EXPECT_EQ(back.GetPointAtDistance(back.Length() + 1), to.Position);
    EXPECT_EQ(back.GetMidpoint(), bend);
    EXPECT_NEAR(Distance(back.GetPointAtDistance(back.Length() / 2), bend), 0, 0.01);
}
}
}
