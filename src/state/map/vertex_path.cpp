/*
 * Turns a connection into a line of short pieces and measures along it. Along builds the course
 * from LocationA to LocationB, and Between picks the connection and turns its course to suit the
 * traveller. The other methods only read the finished points.
 */
#include "state/map/vertex_path.h"

#include "runtime/error.h"
#include "state/map/base_graph.h"

#include <algorithm>

namespace Crovask::Core
{
namespace
{
// One waypoint makes two spans, hence 2 * 12 + 1 = 25 points.
constexpr int PiecesPerBend = 12;

/// A point between b and c on the Catmull-Rom spline through all four.
BoardPoint PointOnSpline(BoardPoint a, BoardPoint b, BoardPoint c, BoardPoint d, float t)
{
    const BoardPoint linear = c - a;
    const BoardPoint square = a * 2 - b * 5 + c * 4 - d;
    const BoardPoint cubic = (b - c) * 3 + d - a;
    // At t = 0 this gives b and at t = 1 it gives c, so neighbouring spans meet exactly at their
    // knot.
    return b + (linear + (square + cubic * t) * t) * (t / 2);
}

std::vector<BoardPoint> SmoothThrough(const std::vector<BoardPoint>& knots)
{
    // Needs at least one knot, or the subtraction wraps round.
    const std::size_t last = knots.size() - 1;
    std::vector<BoardPoint> points;
    for (std::size_t i = 0; i < last; ++i)
    {
        // The first and last spans lack an outer neighbour, so the end knot is used twice.
        const BoardPoint before = knots[i == 0 ? 0 : i - 1];
        const BoardPoint after = knots[std::min(i + 2, last)];
        for (int piece = 0; piece < PiecesPerBend; ++piece)
            points.push_back(
                PointOnSpline(before, knots[i], knots[i + 1], after, static_cast<float>(piece) / PiecesPerBend));
    }
    // t stops at 11/12 in each span; a knot is added as the start of the next span, and the last
    // one has none.
    points.push_back(knots.back());
    return points;
}
}

VertexPath::VertexPath(std::vector<BoardPoint> points) : _points(std::move(points))
{
    Require(_points.size() >= 2, "A line needs two ends");
}

VertexPath VertexPath::Along(const ConnectionData& connection)
{
    std::vector<BoardPoint> knots = connection.Via;
    knots.insert(knots.begin(), connection.LocationA->Position);
    knots.push_back(connection.LocationB->Position);
    return VertexPath(connection.Via.empty() ? knots : SmoothThrough(knots));
}

VertexPath VertexPath::Between(const CVKNode& from, const CVKNode& to, ConnectionType type, const BaseGraph& graph)
{
    for (const AdjacencyInfo& way : graph.GetAdjacentNodes(from))
    {
        if (way.ConnectedNodeID != to.ID || !ConnectionTypes::TravelledBy(type).Contains(way.ConnectionType))
            continue;

        VertexPath course = Along(*way.ConnectionSource->Data);
        // Along starts at LocationA, which is taken to be the place of NodeFrom.
        if (way.ConnectionSource->NodeFrom != from.ID)
            std::ranges::reverse(course._points);
        return course;
    }
    return VertexPath({from.Position, to.Position});
}

float VertexPath::Length() const
{
    float length = 0;
    for (std::size_t i = 1; i < _points.size(); ++i)
        length += Distance(_points[i - 1], _points[i]);
    return length;
}

BoardPoint VertexPath::GetPointAtDistance(float distance) const
{
    float remaining = std::max(distance, 0.0F);
    for (std::size_t i = 1; i < _points.size(); ++i)
    {
        const float piece = Distance(_points[i - 1], _points[i]);
        // The strict comparison skips pieces of no length, so there is no division by zero. With
        // pieces of 3 and 4, a distance of 5 leaves 2 and lands halfway along the second.
        if (remaining < piece)
            return Lerp(_points[i - 1], _points[i], remaining / piece);
        remaining -= piece;
    }
    return _points.back();
}

BoardPoint VertexPath::GetMidpoint() const
{
    // The middle is taken by index, not by length: of 25 points it is number 12, the single
    // waypoint itself.
    return _points.size() > 2 ? _points[_points.size() / 2] : Lerp(_points[0], _points[1], 0.5F);
}
}
