/*
 * Checks route finding on one game's map graph, and how tokens close its connections. Most cases
 * share a fixture that turns place names into nodes, asks the graph and turns the answer back into
 * names, so the order of a list is usually part of the check. Blocks are state of the graph
 * itself: they are applied for one seat and stay until they are applied for another, so a search
 * answers for the seat applied last. The later cases leave the game out and test a graph, a layout
 * shared by two graphs and the validation of map data directly.
 */
#include "state/bare_game.h"
#include "state/map/dijkstra.h"

#include <gtest/gtest.h>

namespace Crovask::Tests
{
namespace
{
using enum ConnectionType;

class Map : public testing::Test
{
protected:
    // Searches with the blocks as they stand and applies none, so it can show what the last change
    // to the tokens did to the graph by itself.
    Names Reach(std::string_view start, int moves, ConnectionType type) const
    {
        return NamesOf(graph.GetTraversableGoalNodes(game.Node(start), moves, type));
    }

    // Applies the blocks for the seat before looking one step out. Without that, the answer would
    // belong to whichever seat was applied last.
    Names ReachOf(int seat, std::string_view start, ConnectionType type = Road) const
    {
        game->BlockingManager.ApplyBlockersForPlayer(game->PlayerAt(seat));
        return Reach(start, 1, type);
    }

    Names Way(std::string_view start, std::string_view end, ConnectionType type) const
    {
        return NamesOf(graph.GetShortestPath(game.Node(start), game.Node(end), type).Nodes);
    }

    TokenPtr PlaceRoadblock(std::string_view from, std::string_view to, ConnectionType type) const
    {
        return game->BlockingManager.PlaceConnectionBlocker(TokenTemplate(TokenType::Roadblock), *game.Node(from),
                                                            *game.Node(to), type, game->MorvanePlayer());
    }

