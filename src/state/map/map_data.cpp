/*
 * Names the fields of the map records for an Archive and checks that a finished map can be played
 * on. The Describe methods compare nothing with other records; Validate does that and stops at the
 * first problem. It takes the locations first, then the connections and regions, which must point
 * into that list, and last the hospital and the piece settings.
 */
#include "state/map/map_data.h"

#include "runtime/archive.h"
#include "state/localisation.h"
#include "state/sequences.h"

#include <algorithm>

namespace Crovask::Core
{
namespace
{
// Compares records by address, so another record with the same name does not pass. The null check
// has to come first, because the second message reads the location's name.
void RequireOnMap(const MapData& map, const LocationData* location, std::string_view namedBy)
{
    Require(location != nullptr, "Map \"{}\": {} lacks a location", map.Name, namedBy);
    Require(Contains(map.Locations, location), "Map \"{}\": {} names \"{}\", which is not among its Locations",
            map.Name, namedBy, location->Name);
}

// Direction does not matter but type does: Paris to Lyon by Road equals Lyon to Paris by Road, yet
// differs from Paris to Lyon by RailWhite.
bool IsSameRoute(const ConnectionData& one, const ConnectionData& other)
{
    return one.Type == other.Type && ((one.LocationA == other.LocationA && one.LocationB == other.LocationB) ||
                                      (one.LocationA == other.LocationB && one.LocationB == other.LocationA));
}

void ValidateConnection(const MapData& map, const ConnectionData& connection)
{
    RequireOnMap(map, connection.LocationA, "a connection");
    RequireOnMap(map, connection.LocationB, "a connection");
    Require(connection.LocationA != connection.LocationB, "Map \"{}\": a connection joins \"{}\" to itself", map.Name,
            connection.LocationA->Name);

    // Actions name a connection by its ends and its type, so a second one could never be told from the first.
    const auto copies = std::ranges::count_if(
        map.Connections, [&](const ConnectionData& other) { return IsSameRoute(connection, other); });
    // The count includes the connection itself, which must therefore be an element of
    // map.Connections. A second entry, even with its ends swapped, makes it 2.
    Require(copies == 1, "Map \"{}\": \"{}\" and \"{}\" are joined twice by {}", map.Name, connection.LocationA->Name,
            connection.LocationB->Name, EnumName(connection.Type));
}
}

void BoardPoint::Describe(Archive& archive)
{
    archive.Member("X", X);
    archive.Member("Y", Y);
}

std::string LocationData::GetLocalisedName(const ILocalisationService& localisation) const
{
    return localisation.GetText(GetNameKey());
}

void LocationData::Describe(Archive& archive)
{
    archive.Member("LocationType", LocationType);
    archive.Member("HasHospital", HasHospital);
    archive.Member("HasPort", HasPort);
    archive.Member("DisplayID", DisplayID);
    archive.Member("Position", Position);
}

bool RegionData::Contains(const LocationData* location) const
{
    // The qualifier is needed, because inside the class the member's own name hides the free
    // function.
    return Core::Contains(LocationsInRegion, location);
}

std::string RegionData::GetLocalisedName(const ILocalisationService& localisation) const
{
    return localisation.GetText(GetNameKey());
}

void RegionData::Describe(Archive& archive)
{
    archive.Member("LocationsInRegion", LocationsInRegion);
}

void ConnectionData::Describe(Archive& archive)
{
    // Only the two ends are required. Without a Type the connection is a Road.
    archive.Required("LocationA", LocationA);
    archive.Required("LocationB", LocationB);
    archive.Member("Type", Type);
    archive.Member("StraightLineDistanceKm", StraightLineDistanceKm);
    archive.Member("Via", Via);
}

void PieceSettings::Describe(Archive& archive)
{
    archive.Member("MaxMoves", MaxMoves);
    archive.Member("MovementSpeed", MovementSpeed);
    archive.Member("FanOutRadius", FanOutRadius);
}

void MapData::Validate() const
{
    for (const LocationData* location : Locations)
        Require(std::ranges::count(Locations, location) == 1, "Map \"{}\" lists \"{}\" twice", Name, location->Name);
    for (const ConnectionData& connection : Connections)
        ValidateConnection(*this, connection);
    for (const RegionData* region : Regions)
    {
        for (const LocationData* location : region->LocationsInRegion)
            RequireOnMap(*this, location, fmt::format("the region \"{}\"", region->Name));
    }
    // Also refuses a map without locations, as any_of is false for an empty list.
    Require(std::ranges::any_of(Locations, &LocationData::HasHospital), "Map \"{}\" has no hospital", Name);
    // At a speed of 0, Follower::Walk would wait for frames forever, its covered distance never
    // growing.
    Require(Pieces.MaxMoves > 0 && Pieces.MovementSpeed > 0, "Map \"{}\": its pieces cannot move", Name);
}

void MapData::Describe(Archive& archive)
{
    archive.Member("Locations", Locations);
    archive.Member("Regions", Regions);
    archive.Member("Connections", Connections);
    archive.Member("ConsecratedGroundExceptions", ConsecratedGroundExceptions);
    archive.Member("HeavenlyHostExceptions", HeavenlyHostExceptions);
    archive.Member("Pieces", Pieces);
}
}
