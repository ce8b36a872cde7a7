/*
 * Turns the coastline text and the map into the shapes that the board is painted from. The
 * constructor reads the sheet and the land first, since every later step measures against them: a
 * fine grid gives the water lines and shallows, and a coarser one grows regions from their cities
 * and seas from their lanes. Growth spreads from seed cells at a toll for each cell, and an owner
 * is an index into the list that the seeds were made from.
 */
#include "game_screen/map/art/geography.h"

#include "game_screen/map/board_geometry.h"
#include "runtime/json_text.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
using Seeds = std::vector<SheetGrid::Seed>;

// In board units.
constexpr QMarginsF SheetMargins(760, 400, 900, 660);
constexpr double CoastCell = 8;
constexpr double TerritoryCell = 16;
constexpr std::array WaterLineDistances{13.0F, 24.0F, 39.0F, 60.0F};
// Both how far the distance from land is worked out and where the shading fades to nothing, so the
// water lines' distances must stay below it.
constexpr float ShallowsWidth = 110;
constexpr float RegionReach = 1250;
constexpr float SeaReach = 480;

/// What a step through the wrong element costs a growing territory.
constexpr float ForeignToll = 70;
/// In cells.
constexpr int StraitHalfLength = 2;

struct CoastlineFile
{
    double Width = 0;
    double Height = 0;
    double Margin = 0;
    std::vector<std::vector<std::array<double, 2>>> Land;

    void Describe(Archive& archive)
    {
        archive.Required("Width", Width);
        archive.Required("Height", Height);
        archive.Member("Margin", Margin);
        archive.Required("Land", Land);
    }
};

void ShadeCoast(Geography& geography)
{
    const SheetGrid grid(geography.Sheet, CoastCell);
    const SheetGrid::Field land = grid.Coverage(geography.Land);
    Seeds shore;
    for (int cell = 0; cell < grid.CellCount(); ++cell)
    {
        if (land[cell] > 0.4F)
            shore.push_back({cell, 0});
    }
    // With a toll of 1 everywhere, the cost is plain distance from land. The seeds share one owner
    // because only the cost is used.
    const SheetGrid::Field distance = grid.Spread(shore, SheetGrid::Field(land.size(), 1), ShallowsWidth).Cost;
    for (const float lineDistance : WaterLineDistances)
        geography.WaterLines.push_back(grid.Contours(distance, lineDistance));

    geography.ShallowsArea = grid.Area();
    geography.Shallows = QImage(grid.Size(), QImage::Format_ARGB32_Premultiplied);
    // One pixel stands for one cell, and rows of 32-bit pixels have no padding, so the field can
    // be written as a single run. Halfway out, at 55, nearness is 0.5 and the opacity 63. Black
    // stays black when premultiplied, so only the alpha varies.
    std::ranges::transform(distance, reinterpret_cast<QRgb*>(geography.Shallows.bits()), [](float fromLand) {
        const float nearness = 1 - fromLand / ShallowsWidth;
        return qRgba(0, 0, 0, static_cast<int>(255 * nearness * nearness));
    });
}

void GrowRegions(Geography& geography, const MapData& map, const SheetGrid& grid, const SheetGrid::Field& land,
                 const std::vector<BoardPoint>& straits)
{
    // Uneven going makes the frontiers wander as real ones do.
    QRandomGenerator roughness(1);
    // Land costs from 1 up to just under 7 a cell, and water 70, so a region goes round a bay
    // sooner than over it. The generator's fixed seed gives the same frontiers on every run.
    SheetGrid::Field toll(land.size());
    std::ranges::transform(land, toll.begin(), [&](float share) {
        return share > 0.1F ? static_cast<float>(1 + roughness.bounded(6.0)) : ForeignToll;
    });
    for (const BoardPoint strait : straits)
    {
        for (int step = -StraitHalfLength; step <= StraitHalfLength; ++step)
        {
            // A toll as large as the whole reach stops growth at that cell. The barrier is a cross
            // of five cells each way, 80 units long, so it holds whichever way the strait runs.
            toll[grid.CellAt(ToPoint(strait) + QPointF(step * TerritoryCell, 0))] = RegionReach;
            toll[grid.CellAt(ToPoint(strait) + QPointF(0, step * TerritoryCell))] = RegionReach;
        }
    }

    Seeds cities;
    for (int region = 0; region < std::ssize(map.Regions); ++region)
    {
        for (const LocationData* city : map.Regions[region]->LocationsInRegion)
            cities.push_back({grid.CellAt(ToPoint(city->Position)), region});
    }
    const SheetGrid::Claims inland = grid.Spread(cities, toll, RegionReach);

    // Each shore also takes the water off it, so that no cape is lost when the outline is smoothed.
    Seeds shores;
    for (int cell = 0; cell < grid.CellCount(); ++cell)
    {
        if (land[cell] > 0.1F)
            shores.push_back({cell, inland.Owner[cell]});
    }
    // Every cell with enough land is a seed here and keeps its inland owner, so this pass adds
    // only water, up to 48 units out, and needs no tolls for the straits.
    const SheetGrid::Claims claims = grid.Spread(shores, SheetGrid::Field(land.size(), 1), 3 * TerritoryCell);
    for (int region = 0; region < std::ssize(map.Regions); ++region)
        geography.Regions[map.Regions[region]] = grid.Territory(claims, region);
}

