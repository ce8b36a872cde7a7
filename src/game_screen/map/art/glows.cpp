/*
 * Gives pictures the drawings that light up a line, a territory or a location's sign. Each
 * function works out the area its light covers in board units and hands SetGlow a drawing, which
 * runs later and so holds copies of its shapes. The light's colour is that of the pen the painter
 * arrives with.
 */
#include "game_screen/map/art/glows.h"

#include "game_screen/map/art/atlas_inks.h"

#include <QPainter>

namespace Crovask::Gameplay
{
namespace
{
void SetGlow(MapPicture& picture, QPointF origin, const QRectF& area, std::function<void(QPainter&, QColor)> glow)
{
    // With the origin at (300, 200), an area at (310, 220) lies at (10, 20) in the picture; the
    // opposite shift of the painter lets `glow` keep to board units.
    picture.SetDrawing(area.translated(-origin), [origin, glow = std::move(glow)](QPainter& painter) {
        painter.translate(-origin);
        glow(painter, painter.pen().color());
    });
}
}

void SetLineGlow(MapPicture& picture, QPointF origin, const QPolygonF& course)
{
    // The widest stroke reaches 13 units from the course, and one more is spare. The discs at the
    // ends reach further but only erase. The course must have at least one point.
    SetGlow(picture, origin, course.boundingRect().adjusted(-14, -14, 14, 14),
            [course](QPainter& painter, QColor light) {
                QPainterPath line;
                line.addPolygon(course);
                painter.strokePath(line, Nib(Thinned(light, 0.35), 26));
                painter.strokePath(line, Nib(Thinned(light, 0.8), 17));

                // The line itself shows through, so that one still sees what kind it is.
                painter.setCompositionMode(QPainter::CompositionMode_Clear);
                painter.strokePath(line, Nib(Qt::black, 7));
                painter.setBrush(Qt::black);
                for (const QPointF end : {course.front(), course.back()})
                    painter.drawEllipse(end, 22, 22);
            });
}

void SetAreaGlow(MapPicture& picture, QPointF origin, const Rings& territory, const Geography& geography, bool onLand)
{
    const QRectF area = ToPath(territory).boundingRect() & geography.Sheet;
    SetGlow(picture, origin, area, [=, coasts = geography.Land](QPainter& painter, QColor light) {
        const QPainterPath outline = ToPath(territory);
        QPainterPath coast = ToPath(coasts);
        painter.setClipPath(outline);
        painter.fillRect(area, Thinned(light, 0.2));
        // The clip keeps the inner half of each outline stroke, 18 and 7 units, and where the two
        // overlap the light grows stronger towards the frontier.
        for (const double width : {36, 14})
        {
            painter.strokePath(outline, QPen(Thinned(light, 0.5), width));
            painter.strokePath(coast, QPen(Thinned(light, 0.35), width * 0.6));
        }

        painter.setClipping(false);
        // The path is what gets erased. Under odd-even filling the added rectangle turns it inside
        // out, so that the water goes instead of the land. This comes last because the coast
        // strokes spill over both sides.
        if (onLand)
            coast.addRect(area.adjusted(-10, -10, 10, 10));
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillPath(coast, Qt::black);
    });
}

void SetRingGlow(MapPicture& picture, QPointF origin, QPointF centre, double radius)
{
    const double reach = radius + 42;
    const QRectF area(centre - QPointF(reach, reach), centre + QPointF(reach, reach));
    SetGlow(picture, origin, area, [=](QPainter& painter, QColor light) {
        QRadialGradient halo(centre, reach);
        // Inside `radius` the first stop's clear colour carries on, so the sign is not tinted. For
        // a radius of 18 the reach is 60 and the stops fall at 0.3, 0.33, 0.57 and 1.
        halo.setStops({{radius / reach, Thinned(light, 0)},
                       {(radius + 2) / reach, Thinned(light, 0.7)},
                       {(radius + 16) / reach, Thinned(light, 0.55)},
                       {1, Thinned(light, 0)}});
        painter.fillRect(area, halo);
        painter.setPen(Nib(light.darker(220), 7));
        painter.drawEllipse(centre, radius + 13, radius + 13);
        painter.setPen(Nib(light.lighter(150), 4));
        painter.drawEllipse(centre, radius + 13, radius + 13);
    });
}
}
