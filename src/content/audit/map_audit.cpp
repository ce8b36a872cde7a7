/*
 * Checks that the map hangs together: every location can be reached, regions and ports agree with
 * the kind of location, and each connection suits its two ends. CheckMap first gathers all that
 * roads and sea lanes reach from one hospital, then tests each location and each connection.
 * Railways do not count for reach, but each needs a road between the same two places.
 */
#include "content/audit/auditor.h"
#include "runtime/enum.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Audit
{
using namespace Core;

namespace
{
using Locations = std::vector<const LocationData*>;

// A connection is stored once and runs both ways, so the location may be at either end. A
// neighbour joined by two ways of the wanted types appears twice.
Locations Neighbours(const MapData& map, const LocationData* location, std::initializer_list<ConnectionType> types)
{
    Locations neighbours;
    for (const ConnectionData& way : map.Connections)
    {
        if (Contains(types, way.Type) && (way.LocationA == location || way.LocationB == location))
            neighbours.push_back(way.LocationA == location ? way.LocationB : way.LocationA);
    }
    return neighbours;
}

// A breadth-first search in which `reached` is both the queue and the record of what has been
// seen. It grows during the loop, so the loop goes by index; an iterator would not survive the
// growth.
Locations WithinReachOf(const MapData& map, const LocationData* start)
{
    Locations reached{start};
    for (std::size_t next = 0; next < reached.size(); ++next)
    {
        for (const LocationData* neighbour :
             Neighbours(map, reached[next], {ConnectionType::Road, ConnectionType::Sea}))
        {
            if (!Contains(reached, neighbour))
                reached.push_back(neighbour);
        }
    }
    return reached;
}

void CheckLocation(Auditor& audit, const MapData& map, const LocationData& location)
{
    const auto regions =
        std::ranges::count_if(map.Regions, [&](const auto* region) { return region->Contains(&location); });
    // The count includes the location itself, so 1 means that no other shares the number.
    audit.Expect(std::ranges::count(map.Locations, location.DisplayID, &LocationData::DisplayID) == 1, location,
                 "its DisplayID is not unique");
    if (location.IsOcean())
    {
        audit.Expect(regions == 0, location, "a sea must be in no region, or a player could start on it");
        audit.Expect(!location.HasHospital, location, "a sea cannot have a hospital");
        return;
    }
    audit.Expect(regions == 1, location, "it is in {} regions, not in one", regions);
    // Compares the port with the absence of sea lanes, which must differ: a port with no lane
    // gives true against true and fails.
    audit.Expect(location.HasPort != Neighbours(map, &location, {ConnectionType::Sea}).empty(), location,
                 "it must have a port exactly when it has a sea lane");
}

void CheckConnection(Auditor& audit, const MapData& map, const ConnectionData& way)
{
    const std::string name =
        fmt::format("{} from {} to {}", EnumName(way.Type), way.LocationA->Name, way.LocationB->Name);
    const bool touchesSea = way.LocationA->IsOcean() || way.LocationB->IsOcean();
    audit.Expect(way.StraightLineDistanceKm > 0, map, "the {} has no length", name);
    // Works in both directions: a road that ends at a sea fails, and so does a sea lane between
    // two cities.
    audit.Expect(touchesSea == (way.Type == ConnectionType::Sea), map, "the {} is on the wrong element", name);
    if (way.Type == ConnectionType::RailWhite || way.Type == ConnectionType::RailYellow)
    {
        audit.Expect(Contains(Neighbours(map, way.LocationA, {ConnectionType::Road}), way.LocationB), map,
                     "the {} has no road beside it", name);
    }
}
}

void CheckMap(Auditor& audit)
{
    const MapData& map = audit.Content.Map();
    audit.Expect(map.Pieces.MaxMoves == 1, map, "a piece's MaxMoves must be 1");

    // Loading has made sure that there is a hospital.
    const Locations reached = WithinReachOf(map, *std::ranges::find_if(map.Locations, &LocationData::HasHospital));
    for (const LocationData* location : map.Locations)
    {
        audit.Expect(Contains(reached, location), *location, "no road or sea lane joins it to the rest of the map");
        CheckLocation(audit, map, *location);
    }
    for (const ConnectionData& way : map.Connections)
        CheckConnection(audit, map, way);
}
}