/// The sea's own point, its lanes to its ports, and the near stretch of its lanes to other seas.
void SeedSea(Seeds& seeds, int owner, const LocationData& sea, const MapData& map, const SheetGrid& grid)
{
    seeds.push_back({grid.CellAt(ToPoint(sea.Position)), owner});
    for (const ConnectionData& lane : map.Connections)
    {
        if (lane.LocationA != &sea && lane.LocationB != &sea)
            continue;
        const VertexPath path = VertexPath::Along(lane);
        const float length = path.Length();
        // A lane between two seas is seeded a quarter of the way from each end: of 400 units, each
        // sea takes 100 and growth settles the 200 between. A lane to a port belongs to its sea
        // for its full length.
        const float ours = lane.LocationA->IsOcean() && lane.LocationB->IsOcean() ? length / 4 : length;
        for (float along = 0; along < ours; along += TerritoryCell)
        {
            // Measured from this sea's end, so where the sea is LocationB the distance counts back
            // from the far end.
            const BoardPoint point = path.GetPointAtDistance(lane.LocationA == &sea ? along : length - along);
            seeds.push_back({grid.CellAt(ToPoint(point)), owner});
        }
    }
}

void GrowSeas(Geography& geography, const MapData& map, const SheetGrid& grid, const SheetGrid::Field& land)
{
    SheetGrid::Field toll(land.size());
    // A cell between a tenth and nine tenths land is cheap for regions and seas alike, which makes
    // both overlap the coast and leaves no gap once they are clipped.
    std::ranges::transform(land, toll.begin(), [](float share) { return share < 0.9F ? 1 : ForeignToll; });
    Locations seas = map.Locations;
    std::erase_if(seas, std::mem_fn(&LocationData::IsLand));

    Seeds lanes;
    for (int sea = 0; sea < std::ssize(seas); ++sea)
        SeedSea(lanes, sea, *seas[sea], map, grid);
    const SheetGrid::Claims claims = grid.Spread(lanes, toll, SeaReach);
    for (int sea = 0; sea < std::ssize(seas); ++sea)
        geography.Seas[seas[sea]] = grid.Territory(claims, sea);
}
}

Geography::Geography(const MapData& map, std::string_view coastline, const std::vector<BoardPoint>& straits)
{
    const auto file = ReadJson<CoastlineFile>(coastline, {.Style = Dialect::Content, .Source = "the coastline"});
    Sheet = QRectF(0, 0, file.Width, file.Height) + SheetMargins;
    for (const auto& corners : file.Land)
    {
        QPolygonF ring;
        for (const auto [x, y] : corners)
            ring << QPointF(x, y);
        // A ring that reaches the sheet is kept whole, even where it runs past the edge; the
        // others could not show.
        if (ring.boundingRect().intersects(Sheet))
            Land.push_back(std::move(ring));
    }

    ShadeCoast(*this);
    const SheetGrid grid(Sheet, TerritoryCell);
    const SheetGrid::Field land = grid.Coverage(Land);
    GrowRegions(*this, map, grid, land, straits);
    GrowSeas(*this, map, grid, land);
}
}
