/*
 * Paints a dark disc, a gradient disc with an outline on it and, where one is named, an emblem on
 * top. The base class is handed that drawing again when the emblem, the rim or the size changes.
 */
#include "game_screen/map/art/map_roundel.h"

#include "engine/view/emblem.h"
#include "game_screen/map/art/atlas_inks.h"

#include <QPainter>

namespace Crovask::Gameplay
{
MapRoundel::MapRoundel(QQuickItem* parent) : MapPicture(parent)
{
    setProperty("resolution", 2);
    // `colour` needs no connection here, since the base class already repaints when it changes.
    const auto redraw = [this] { Redraw(boundingRect(), [this](QPainter& painter) { Draw(painter); }); };
    connect(this, &MapRoundel::emblemChanged, this, redraw);
    connect(this, &MapRoundel::rimChanged, this, redraw);
    connect(this, &QQuickItem::widthChanged, this, redraw);
    connect(this, &QQuickItem::heightChanged, this, redraw);
}

void MapRoundel::Draw(QPainter& painter) const
{
    const QPointF centre = boundingRect().center();
    const double radius = width() / 2 - 0.5;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Thinned(Qt::black, 0.75));
    painter.drawEllipse(centre, radius, radius);

    QLinearGradient enamel(0, 0, 0, height());
    enamel.setStops({{0, colour().lighter(130)}, {1, colour().darker(130)}});
    painter.setBrush(enamel);
    painter.setPen(Nib(rim(), 1.5));
    painter.drawEllipse(centre, radius - 1.6, radius - 1.6);

    if (emblem().isEmpty())
        return;
    const double inset = width() * 0.2;
    const QRectF face = boundingRect().adjusted(inset, inset, -inset, -inset);
    // The emblem is asked for at the picture's own pixels: a width of 40 leaves a face of 24,
    // which at 2 pixels to the unit is 48.
    const int pixels = qCeil(face.width() * painter.deviceTransform().m11());
    painter.drawImage(face, Engine::DrawEmblem(emblem(), pixels, rim()));
}
}
