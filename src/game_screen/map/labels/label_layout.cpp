/*
 * Finds places for text on the map in two independent ways. `LayOutLabels` gives each label one of
 * eight sides of its place: signs and lines are weighed once for every side, then the labels
 * choose in turn over several passes, as each choice changes what the others overlap. `FindRoom`
 * searches a grid of points for a spot near a wanted one.
 */
#include "game_screen/map/labels/label_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Crovask::Gameplay
{
namespace
{
// The direction has y pointing down, so (0, 1) is below the place. The cost starts as the mere
// preference for a side, and obstacles are added to copies of it.
struct Side
{
    QPoint Direction;
    double Cost;
};

// Pieces stand above a place, so its name keeps away from there.
constexpr std::array<Side, 8> Sides{{{{0, 1}, 0},
                                     {{1, 1}, 2},
                                     {{-1, 1}, 2.5},
                                     {{1, 0}, 3},
                                     {{-1, 0}, 3.5},
                                     {{1, -1}, 12},
                                     {{-1, -1}, 12},
                                     {{0, -1}, 16}}};
// Crossing one line below the place, at 1.5, still beats a free lower right at 2; crossing two, at
// 3, does not. A sign outweighs any preference between sides, and another label outweighs two
// signs.
constexpr double LineCost = 1.5;
constexpr double SignCost = 100;
constexpr double LabelCost = 300;
constexpr int Passes = 4;
constexpr double CornerReach = 0.6;
constexpr int SearchSteps = 22;
constexpr double SearchStep = 16;

struct Line
{
    /// There and back, so that the polygon does not close over the bend of the curve.
    QPolygonF Outline;
    // Widened by one unit all round, because a straight level or upright course has bounds without
    // area, which `QRectF::intersects` never reports as met.
    QRectF Bounds;

    explicit Line(const QPolygonF& course) : Outline(course), Bounds(course.boundingRect().adjusted(-1, -1, 1, 1))
    {
        std::copy(course.rbegin(), course.rend(), std::back_inserter(Outline));
    }
};

double CostOnEmptyMap(const QRectF& place, const std::vector<QRectF>& signs, const std::vector<Line>& lines)
{
    // A label's corners are empty enough to graze a round sign.
    const QRectF letters = place.adjusted(8, 8, -8, -8);
    double cost = 0;
    for (const QRectF& sign : signs)
        cost += sign.intersects(letters) ? SignCost : 0;
    // The cheap test of the bounds comes first and spares most lines the test of the whole
    // outline.
    for (const Line& line : lines)
        cost += line.Bounds.intersects(letters) && line.Outline.intersects(letters) ? LineCost : 0;
    return cost;
}
}

QRectF LabelRequest::On(QPoint side) const
{
    // A corner may tuck in closer to a round symbol. For a radius of 25 and a label of 80 by 20,
    // the centre goes 65 to the right for (1, 0), but 55 right and 25 down for (1, 1).
    const double reach = Radius * (side.x() != 0 && side.y() != 0 ? CornerReach : 1);
    QRectF place({}, Size);
    place.moveCenter(Centre + QPointF(side.x() * (reach + Size.width() / 2), side.y() * (reach + Size.height() / 2)));
    return place;
}

std::vector<QPoint> LayOutLabels(const std::vector<LabelRequest>& labels, const std::vector<QRectF>& signs,
                                 const std::vector<QPolygonF>& lines)
{
    const std::vector<Line> obstacles(lines.begin(), lines.end());
    std::vector<std::array<Side, Sides.size()>> choices(labels.size(), Sides);
    std::vector<std::array<QRectF, Sides.size()>> candidates(labels.size());
    // All that a label's sides cover, so that the labels far from every one of them are passed over at once.
    std::vector<QRectF> reaches(labels.size());
    for (std::size_t label = 0; label < labels.size(); ++label)
    {
        for (std::size_t side = 0; side < Sides.size(); ++side)
        {
            candidates[label][side] = labels[label].On(Sides[side].Direction);
            choices[label][side].Cost += CostOnEmptyMap(candidates[label][side], signs, obstacles);
            reaches[label] |= candidates[label][side];
        }
    }

    // Each label in turn takes its best side, given where the others are by then.
    std::vector<QPoint> sides(labels.size());
    std::vector<QRectF> places(labels.size());
    for (int pass = 0; pass < Passes; ++pass)
    {
        for (std::size_t label = 0; label < labels.size(); ++label)
        {
            // Cleared so that the label does not collide with its own earlier place. Labels that
            // have not chosen yet are empty too, so in the first pass only those before it count.
            places[label] = {};
            // A copy, as the overlaps hold for this turn only and must not pile up over the
            // passes.
            auto weighed = choices[label];
            for (const QRectF& other : places)
            {
                if (!other.intersects(reaches[label]))
                    continue;
                for (std::size_t side = 0; side < Sides.size(); ++side)
                    weighed[side].Cost += other.intersects(candidates[label][side]) ? LabelCost : 0;
            }
            // Among equal costs the first in `Sides` wins, so the upper right goes before the
            // upper left.
            sides[label] = std::ranges::min(weighed, {}, &Side::Cost).Direction;
            places[label] = labels[label].On(sides[label]);
        }
    }
    return sides;
}

QPointF FindRoom(QSizeF size, QPointF wanted, const QPainterPath& area, const std::vector<QRectF>& taken)
{
    const auto boxAt = [&](QPointF centre) { return QRectF(centre - QPointF(size.width(), size.height()) / 2, size); };
    // Also the answer if no point of the grid lies inside the area.
    QPointF best = wanted;
    double bestCost = std::numeric_limits<double>::max();
    // The grid reaches 22 steps of 16, or 352 units, each way.
    for (int down = -SearchSteps; down <= SearchSteps; ++down)
    {
        for (int across = -SearchSteps; across <= SearchSteps; ++across)
        {
            const QPointF centre = wanted + QPointF(across, down) * SearchStep;
            double cost = std::hypot(across, down) * SearchStep;
            // The cost only grows, so a spot is dropped as soon as it is no better than the best.
            for (auto other = taken.begin(); other != taken.end() && cost < bestCost; ++other)
            {
                const QRectF covered = *other & boxAt(centre);
                // Covering 20 by 10 units costs 100, so moving six steps away, at 96, is
                // preferred.
                cost += covered.width() * covered.height() / 2;
            }
            // Only the centre has to lie inside the area; the box may stick out. Of equally good
            // spots the first one found stays.
            if (cost < bestCost && area.contains(centre))
                std::tie(best, bestCost) = std::pair(centre, cost);
        }
    }
    return best;
}
}
