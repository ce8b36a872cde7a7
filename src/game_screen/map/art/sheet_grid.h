#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <vector>

namespace Crovask::Gameplay
{
/// Closed outlines that together bound an area, by the even-odd rule.
using Rings = std::vector<QPolygonF>;

QPainterPath ToPath(const Rings& rings);

/// A lattice of square cells over the sheet, for working out what lies how far from what.
class SheetGrid
{
public:
    using Field = std::vector<float>;

    /// For each cell, the nearest seed's owner and the cost of the way there.
    struct Claims
    {
        static constexpr int Nobody = -1;

        std::vector<int> Owner;
        Field Cost;
    };

    struct Seed
    {
        int Cell;
        int Owner;
    };

    SheetGrid(const QRectF& area, double cellSize);

    QSize Size() const { return {_columns, _rows}; }
    int CellCount() const { return _columns * _rows; }
    /// What the cells cover, which is a little more than was asked for.
    QRectF Area() const { return {_origin, QSizeF(Size()) * _cellSize}; }
    /// The nearest, for a point outside.
    int CellAt(QPointF point) const;

    /// How much of each cell lies inside, from 0 to 1.
    Field Coverage(const Rings& rings) const;

    /// Grows all the seeds at once. Crossing a cell costs its `toll` for each board unit; growth stops at `limit`.
    Claims Spread(const std::vector<Seed>& seeds, const Field& toll, float limit) const;

    /// The smoothed outlines of where the field lies below the level.
    Rings Contours(const Field& field, float level) const;
    Rings Territory(const Claims& claims, int owner) const;

private:
    QPointF _origin;
    double _cellSize;
    int _columns;
    int _rows;
};
}
