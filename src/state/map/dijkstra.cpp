/*
 * Labels the nodes with their distance from the start and the node before them, then reads paths
 * and reach from those labels. LabelNodes builds a fresh table for each query, so queries share no
 * working space.
 */
#include "state/map/dijkstra.h"

#include <list>
#include <numeric>

namespace Crovask::Core
{
struct Dijkstra::Label
{
    static constexpr int Unreached = std::numeric_limits<int>::max();

    int Distance = Unreached;
    const CVKNode* Parent = nullptr;
};

Path Dijkstra::GetShortestPath(const CVKNode* start, const CVKNode* end, ConnectionType type) const
{
    if (!start || !end)
        return {};
    const std::vector<Label> labels = LabelNodes(*start, type);
    if (labels.at(end->ID).Distance == Label::Unreached)
        return {};

    Path path;
    // Parents lead from the end back to the start, whose own Parent stays null and stops the loop.
    for (const CVKNode* node = end; node; node = labels[node->ID].Parent)
        path.Nodes.insert(path.Nodes.begin(), node);
    return path;
}

NodeList Dijkstra::GetTraversableGoalNodes(const CVKNode* start, int maxMoves, ConnectionType type) const
{
    if (!start)
        return {};
    const std::vector<Label> labels = LabelNodes(*start, type);

    NodeList goals;
    for (const CVKNode& node : GetNodes())
    {
        // A null Parent leaves out both the start and the nodes never reached.
        if (const Label& label = labels[node.ID]; label.Parent && label.Distance <= maxMoves)
            goals.push_back(&node);
    }
    return goals;
}

std::vector<Dijkstra::Label> Dijkstra::LabelNodes(const CVKNode& start, ConnectionType type) const
{
    std::vector<Label> labels(GetNodes().size());
    labels.at(start.ID).Distance = 0;
    std::list<int> open(labels.size());
    std::iota(open.begin(), open.end(), 0);

    for (; !open.empty(); open.pop_front())
    {
        // The list's sort is stable, so nodes at equal distance keep the order they already had.
        open.sort([&](int one, int other) { return labels[one].Distance < labels[other].Distance; });
        const CVKNode& nearest = GetNodes()[open.front()];
        const int distance = labels[nearest.ID].Distance;
        // If the nearest node is unreached, so are all behind it. Stopping here also keeps
        // distance + 1 from overflowing.
        if (distance == Label::Unreached)
            break;

        for (const AdjacencyInfo& way : GetAdjacentNodes(nearest))
        {
            const bool isOpen = !way.Blocked && ConnectionTypes::TravelledBy(type).Contains(way.ConnectionType);
            // Strictly shorter, so among equally good ways the first parent found stands.
            if (isOpen && distance + 1 < labels[way.ConnectedNodeID].Distance)
                labels[way.ConnectedNodeID] = {distance + 1, &nearest};
        }
    }
    return labels;
}
}
