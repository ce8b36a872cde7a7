#pragma once

#include "state/map/base_graph.h"

#include <span>
#include <vector>

namespace Crovask::Core
{
/// Reach and shortest paths, counted in steps. Saved games rely on the order of the results and on which of two
/// equally short paths wins: neighbours are tried in the map's order, and the first discovery stands.
///
/// A search by one type also travels what that type opens (see ConnectionTypes::TravelledBy). It avoids the directions
/// that are blocked now, so apply the traveller's blockers first. A missing start or end gives an empty result.
class BreadthFirstSearch : public BaseGraph
{
public:
    using BaseGraph::BaseGraph;

    Path GetShortestPath(const CVKNode* start, const CVKNode* end, ConnectionType type) const;
    /// `GetShortestPath(...).Connections()`, without making the path.
    int GetShortestPathConnections(const CVKNode* start, const CVKNode* end, ConnectionType type) const;
    /// Over every connection, blocked or not.
    Path GetShortestPathAnyType(const CVKNode* start, const CVKNode* end) const;
    /// At each node the types are tried in the order given.
    Path GetShortestPathIgnoreBlockers(const CVKNode* start, const CVKNode* end,
                                       std::span<const ConnectionType> types) const;
    Path GetShortestPathIgnoreBlockers(const CVKNode* start, const CVKNode* end,
                                       std::initializer_list<ConnectionType> types) const;

    /// The steps from the start to every node, by index, over every connection of the types whether blocked or not; -1
    /// for a node out of reach, and for every node without a start. One search answers for every end.
    std::vector<int> GetStepsIgnoreBlockers(const CVKNode* start, std::initializer_list<ConnectionType> types) const;

    /// The nodes within maxMoves steps, nearest first, without the start.
    NodeList GetTraversableGoalNodes(const CVKNode* start, int maxMoves, ConnectionType type) const;
    NodeAndConnectionInfo GetTraversableGoalNodes(const CVKNode* start, int maxMoves, ConnectionType type,
                                                  bool trackConnections) const;

private:
    struct Search;

    struct Visit
    {
        const CVKNode* Node;
        const CVKConnection* Via;
        /// The visit it was reached from, as a position in _visits.
        std::size_t Parent;
        int Distance;
    };

    bool Explore(const CVKNode& start, const Search& search) const;
    Path FindPath(const CVKNode* start, const Search& search) const;

    // Working space, kept between searches so that one allocates nothing but its result.
    mutable std::vector<Visit> _visits;
    mutable std::vector<char> _seen;
};
}
