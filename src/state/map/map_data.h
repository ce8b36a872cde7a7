#pragma once

// The map as content. A data file describes it like this (a member that is left out keeps the default given below):
//
//   { "$type": "LocationData", "Name": "Paris", "LocationType": "LargeCity", "HasHospital": true, "HasPort": false,
//     "DisplayID": 12, "Position": { "X": 640, "Y": 710 } },
//   { "$type": "RegionData", "Name": "Gaul", "LocationsInRegion": ["Paris", "Lyon"] },
//   { "$type": "MapData", "Name": "Europe",
//     "Locations": ["Paris", "Lyon"],
//     "Regions": ["Gaul"],
//     "Connections": [
//       { "LocationA": "Paris", "LocationB": "Lyon", "Type": "Road", "StraightLineDistanceKm": 392 },
//       { "LocationA": "Paris", "LocationB": "Lyon", "Type": "RailWhite", "StraightLineDistanceKm": 392,
//         "Via": [{ "X": 700, "Y": 760 }] } ],
//     "ConsecratedGroundExceptions": ["Paris"], "HeavenlyHostExceptions": [],
//     "Pieces": { "MaxMoves": 1, "MovementSpeed": 300, "FanOutRadius": 16 } }

#include "runtime/definition_store.h"
#include "state/fwd.h"
#include "state/map/board_point.h"
#include "state/map/connection_type.h"

#include <string>
#include <vector>

namespace Crovask::Core
{
/// A city, a sea or the castle. Two locations are the same only when they are the same record.
class LocationData final : public Definition
{
public:
    enum class eLocationType
    {
        SmallCity,
        LargeCity,
        Ocean,
        CastleMorvane,
    };

    bool IsSmallCity() const { return LocationType == eLocationType::SmallCity; }
    bool IsLargeCity() const { return LocationType == eLocationType::LargeCity; }
    bool IsOcean() const { return LocationType == eLocationType::Ocean; }
    bool IsCastleMorvane() const { return LocationType == eLocationType::CastleMorvane; }
    bool IsLand() const { return !IsOcean(); }

    /// Shared with the location's card.
    std::string GetNameKey() const { return "card_name_" + Name; }
    std::string GetLocalisedName(const ILocalisationService& localisation) const;

    void Describe(Archive& archive) override;

    eLocationType LocationType = eLocationType::SmallCity;
    bool HasHospital = false;
    bool HasPort = false;
    /// The number printed on the board.
    int DisplayID = 0;
    BoardPoint Position;
};

class RegionData final : public Definition
{
public:
    bool Contains(const LocationData* location) const;

    std::string GetNameKey() const { return "region_" + Name; }
    std::string GetLocalisedName(const ILocalisationService& localisation) const;

    void Describe(Archive& archive) override;

    std::vector<const LocationData*> LocationsInRegion;
};

/// One road, railway or sea lane. It can be travelled both ways.
struct ConnectionData
{
    const LocationData* LocationA = nullptr;
    const LocationData* LocationB = nullptr;
    ConnectionType Type = ConnectionType::Road;
    float StraightLineDistanceKm = 0;
    /// Points that the line curves through on its way from A to B. Without any it is straight.
    std::vector<BoardPoint> Via = {};

    void Describe(Archive& archive);
};

struct PieceSettings
{
    /// Steps in one move by road or sea.
    int MaxMoves = 1;
    /// Board units a second.
    float MovementSpeed = 300;
    /// How far from a location's centre the pieces stand when they share it.
    float FanOutRadius = 16;

    void Describe(Archive& archive);
};

/// The whole board. Every order here is part of a saved game.
class MapData final : public Definition
{
public:
    /// Throws when the map cannot be played on, and says why.
    void Validate() const;

    void Describe(Archive& archive) override;

    /// Node 0 stands for nowhere, so the first location is node 1. The location cards follow the same order.
    std::vector<const LocationData*> Locations;
    std::vector<const RegionData*> Regions;
    /// Among equally short paths, the one along earlier connections wins.
    std::vector<ConnectionData> Connections;
    /// Where these two tokens may not be placed.
    std::vector<const LocationData*> ConsecratedGroundExceptions;
    std::vector<const LocationData*> HeavenlyHostExceptions;
    PieceSettings Pieces;
};
}
