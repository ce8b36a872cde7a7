/*
 * Plays actions that place and remove tokens on nodes and connections, then looks at the blockers
 * in the state or at the hideout beneath. Each case starts from its own Scenario, so the counts
 * begin without tokens from another.
 */
#include "actions/stories.h"

namespace Crovask::Tests
{
namespace
{
std::size_t NodeTokenCount(Scenario& game)
{
    return game.State().BlockingManager.NodeBlockers().size();
}

TEST(NodeTokens, FogPilesUpAndLiftsOneAtATime)
{
    Scenario game;
    game.Play(PlaceNodeTokenAction(MorvaneSeat, game.Node("Mill"), TokenType::Fog, 1));
    EXPECT_EQ(NodeTokenCount(game), 1U);
    game.Play(PlaceNodeTokenAction(MorvaneSeat, game.Node("Harbour"), TokenType::Fog, 1));
    // The count passed is 1 again, yet the total rises by two, from 1 to 3. One removal at each
    // node then leaves a single token, at the Harbour.
    EXPECT_EQ(NodeTokenCount(game), 3U);

    game.Play(RemoveNodeTokenAction(MorvaneSeat, TokenType::Fog, game.Node("Harbour")));
    game.Play(RemoveNodeTokenAction(MorvaneSeat, TokenType::Fog, game.Node("Mill")));
    // Stops the test here on a wrong count, before the first element is read.
    ASSERT_EQ(NodeTokenCount(game), 1U);
    EXPECT_EQ(game.State().BlockingManager.NodeBlockers()[0]->BlockedNode().ID, game.Node("Harbour"));
}

TEST(NodeTokens, AnyOtherStandsOnceOnANode)
{
    Scenario game;
    const PlaceNodeTokenAction storm(MorvaneSeat, game.Node("West Sea"), TokenType::Storm, 1);
    game.Play(storm);
    // Playing the same action a second time must fail, even though it succeeded just before.
    EXPECT_THAT([&] { game.Play(storm); }, FailsWith("already has a Storm token on"));
}

TEST(NodeTokens, OnlyHolyOnesExposeTheHideoutBeneath)
{
    for (const auto& [type, exposes] :
         {std::pair{TokenType::Consecrated, true}, {TokenType::HeavenlyHost, true}, {TokenType::Fog, false}})
    {
        // Made anew for each type, so that a hideout revealed by one token cannot affect the next.
        Scenario game;
        game.Trail({"Gorge", "Bridge"});
        const EncounterCardRef wolves(game.PlaceEncounter("Bridge", "Wolves"));

        game.Play(PlaceNodeTokenAction(0, game.Node("Bridge"), type, 1));

        EXPECT_EQ(SpaceAt(game, "Bridge").IsLocationCardRevealed(), exposes);
        EXPECT_EQ(wolves.GetCard(game.State()).Revealed, exposes);
        // The neighbour on the trail stays hidden whichever token was placed.
        EXPECT_FALSE(SpaceAt(game, "Gorge").IsLocationCardRevealed());
    }
}

TEST(Roadblocks, StandOncePerRouteWhicheverWayItIsNamed)
{
    Scenario game;
    const int port = game.Node("Port");
    const int market = game.Node("Market");
    game.Play(PlaceConnectionTokenAction(MorvaneSeat, port, market, ConnectionType::Road, TokenType::Roadblock));
    game.Play(PlaceConnectionTokenAction(MorvaneSeat, port, market, ConnectionType::RailWhite, TokenType::Roadblock));

    // Names the ends in reverse, market before port, and still has to find the road's token. The
    // one on the white railway between the same nodes must remain.
    game.Play(RemoveConnectionTokenAction(MorvaneSeat, TokenType::Roadblock, ConnectionType::Road, market, port));
    const auto& left = game.State().BlockingManager.ConnectionBlockers();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left[0]->BlockedConnection().TypeOfConnection, ConnectionType::RailWhite);

    // Reversed ends do not make this a new route, so the token still standing there blocks it.
    const PlaceConnectionTokenAction again(MorvaneSeat, market, port, ConnectionType::RailWhite, TokenType::Roadblock);
    EXPECT_THAT([&] { game.Play(again); }, FailsWith("already has a Roadblock token on"));
}
}
}
