// The map in the form that the game loads: see docs/content.md.

const Pieces = { MaxMoves: 1, MovementSpeed: 620, FanOutRadius: 30 };

const point = ([x, y]) => ({ X: Math.round(x), Y: Math.round(y) });
const line = (value) => JSON.stringify(value, null, 1).replace(/\n */g, " ");
const names = (records) => records.map((record) => record.Name);

const locationRecord = ({ Name, Type, HasHospital, HasPort, Id, Position }) => ({
  $type: "LocationData", Name, LocationType: Type, HasHospital, HasPort: HasPort || undefined, DisplayID: Id,
  Position: point(Position),
});

const cardRecord = ({ Name, Emblem }) => ({ $type: "LocationCardData", Name, MetaData: Name, CardVisuals: { Emblem } });

const regionRecord = ({ Name, Places }) => ({ $type: "RegionData", Name, LocationsInRegion: names(Places) });

const connectionRecord = ({ from, to, type, km, via }) => ({
  LocationA: from.Name, LocationB: to.Name, Type: type, StraightLineDistanceKm: km,
  Via: via.length > 0 ? via.map(point) : undefined,
});

export function mapFile(atlas, locations, connections) {
  const unholyGround = line(names(locations.filter((location) => location.Type === "CastleMorvane")));
  const records = [...locations.map(locationRecord), ...locations.map(cardRecord), ...atlas.Regions.map(regionRecord)];
  return `[
${records.map((record) => `  ${line(record)},`).join("\n")}
  { "$type": "MapData", "Name": "Europe",
    "Locations": ${line(names(locations))},
    "Regions": ${line(names(atlas.Regions))},
    "ConsecratedGroundExceptions": ${unholyGround},
    "HeavenlyHostExceptions": ${unholyGround},
    "Pieces": ${line(Pieces)},
    "Connections": [
${connections.map((connection) => `      ${line(connectionRecord(connection))}`).join(",\n")}
    ] }
]
`;
}
