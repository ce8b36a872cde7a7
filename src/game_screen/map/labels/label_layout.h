#pragma once

#include <QPainterPath>
#include <QPolygonF>

#include <vector>

namespace Crovask::Gameplay
{
/// A name that belongs beside a round sign.
struct LabelRequest
{
    QPointF Centre;
    double Radius;
    QSizeF Size;

    /// Where it lies when it is put on that side: `side` has -1, 0 or 1 in each direction.
    QRectF On(QPoint side) const;
};

/// Gives each label the side on which it covers no other and no sign, and as few lines as it can.
std::vector<QPoint> LayOutLabels(const std::vector<LabelRequest>& labels, const std::vector<QRectF>& signs,
                                 const std::vector<QPolygonF>& lines);

/// The centre, within `area` and as near `wanted` as may be, at which a box of that size covers least of what is taken.
QPointF FindRoom(QSizeF size, QPointF wanted, const QPainterPath& area, const std::vector<QRectF>& taken);
}
