#pragma once

#include "state/map/breadth_first_search.h"

#include <vector>

namespace Crovask::Core
{
/// The map of one game: the searchable graph with its regions and real distances.
class CVKBreadthFirstSearch final : public BreadthFirstSearch
{
public:
    using BreadthFirstSearch::BreadthFirstSearch;

    /// The castle counts as land.
    NodeList GetAllLandNodes() const;

    const std::vector<const RegionData*>& Regions() const { return Map().Regions; }
    /// -1 for a region that is not on this map.
    int GetRegionIndexForRegion(const RegionData* region) const;
    const RegionData& GetRegionForRegionIndex(int regionIndex) const;
    /// Null for a location outside every region.
    const RegionData* GetRegionContainingNode(const LocationData* location) const;
    /// The same for the node's location, without a search. Throws for a node that is not on this map.
    const RegionData* GetRegionOf(const CVKNode& node) const;
    NodeList AllNodesInRegion(const RegionData& region) const;
    NodeList AllNodesInRegionWithIndex(int regionIndex) const;
    static bool RegionContainsAllNodes(const RegionData& region, const std::vector<const LocationData*>& locations);

    /// Kilometres between neighbours; 0 for nodes that no connection joins.
    float GetRealDistanceBetweenNodes(const CVKNode& from, const CVKNode& to) const;
};
}
