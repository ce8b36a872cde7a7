/*
 * Answers questions about land, regions and real distances from the graph's nodes and the map's
 * region lists. Nothing is stored here: the returned pointers and references lead to nodes and
 * records owned elsewhere, so they must not outlive them.
 */
#include "state/map/map_graph.h"

#include "state/sequences.h"

namespace Crovask::Core
{
NodeList CVKBreadthFirstSearch::GetAllLandNodes() const
{
    NodeList land;
    for (const CVKNode& node : GetNodes())
    {
        if (node.IsLand())
            land.push_back(&node);
    }
    return land;
}

int CVKBreadthFirstSearch::GetRegionIndexForRegion(const RegionData* region) const
{
    return IndexOf(Regions(), region);
}

const RegionData& CVKBreadthFirstSearch::GetRegionForRegionIndex(int regionIndex) const
{
    Require<std::out_of_range>(regionIndex >= 0 && regionIndex < std::ssize(Regions()), "Region index {} out of range",
                               regionIndex);
    return *Regions()[regionIndex];
}

const RegionData* CVKBreadthFirstSearch::GetRegionContainingNode(const LocationData* location) const
{
    // Searches the regions in map order, so the first one that lists the location wins; the result
    // is null when none does.
    const auto found =
        std::ranges::find_if(Regions(), [=](const RegionData* region) { return region->Contains(location); });
    return found == Regions().end() ? nullptr : *found;
}

const RegionData* CVKBreadthFirstSearch::GetRegionOf(const CVKNode& node) const
{
    // Looked up by node index instead of searched for. An ID outside the table, a negative one
    // included, makes at() throw.
    return Layout().RegionOfNode.at(static_cast<std::size_t>(node.ID));
}

NodeList CVKBreadthFirstSearch::AllNodesInRegion(const RegionData& region) const
{
    return Select(region.LocationsInRegion,
                  [this](const LocationData* location) { return GetNodeFromMetaData(location); });
}

NodeList CVKBreadthFirstSearch::AllNodesInRegionWithIndex(int regionIndex) const
{
    return AllNodesInRegion(GetRegionForRegionIndex(regionIndex));
}

bool CVKBreadthFirstSearch::RegionContainsAllNodes(const RegionData& region,
                                                   const std::vector<const LocationData*>& locations)
{
    // An empty list of locations gives true.
    return std::ranges::all_of(locations, [&](const LocationData* location) { return region.Contains(location); });
}

float CVKBreadthFirstSearch::GetRealDistanceBetweenNodes(const CVKNode& from, const CVKNode& to) const
{
    // Takes the first way to the neighbour, whatever its type and whether blocked or not. Nodes
    // that are not neighbours give 0; distances along a longer route are not added up.
    for (const AdjacencyInfo& way : GetAdjacentNodes(from))
    {
        if (way.ConnectedNodeID == to.ID)
            return way.ConnectionSource->Data->StraightLineDistanceKm;
    }
    return 0;
}
}
