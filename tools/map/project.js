// Projects atlas.json (true longitudes and latitudes) onto the board and writes
//   assets/rules/map.json         the locations, regions, graph and location cards
//   assets/board/coastline.json   the land, from Natural Earth (public domain)
// Saves name locations by number and break ties between paths by connection order: reordering the atlas breaks them.

import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { feature } from "topojson-client";
import { area, bow, clip, greatCircleKm, simplify, spline } from "./geometry.js";
import { mapFile } from "./records.js";

// An equirectangular projection whose scales make western Ireland to the Black Sea fill a 16:9 screen.
const Board = { Width: 3200, Height: 1800 };
const Corner = { lon: -12.2, lat: 56.1 };
const UnitsPerDegree = { lon: 70, lat: 88 };
const project = ([lon, lat]) => [(lon - Corner.lon) * UnitsPerDegree.lon, (Corner.lat - lat) * UnitsPerDegree.lat];

// Land is kept this far beyond the board, for screens of other shapes and for a camera that pulls back.
const Margin = 1100;
const CoastTolerance = 1.6;
const SmallestIsland = 90;
const RouteStep = 14;
const RouteTolerance = 5;
const RailBow = 17;

const here = (path) => new URL(path, import.meta.url);
const readJson = (path) => JSON.parse(readFileSync(path, "utf8"));
const rounded = (point) => point.map((value) => Math.round(value * 10) / 10);
const rows = (items) => `[\n${items.map((item) => `  ${JSON.stringify(item)}`).join(",\n")}\n]`;

function locationsOf(atlas) {
  const ports = new Set(atlas.SeaLanes.flatMap((lane) => lane.Between));
  const land = atlas.Regions.flatMap((region) => region.Places);
  return [
    ...land.map((place) => ({ ...place, HasPort: ports.has(place.Name) })),
    ...atlas.Seas.map((sea) => ({ ...sea, Type: "Ocean" })),
  ].map((place, index) => ({ ...place, Id: index + 1, Position: project(place.At).map(Math.round) }));
}

function connectionsOf(atlas, locations) {
  const connect = (route, type, bowed) => {
    const [from, to] = route.Between.map((name) => {
      const location = locations.find((candidate) => candidate.Name === name);
      if (!location) throw new Error(`The atlas has no place called ${name}`);
      return location;
    });
    const course = [from.Position, ...(route.Via ?? []).map(project), to.Position];
    const line = bowed === 0 ? course : simplify(bow(spline(course, RouteStep), bowed), RouteTolerance);
    return { from, to, type, km: Math.round(greatCircleKm(from.At, to.At)), via: line.slice(1, -1) };
  };
  // A railway always runs beside a road, so the two are bowed apart.
  return [
    ...atlas.Roads.map((road) => connect(road, "Road", road.Rail ? -RailBow / 2 : 0)),
    ...atlas.Roads.filter((road) => road.Rail).map((road) => connect(road, road.Rail, RailBow)),
    ...atlas.SeaLanes.map((lane) => connect(lane, "Sea", 0)),
  ];
}

function coastline() {
  const world = readJson(createRequire(import.meta.url).resolve("world-atlas/land-10m.json"));
  const bounds = { left: -Margin, top: -Margin, right: Board.Width + Margin, bottom: Board.Height + Margin };
  const crossesDateLine = (point, i, ring) => Math.abs(point[0] - ring.at(i - 1)[0]) > 180;
  // Eurasia's far east wraps round to the far west; carried on eastwards it is clipped like the rest of Asia.
  const unwrap = (ring) => (ring.some(crossesDateLine) ? ring.map(([lon, lat]) => [lon < -90 ? lon + 360 : lon, lat]) : ring);
  return feature(world, world.objects.land).features
    .flatMap((land) => land.geometry.coordinates)
    .map(([outline]) => clip(unwrap(outline).map(project), bounds))
    .filter((ring) => area(ring) >= SmallestIsland)
    .map((ring) => simplify(ring, CoastTolerance).map(rounded));
}

const atlas = readJson(here("atlas.json"));
const locations = locationsOf(atlas);
writeFileSync(here("../../assets/rules/map.json"), mapFile(atlas, locations, connectionsOf(atlas, locations)));
writeFileSync(here("../../assets/board/coastline.json"),
  `{"Width": ${Board.Width}, "Height": ${Board.Height}, "Margin": ${Margin}, "Land": ${rows(coastline())}}\n`);
