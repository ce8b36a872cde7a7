/*
 * Lays square cells over an area, measures on them how far outlines cover each cell, spreads
 * owners' claims from seed cells by least cost, and traces fields of cell values back into smooth
 * closed outlines. Fields and claims share one numbering, row by row, so a cell is its row times
 * `_columns` plus its column. `Territory` joins the two halves, turning the claims that `Spread`
 * makes into a field for `Contours`.
 */
#include "game_screen/map/art/sheet_grid.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace Crovask::Gameplay
{
namespace
{
constexpr int SmoothingPasses = 5;
/// A shorter outline is a speck.
constexpr qsizetype FewestCorners = 9;

// Each pass averages a corner with its two neighbours, itself counted twice, reading from a copy
// so that corners already moved do not pull on the next. The ring wraps round, so its first corner
// must not be repeated at the end.
QPolygonF Smoothed(QPolygonF ring)
{
    const qsizetype count = ring.size();
    for (int pass = 0; pass < SmoothingPasses; ++pass)
    {
        const QPolygonF rough = ring;
        for (qsizetype at = 0; at < count; ++at)
            ring[at] = (rough[(at + count - 1) % count] + rough[at] * 2 + rough[(at + 1) % count]) / 4;
    }
    return ring;
}
}

// The path keeps Qt's odd-even fill, so a ring inside another cuts a hole.
QPainterPath ToPath(const Rings& rings)
{
    QPainterPath path;
    for (const QPolygonF& ring : rings)
    {
        path.addPolygon(ring);
        path.closeSubpath();
    }
    return path;
}

// Two spare cells lie before the area and at least two after it: 100 units in cells of 10 make 15
// columns, from -20 to 130.
SheetGrid::SheetGrid(const QRectF& area, double cellSize)
    : _origin(area.topLeft() - QPointF(cellSize, cellSize) * 2),
      _cellSize(cellSize),
      _columns(static_cast<int>(area.width() / cellSize) + 5),
      _rows(static_cast<int>(area.height() / cellSize) + 5)
{}

// A point off the grid is given the nearest cell on its rim.
int SheetGrid::CellAt(QPointF point) const
{
    const QPointF place = (point - _origin) / _cellSize;
    return std::clamp(static_cast<int>(place.y()), 0, _rows - 1) * _columns +
           std::clamp(static_cast<int>(place.x()), 0, _columns - 1);
}

SheetGrid::Field SheetGrid::Coverage(const Rings& rings) const
{
    QImage mask(Size(), QImage::Format_Alpha8);
    mask.fill(0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1 / _cellSize, 1 / _cellSize);
    painter.translate(-_origin);
    painter.fillPath(ToPath(rings), Qt::black);

    Field coverage(CellCount());
    for (int row = 0; row < _rows; ++row)
    {
        const uchar* line = mask.constScanLine(row);
        for (int column = 0; column < _columns; ++column)
            coverage[row * _columns + column] = static_cast<float>(line[column]) / 255;
    }
    return coverage;
}

SheetGrid::Claims SheetGrid::Spread(const std::vector<Seed>& seeds, const Field& toll, float limit) const
{
    // Costs start at `limit`, so only a cheaper claim is taken, and its band always exists. Cells
    // not reached stay with `Nobody`.
    Claims claims{std::vector<int>(CellCount(), Claims::Nobody), Field(CellCount(), limit)};
    const auto straight = static_cast<float>(_cellSize);
    const float diagonal = straight * std::numbers::sqrt2_v<float>;

    // No toll is below 1, so the cells of one band of costs cannot improve each other, and need no sorting.
    std::vector<std::vector<int>> bands(static_cast<std::size_t>(limit / straight) + 1);
    for (const auto [cell, owner] : seeds)
    {
        claims.Owner[cell] = owner;
        claims.Cost[cell] = 0;
        bands.front().push_back(cell);
    }
    for (std::vector<int>& band : bands)
    {
        for (const int cell : std::exchange(band, {}))
        {
            const int column = cell % _columns;
            const int row = cell / _columns;
            // Rim cells may be claimed but pass nothing on, so the neighbours below need no bounds
            // check.
            if (column == 0 || row == 0 || column == _columns - 1 || row == _rows - 1)
                continue;
            const float soFar = claims.Cost[cell];
            for (int step = 0; step < 9; ++step)
            {
                // Steps 0 to 8 run over the three by three block: odd ones are sides, even ones
                // diagonals. Step 4 is the cell itself, which never gets cheaper.
                const int next = cell + (step / 3 - 1) * _columns + step % 3 - 1;
                const float cost = soFar + toll[next] * (step % 2 == 0 ? diagonal : straight);
                if (cost >= claims.Cost[next])
                    continue;
                claims.Cost[next] = cost;
                claims.Owner[next] = claims.Owner[cell];
                bands[static_cast<std::size_t>(cost / straight)].push_back(next);
            }
        }
    }
    return claims;
}

Rings SheetGrid::Contours(const Field& field, float level) const
{
    // The rim counts as outside, so that every outline closes.
    std::vector<char> inside(CellCount());
    for (int row = 1; row < _rows - 1; ++row)
    {
        // Low values are inside, so a field from `Coverage` gives the outlines of what is left
        // uncovered.
        for (int cell = row * _columns + 1; cell < (row + 1) * _columns - 1; ++cell)
            inside[cell] = field[cell] < level;
    }

    // Marching squares. A crossing lies between a cell inside and a neighbour outside, and leads to the next one.
    using Crossing = std::pair<int, int>;
    std::map<Crossing, Crossing> leadsTo;
    const char* in = inside.data();
    for (int cell = 0; cell < CellCount() - _columns - 1; ++cell)
    {
        const int corners[] = {cell, cell + 1, cell + _columns + 1, cell + _columns};
        for (int side = 0; side < 4; ++side)
        {
            if (!in[corners[side]] || in[corners[(side + 1) % 4]])
                continue;
            // Walks on round the square to the next inside corner. Where two inside corners face
            // each other diagonally, this joins them rather than parting them.
            int back = side + 1;
            while (!in[corners[(back + 1) % 4]])
                ++back;
            leadsTo[{corners[side], corners[(side + 1) % 4]}] = {corners[(back + 1) % 4], corners[back % 4]};
        }
    }

    const auto centreOf = [this](int cell) {
        const auto [row, column] = std::div(cell, _columns);
        return _origin + QPointF(column + 0.5, row + 0.5) * _cellSize;
    };
    Rings rings;
    while (!leadsTo.empty())
    {
        QPolygonF ring;
        // Each link is taken out as it is followed, so the walk ends on coming back to its start.
        for (auto link = leadsTo.extract(leadsTo.begin()); link; link = leadsTo.extract(link.mapped()))
        {
            const auto [from, to] = link.key();
            // With a level of 0.5, values of 0.2 and 0.6 put the corner 0.75 of the way out. A rim
            // cell may itself be below the level, and then the middle is used.
            const double share = field[to] >= level ? (level - field[from]) / (field[to] - field[from]) : 0.5;
            ring << centreOf(from) + (centreOf(to) - centreOf(from)) * share;
        }
        // A block of two by two cells has 8 crossings and is dropped; two by three has 10 and
        // stays.
        if (ring.size() >= FewestCorners)
            rings.push_back(Smoothed(std::move(ring)));
    }
    return rings;
}

Rings SheetGrid::Territory(const Claims& claims, int owner) const
{
    Field foreign(CellCount());
    // With only 0 and 1 in the field, each corner falls halfway between two cells before
    // smoothing.
    std::transform(claims.Owner.begin(), claims.Owner.end(), foreign.begin(),
                   [owner](int claimant) { return claimant == owner ? 0.0F : 1.0F; });
    return Contours(foreign, 0.5F);
}
}
