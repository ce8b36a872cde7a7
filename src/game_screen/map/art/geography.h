#pragma once

#include "game_screen/map/art/sheet_grid.h"
#include "state/map/map_data.h"

#include <QImage>

#include <map>
#include <string_view>

namespace Crovask::Gameplay
{
/// The shapes of the land and the water, in board units. The map says only which cities make up a region and which
/// ports a sea serves; the frontiers are grown from those, so they follow any change to the map.
struct Geography
{
    /// `coastline` is the text of the board's coastline file. No region grows across one of the `straits`.
    Geography(const Core::MapData& map, std::string_view coastline, const std::vector<Core::BoardPoint>& straits);

    /// The paper, which reaches beyond the board far enough to lie under the HUD.
    QRectF Sheet;
    Rings Land;

    /// Lines that follow the coast at growing distances, the nearest first.
    std::vector<Rings> WaterLines;
    /// How near each point of `ShallowsArea` is to land, as opacity.
    QImage Shallows;
    QRectF ShallowsArea;

    /// These overlap the coast: clip a region to the land, and a sea to the water.
    std::map<const Core::RegionData*, Rings> Regions;
    std::map<const Core::LocationData*, Rings> Seas;
};
}
