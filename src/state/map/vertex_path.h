#pragma once

#include "state/map/node.h"

#include <vector>

namespace Crovask::Core
{
/// A line across the board, as short straight pieces. The map draws connections with it, and pieces walk along it.
class VertexPath
{
public:
    /// Needs at least two points.
    explicit VertexPath(std::vector<BoardPoint> points);

    /// The course of a connection from LocationA to LocationB: a smooth curve through its waypoints.
    static VertexPath Along(const ConnectionData& connection);
    /// The way from one node to the next: along their connection, or straight when they have none of this type.
    static VertexPath Between(const CVKNode& from, const CVKNode& to, ConnectionType type, const BaseGraph& graph);

    const std::vector<BoardPoint>& Points() const { return _points; }
    float Length() const;
    /// Stops at the ends.
    BoardPoint GetPointAtDistance(float distance) const;
    /// Where a token on the connection stands.
    BoardPoint GetMidpoint() const;

private:
    std::vector<BoardPoint> _points;
};
}
