#pragma once

#include "state/map/base_graph.h"

#include <vector>

namespace Crovask::Core
{
/// The same questions as BreadthFirstSearch, with the same distances. It breaks ties and lists its results in another
/// order, so it cannot stand in for it in a saved game.
class Dijkstra final : public BaseGraph
{
public:
    using BaseGraph::BaseGraph;

    Path GetShortestPath(const CVKNode* start, const CVKNode* end, ConnectionType type) const;
    /// In node order.
    NodeList GetTraversableGoalNodes(const CVKNode* start, int maxMoves, ConnectionType type) const;

private:
    struct Label;

    std::vector<Label> LabelNodes(const CVKNode& start, ConnectionType type) const;
};
}