    BareGame game;
    // Refers into the game above and must stay declared after it, since members are initialised in
    // the order of their declaration.
    const CVKBreadthFirstSearch& graph = game->Pathfinding;
};

TEST_F(Map, ReachFollowsOneKindOfConnectionInTheOrderOfDiscovery)
{
    // Breadth first from Abbey: its neighbours Village and Market come first, then what Village
    // adds (Mill, Junction), then what Market adds (Port). Abbey itself is left out.
    EXPECT_EQ(Reach("Abbey", 2, Road), (Names{"Village", "Market", "Mill", "Junction", "Port"}));
    EXPECT_EQ(Reach("Port", 2, Sea), (Names{"West Sea", "Middle Sea", "Cove"}));
    EXPECT_EQ(Reach("Spa", 1, RailWhite), (Names{"Junction", "Harbour"}));
    // A yellow search crosses white lines too: it keeps Junction and Harbour and adds Ford.
    EXPECT_EQ(Reach("Spa", 1, RailYellow), (Names{"Junction", "Harbour", "Ford"}));
    EXPECT_EQ(Reach("Outpost", 9, RailWhite), Names{});
    EXPECT_EQ(Reach("Abbey", 0, Road), Names{});
    EXPECT_TRUE(graph.GetTraversableGoalNodes(nullptr, 3, Road).empty());
}

TEST_F(Map, ReachReportsOnlyTheConnectionThatFirstFoundEachNode)
{
    const NodeAndConnectionInfo reach = graph.GetTraversableGoalNodes(game.Node("Abbey"), 2, Road, true);
    ASSERT_EQ(reach.Connections.size(), reach.Nodes.size());
    // Junction lies two steps from Abbey, by Village or by Market. Village is searched first, so
    // its road is the one reported, which leaves one connection for each node found.
    EXPECT_TRUE(Contains(reach.Connections, graph.FindConnection(*game.Node("Village"), *game.Node("Junction"), Road)));
    EXPECT_FALSE(Contains(reach.Connections, graph.FindConnection(*game.Node("Market"), *game.Node("Junction"), Road)));
}

TEST_F(Map, OfTwoEqualPathsTheEarlierConnectionWins)
{
    EXPECT_EQ(Way("Abbey", "Junction", Road), (Names{"Abbey", "Village", "Junction"}));
    // The way back is not the way out reversed: seen from Junction, Market comes before Village.
    EXPECT_EQ(Way("Junction", "Abbey", Road), (Names{"Junction", "Market", "Abbey"}));
    EXPECT_EQ(Way("Spa", "Spa", Sea), Names{"Spa"});
    EXPECT_EQ(Way("Port", "Outpost", RailWhite), Names{});
    EXPECT_EQ(Way("Port", "Outpost", RailYellow), (Names{"Port", "Market", "Junction", "Spa", "Ford", "Outpost"}));
}

TEST_F(Map, SomePathsPassThroughTokensAndTryTheTypesInTheGivenOrder)
{
    game.PlaceToken(TokenType::Fog, "Cove", MorvaneSeat);
    const auto way = [&](std::initializer_list<ConnectionType> types) {
        return NamesOf(graph.GetShortestPathIgnoreBlockers(game.Node("Cove"), game.Node("Middle Sea"), types).Nodes);
    };
    // Both ways take two steps, so only the order of the types decides: with Road first, Harbour
    // is found before West Sea. The fog on Cove closes neither.
    EXPECT_EQ(way({Road, Sea}), (Names{"Cove", "Harbour", "Middle Sea"}));
    EXPECT_EQ(way({Sea, Road}), (Names{"Cove", "West Sea", "Middle Sea"}));
    EXPECT_EQ(way({Road}), Names{});
    // The count is one more than the steps taken, so 4 stands for three steps.
    EXPECT_EQ(graph.GetShortestPathAnyType(game.Node("Cove"), game.Node("East Sea")).Connections(), 4);
}

TEST_F(Map, StepsToEveryNodeAgreeWithEachPathPastTokens)
{
    game.PlaceToken(TokenType::Fog, "Cove", MorvaneSeat);
    for (const auto types : {std::initializer_list<ConnectionType>{Road, Sea}, {Road}, {RailWhite}})
    {
        for (const CVKNode& from : graph.GetNodes())
        {
            // One search gives the steps to all nodes, indexed by node ID, where the path search
            // runs once for each pair. A node marked -1 must go with a path count of 0.
            const std::vector<int> steps = graph.GetStepsIgnoreBlockers(&from, types);
            ASSERT_EQ(steps.size(), graph.GetNodes().size());
            for (const CVKNode& to : graph.GetNodes())
                ASSERT_EQ(steps[to.ID] + 1, graph.GetShortestPathIgnoreBlockers(&from, &to, types).Connections())
                    << from.Name << " to " << to.Name;
        }
    }
    EXPECT_EQ(graph.GetStepsIgnoreBlockers(nullptr, {Road}), std::vector<int>(graph.GetNodes().size(), -1));
}

TEST_F(Map, BothSearchesAgreeOnEveryDistance)
{
    const Dijkstra other(TestContent().Map());
    for (const ConnectionType type : {Road, RailWhite, RailYellow, Sea})
    {
        for (const CVKNode& from : graph.GetNodes())
        {
            const CVKNode* sameFrom = &other.RequireNode(from.ID);
            // The two searches may find the same nodes in a different order, so the order is not
            // compared.
            EXPECT_TRUE(std::ranges::is_permutation(NamesOf(graph.GetTraversableGoalNodes(&from, 3, type)),
                                                    NamesOf(other.GetTraversableGoalNodes(sameFrom, 3, type))));
            for (const CVKNode& to : graph.GetNodes())
                ASSERT_EQ(graph.GetShortestPath(&from, &to, type).Connections(),
                          other.GetShortestPath(sameFrom, &other.RequireNode(to.ID), type).Connections());
        }
    }
}

TEST_F(Map, APathsLengthIsThatOfThePathPastRoadblocks)
{
    const TokenPtr roadblock = PlaceRoadblock("Abbey", "Village", Road);
    game->BlockingManager.ApplyBlockersForPlayer(game->PlayerAt(0));
    // Shows that the roadblock is in force before the long comparison: the open graph led by
    // Village, this one by Market. Otherwise the loops could pass without meeting a block.
    ASSERT_EQ(Way("Abbey", "Junction", Road), (Names{"Abbey", "Market", "Junction"}));
    for (const ConnectionType type : {Road, RailWhite, RailYellow, Sea})
        for (const CVKNode& from : graph.GetNodes())
            for (const CVKNode& to : graph.GetNodes())
                ASSERT_EQ(graph.GetShortestPathConnections(&from, &to, type),
                          graph.GetShortestPath(&from, &to, type).Connections())
                    << from.Name << " to " << to.Name;
    EXPECT_EQ(graph.GetShortestPathConnections(nullptr, game.Node("Abbey"), Road), 0);
    EXPECT_EQ(graph.GetShortestPathConnections(game.Node("Abbey"), nullptr, Road), 0);
}

TEST_F(Map, KnowsRegionsAndKilometres)
{
    EXPECT_EQ(graph.GetRegionContainingNode(game.Node("Spa")->MetaData)->Name, "Centre");
    EXPECT_EQ(graph.GetRegionContainingNode(game.Node("East Sea")->MetaData), nullptr);
    for (const CVKNode& node : graph.GetNodes())
        EXPECT_EQ(graph.GetRegionOf(node), graph.GetRegionContainingNode(node.MetaData)) << node.Name;
    EXPECT_EQ(NamesOf(graph.AllNodesInRegionWithIndex(2)), (Names{"Castle", "Quay", "Gorge", "Outpost", "Mine"}));
    EXPECT_THROW(graph.GetRegionForRegionIndex(3), std::out_of_range);
    EXPECT_EQ(graph.GetAllLandNodes().size(), 16U);
    EXPECT_EQ(graph.GetRealDistanceBetweenNodes(*game.Node("West Sea"), *game.Node("Cove")), 141);
    EXPECT_EQ(graph.GetRealDistanceBetweenNodes(*game.Node("Abbey"), *game.Node("Mine")), 0);
    EXPECT_EQ(graph.GetClosestNode({0, 0}).Name, "Abbey");
    // The type narrows the choice to nodes with such a connection. Port has roads as well as sea
    // lanes, so the answer need not be a sea zone.
    EXPECT_EQ(graph.GetClosestNode({0, 0}, Sea).Name, "Port");
}

TEST_F(Map, FogShutsOnlyTheOtherSideInAndOut)
{
    game.PlaceToken(TokenType::Fog, "Village", MorvaneSeat);
    for (int hunter = 0; hunter < HunterCount; ++hunter)
    {
        // Hunters can neither enter nor leave Village, while Morvane passes his own fog.
        // Alternating the seats also shows that applying one view lifts the blocks of the other.
        EXPECT_EQ(ReachOf(hunter, "Abbey"), Names{"Market"});
        EXPECT_EQ(ReachOf(hunter, "Village"), Names{});
        EXPECT_EQ(ReachOf(MorvaneSeat, "Abbey"), (Names{"Village", "Market"}));
    }
}

TEST_F(Map, HolyGroundKeepsMorvaneOutButLetsHimLeave)
{
    // Abbey's road is stored as leading to Village, and Mill's as leading from it.
    game.PlaceToken(TokenType::Consecrated, "Village", 0);
    // Both neighbours must lose Village, whichever end of the stored road it is. A block that
    // followed the stored direction would leave one of them open.
    EXPECT_EQ(ReachOf(MorvaneSeat, "Abbey"), Names{"Market"});
    EXPECT_EQ(ReachOf(MorvaneSeat, "Mill"), (Names{"Bridge", "Spa"}));
    EXPECT_EQ(ReachOf(MorvaneSeat, "Village"), (Names{"Abbey", "Mill", "Junction"}));
    EXPECT_EQ(ReachOf(3, "Abbey"), (Names{"Village", "Market"}));
}

TEST_F(Map, ARoadblockClosesOneConnectionBothWays)
{
    PlaceRoadblock("Port", "Market", Road);
    EXPECT_EQ(ReachOf(0, "Port"), Names{"Cove"});
    EXPECT_EQ(ReachOf(0, "Market"), (Names{"Junction", "Abbey"}));
    // The white line joins the same two places and stays open, since a roadblock closes one type
    // of connection.
    EXPECT_EQ(ReachOf(0, "Port", RailWhite), Names{"Market"});
    EXPECT_EQ(ReachOf(MorvaneSeat, "Port"), (Names{"Cove", "Market"}));
}

TEST_F(Map, AWayOpensOnlyWhenItsLastTokenGoes)
{
    const std::uint32_t empty = game->GetHash();
    const TokenPtr fog = game.PlaceToken(TokenType::Fog, "Quay", MorvaneSeat);
    const TokenPtr roadblock = PlaceRoadblock("Quay", "Outpost", Road);
    const TokenPtr host = game.PlaceToken(TokenType::HeavenlyHost, "Outpost", 2);

    // Switching the hunter's token off must not open what Morvane's still close.
    EXPECT_EQ(ReachOf(0, "Quay"), Names{});
    game->BlockingManager.Remove(fog);
    // Reach applies nothing, so the removal itself must have updated the graph. The roadblock
    // still closes the road here. Once it goes too, the road opens to the hunter although the host
    // is still on the board.
    EXPECT_EQ(Reach("Quay", 1, Road), Names{});
    game->BlockingManager.Remove(roadblock);
    EXPECT_EQ(Reach("Quay", 1, Road), Names{"Outpost"});
    game->BlockingManager.Remove(host);
    EXPECT_EQ(game->GetHash(), empty);
}

TEST_F(Map, ATokenThatFitsNowhereLeavesTheBoardAsItWas)
{
    const std::uint32_t empty = game->GetHash();
    // Abbey has no road to Mine. In the lines below, Village is its neighbour by road but not by
    // white rail, a roadblock needs a connection instead of a node, None is no token to place, and
    // SeatCount is one past the last seat.
    EXPECT_ANY_THROW(PlaceRoadblock("Abbey", "Mine", Road));
    EXPECT_ANY_THROW(PlaceRoadblock("Abbey", "Village", RailWhite));
    EXPECT_ANY_THROW(game.PlaceToken(TokenType::Roadblock, "Abbey", MorvaneSeat));
    EXPECT_ANY_THROW(game.PlaceToken(TokenType::None, "Abbey", MorvaneSeat));
    EXPECT_ANY_THROW(game.PlaceToken(TokenType::Fog, "Abbey", SeatCount));

    EXPECT_TRUE(game->BlockingManager.NodeBlockers().empty());
    EXPECT_TRUE(game->BlockingManager.ConnectionBlockers().empty());
    EXPECT_EQ(game->GetHash(), empty);
}

TEST_F(Map, EachTokenHasItsPlacesAndItsHour)
{
    struct Case
    {
        TokenType Type;
        Names Places;
        // The phase in which the token may be taken off. Empty equals no phase, so removal must
        // then be refused each time.
        std::optional<TimePhase> Due;
    };
    const Case cases[] = {
        {TokenType::Fog, {"Abbey", "Castle"}, TimePhase::Dusk},       {TokenType::Consecrated, {"Abbey"}, std::nullopt},
        {TokenType::Roadblock, {"Abbey", "Castle"}, TimePhase::Dusk}, {TokenType::Storm, {"West Sea"}, TimePhase::Dusk},
        {TokenType::HeavenlyHost, {"Abbey"}, TimePhase::Dawn},
    };
    // Node 0 belongs to no location and must turn down each token. The expected places follow the
    // order of this list.
    const NodeList samples{&game->RequireNode(0), game.Node("Abbey"), game.Node("Castle"), game.Node("West Sea")};
    for (const auto& [type, places, due] : cases)
    {
        SCOPED_TRACE(EnumName(type));
        const IToken& token = TokenTemplate(type);
        EXPECT_EQ(NamesOf(Where(samples, [&](const CVKNode* node) { return token.IsPlaceableOn(*node, graph); })),
                  places);
        for (const TimePhase phase : {TimePhase::Dawn, TimePhase::Day, TimePhase::Dusk})
        {
            game->Turn.Phase = phase;
            EXPECT_EQ(token.CanBeRemoved(*game), phase == due);
        }
    }
}

TEST(BaseGraph, FindsEachLocationsNodeAndTheFirstOfALocationListedTwice)
{
    MapData map = TestContent().Map();
    // The last entry now repeats the first, so the loop stops one short of it, and index 0 must
    // still lead to node 1. IDs run one ahead of the list because node 0 is what a null location
    // gives.
    map.Locations.push_back(map.Locations.front());
    const BaseGraph graph(map);
    for (std::size_t index = 0; index + 1 < map.Locations.size(); ++index)
    {
        const CVKNode* node = graph.GetNodeFromMetaData(map.Locations[index]);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->ID, static_cast<int>(index) + 1);
        EXPECT_EQ(node->MetaData, map.Locations[index]);
    }
    const LocationData elsewhere;
    EXPECT_EQ(graph.GetNodeFromMetaData(&elsewhere), nullptr);
    EXPECT_EQ(graph.GetNodeFromMetaData(nullptr), &graph.RequireNode(0));
}

TEST(BaseGraph, GamesOnOneLayoutShareItsNodesButEachKeepsItsOwnBlocks)
{
    const auto layout = std::make_shared<const MapLayout>(TestContent().Map());
    BaseGraph first(layout);
    const BaseGraph second(layout);
    const CVKConnection& connection = first.GetAllConnections().front();
    const CVKNode& from = first.RequireNode(connection.NodeFrom);
    const CVKNode& to = first.RequireNode(connection.NodeTo);
    first.ChangeConnectionBlockStatus(from.ID, to.ID, connection.TypeOfConnection, true);

    EXPECT_TRUE(first.IsBlocked(from, to, connection.TypeOfConnection));
    EXPECT_FALSE(second.IsBlocked(from, to, connection.TypeOfConnection));
    // The node is the same object in both graphs, so a block kept in it would have shown up in the
    // second graph too.
    EXPECT_EQ(&second.RequireNode(from.ID), &from);
}

TEST(MapData, RefusesAMapThatCannotBePlayedOn)
{
    const LocationData elsewhere;
    const std::function<void(MapData&)> faults[] = {
        [](MapData& map) { map.Locations.push_back(map.Locations[0]); },
        [](MapData& map) { map.Connections.push_back(map.Connections[0]); },
        [](MapData& map) { map.Connections[0].LocationB = map.Connections[0].LocationA; },
        [&](MapData& map) { map.Connections[0].LocationB = &elsewhere; },
        [](MapData& map) { map.Pieces.MovementSpeed = 0; },
        [](MapData& map) { map = {}; },
    };
    for (const auto& spoil : faults)
    {
        MapData map = TestContent().Map();
        // The untouched copy must pass first, so that the throw below can come only from the fault
        // added to it.
        map.Validate();
        spoil(map);
        EXPECT_ANY_THROW(map.Validate());
    }
}
}
}
