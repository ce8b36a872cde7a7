/*
 * Answers path and reach questions with one breadth-first sweep. A query packs its limits into a
 * Search, Explore fills _visits in order of discovery, and the answer is read from there; FindPath
 * follows the parent positions back from the last visit. _visits and _seen belong to the object,
 * and the next search overwrites them even though the methods are const. Copy an answer out before
 * searching again, and do not let two threads search one object together.
 */
#include "state/map/breadth_first_search.h"

#include "state/sequences.h"

#include <limits>

namespace Crovask::Core
{
// Passes is only a view, so the caller's array or vector must outlive the search.
struct BreadthFirstSearch::Search
{
    /// At each node, the connections of the first set are tried before those of the second, and so on.
    std::span<const ConnectionTypes> Passes;
    bool IgnoresBlockers = false;
    const CVKNode* End = nullptr;
    int MaxMoves = std::numeric_limits<int>::max();
};

Path BreadthFirstSearch::GetShortestPath(const CVKNode* start, const CVKNode* end, ConnectionType type) const
{
    const ConnectionTypes passes[] = {ConnectionTypes::TravelledBy(type)};
    return FindPath(start, {.Passes = passes, .End = end});
}

int BreadthFirstSearch::GetShortestPathConnections(const CVKNode* start, const CVKNode* end, ConnectionType type) const
{
    const ConnectionTypes passes[] = {ConnectionTypes::TravelledBy(type)};
    if (!start || !end || !Explore(*start, {.Passes = passes, .End = end}))
        return 0;
    return _visits.back().Distance + 1;
}

Path BreadthFirstSearch::GetShortestPathAnyType(const CVKNode* start, const CVKNode* end) const
{
    const ConnectionTypes passes[] = {ConnectionTypes::All()};
    return FindPath(start, {.Passes = passes, .IgnoresBlockers = true, .End = end});
}

Path BreadthFirstSearch::GetShortestPathIgnoreBlockers(const CVKNode* start, const CVKNode* end,
                                                       std::span<const ConnectionType> types) const
{
    // Every type becomes a pass of its own: {Road, RailYellow} gives {Road}, then {RailYellow,
    // RailWhite}. The order settles ties between equally short paths; it cannot make a longer path
    // win.
    const std::vector<ConnectionTypes> passes = Select(types, ConnectionTypes::TravelledBy);
    return FindPath(start, {.Passes = passes, .IgnoresBlockers = true, .End = end});
}

Path BreadthFirstSearch::GetShortestPathIgnoreBlockers(const CVKNode* start, const CVKNode* end,
                                                       std::initializer_list<ConnectionType> types) const
{
    return GetShortestPathIgnoreBlockers(start, end, std::span(types));
}

std::vector<int> BreadthFirstSearch::GetStepsIgnoreBlockers(const CVKNode* start,
                                                            std::initializer_list<ConnectionType> types) const
{
    std::vector<int> steps(GetNodes().size(), -1);
    if (!start)
        return steps;
    const std::vector<ConnectionTypes> passes = Select(std::span(types), ConnectionTypes::TravelledBy);
    Explore(*start, {.Passes = passes, .IgnoresBlockers = true});
    for (const Visit& visit : _visits)
        steps[visit.Node->ID] = visit.Distance;
    return steps;
}

NodeList BreadthFirstSearch::GetTraversableGoalNodes(const CVKNode* start, int maxMoves, ConnectionType type) const
{
    return GetTraversableGoalNodes(start, maxMoves, type, false).Nodes;
}

NodeAndConnectionInfo BreadthFirstSearch::GetTraversableGoalNodes(const CVKNode* start, int maxMoves,
                                                                  ConnectionType type, bool trackConnections) const
{
    if (!start)
        return {};

    const ConnectionTypes passes[] = {ConnectionTypes::TravelledBy(type)};
    Explore(*start, {.Passes = passes, .MaxMoves = maxMoves});

    // The start fills slot 0 even when maxMoves is 0, so one entry can always be dropped. Nodes
    // and connections come from the same slice, so equal positions belong together.
    const std::span<const Visit> goals = std::span(_visits).subspan(1);
    NodeAndConnectionInfo reach{Select(goals, &Visit::Node), {}};
    if (trackConnections)
        reach.Connections = Select(goals, &Visit::Via);
    return reach;
}

/// Fills _visits in the order of discovery, the start first. True when it stopped at the end, which is then the last.
bool BreadthFirstSearch::Explore(const CVKNode& start, const Search& search) const
{
    // The start is its own parent, so FindPath still has a valid visit to step to after writing
    // the first node.
    _visits.assign(1, {&start, nullptr, 0, 0});
    _seen.assign(GetNodes().size(), false);
    _seen.at(start.ID) = true;
    if (&start == search.End)
        return true;

    // Distances never decrease along _visits, so the first visit at MaxMoves ends the sweep. With
    // MaxMoves 2, nodes at 0 and 1 are expanded; those at 2 are only listed.
    for (std::size_t next = 0; next < _visits.size() && _visits[next].Distance < search.MaxMoves; ++next)
    {
        // A copy, because push_back below may move the vector's storage while this visit is still
        // in use.
        const Visit from = _visits[next];
        for (const ConnectionTypes types : search.Passes)
        {
            for (const AdjacencyInfo& way : GetAdjacentNodes(*from.Node))
            {
                const bool isOpen = types.Contains(way.ConnectionType) && (!way.Blocked || search.IgnoresBlockers);
                if (!isOpen || _seen[way.ConnectedNodeID])
                    continue;

                // Marked on discovery, not on expansion, so a node reached from two sides enters
                // _visits once and keeps its first parent.
                _seen[way.ConnectedNodeID] = true;
                _visits.push_back({&GetNodes()[way.ConnectedNodeID], way.ConnectionSource, next, from.Distance + 1});
                if (_visits.back().Node == search.End)
                    return true;
            }
        }
    }
    return false;
}

Path BreadthFirstSearch::FindPath(const CVKNode* start, const Search& search) const
{
    if (!start || !search.End || !Explore(*start, search))
        return {};

    const Visit* visit = &_visits.back();
    // A distance of 3 makes four nodes, written from the back because parents lead from the end to
    // the start.
    NodeList nodes(visit->Distance + 1);
    for (auto slot = nodes.rbegin(); slot != nodes.rend(); ++slot, visit = &_visits[visit->Parent])
        *slot = visit->Node;
    return {std::move(nodes)};
}
}
