#pragma once

#include "state/map/vertex_path.h"

#include <QLineF>
#include <QPolygonF>
#include <QRectF>

#include <optional>

namespace Crovask::Gameplay
{
inline QPointF ToPoint(Core::BoardPoint point)
{
    return {point.X, point.Y};
}

/// The curve along which a connection is drawn, and along which pieces walk.
inline QPolygonF CourseOf(const Core::ConnectionData& connection)
{
    const Core::VertexPath path = Core::VertexPath::Along(connection);
    QPolygonF course;
    for (const Core::BoardPoint point : path.Points())
        course << ToPoint(point);
    return course;
}

/// The mean of its locations.
inline QPointF GetRegionCentre(const Core::RegionData& region)
{
    QPointF sum;
    for (const Core::LocationData* location : region.LocationsInRegion)
        sum += ToPoint(location->Position);
    return sum / static_cast<double>(std::max<std::size_t>(region.LocationsInRegion.size(), 1));
}

/// The radius of the roundel that marks a location, in board units.
inline double SymbolRadius(const Core::LocationData& location)
{
    return location.IsCastleMorvane() ? 33 : location.IsSmallCity() ? 14 : 25;
}

/// Where the head of a lone piece stands over its location, in board units, when the pieces are magnified by
/// `symbolScale`: a pin's head, 36 units across with its wound badge, 31 units above the location.
inline QRectF PieceHeadArea(const Core::LocationData& location, double symbolScale)
{
    constexpr QSizeF Head{44, 40};
    constexpr QPointF Lift{0, -31};
    QRectF head({}, Head * symbolScale);
    head.moveCenter(ToPoint(location.Position) + Lift * symbolScale);
    return head;
}

/// The part of `line` within `area`, on the same course, or none. The rasteriser pays for the whole of a line, however
/// little of it is in view.
inline std::optional<QLineF> ClippedTo(const QLineF& line, const QRectF& area)
{
    double enter = 0;
    double leave = 1;
    // Each side of the area cuts off the part of the line beyond it.
    const auto keep = [&](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        if (towards < 0)
            enter = std::max(enter, room / towards);
        else
            leave = std::min(leave, room / towards);
        return enter <= leave;
    };
    if (!keep(-line.dx(), line.x1() - area.left()) || !keep(line.dx(), area.right() - line.x1()) ||
        !keep(-line.dy(), line.y1() - area.top()) || !keep(line.dy(), area.bottom() - line.y1()))
        return std::nullopt;
    return QLineF(line.pointAt(enter), line.pointAt(leave));
}

using Locations = std::vector<const Core::LocationData*>;
using Connections = std::vector<const Core::ConnectionData*>;
}
