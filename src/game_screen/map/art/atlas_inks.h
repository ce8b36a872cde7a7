#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QVariantMap>

namespace Crovask::Gameplay
{
/// What the atlas is printed with. QML takes these from the theme, and hands them over by name.
struct AtlasInks
{
    explicit AtlasInks(const QVariantMap& named)
        : Ink(named["ink"].value<QColor>()),
          Paper(named["paper"].value<QColor>()),
          PaperLight(named["paperLight"].value<QColor>()),
          Sea(named["sea"].value<QColor>()),
          SeaDeep(named["seaDeep"].value<QColor>()),
          Road(named["road"].value<QColor>()),
          RailYellow(named["railYellow"].value<QColor>()),
          Blood(named["blood"].value<QColor>()),
          RegionTints(named["regionTints"].toStringList()),
          Typeface(named["typeface"].toString())
    {}

    QColor Ink;
    QColor Paper;
    QColor PaperLight;
    QColor Sea;
    QColor SeaDeep;
    QColor Road;
    QColor RailYellow;
    QColor Blood;
    /// In the map's order of regions.
    QStringList RegionTints;
    QString Typeface;
};

inline QColor Thinned(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

inline QPen Nib(const QColor& colour, double width)
{
    return {colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

/// Strokes a line as the pen would. The painter lays out a dashed pen's dashes by how much of the line falls on its
/// device, so that one part of a picture painted on its own would not match the whole; these dashes are laid out from
/// the line alone.
inline void StrokeEvenly(QPainter& painter, const QPainterPath& line, const QPen& pen)
{
    if (pen.style() == Qt::SolidLine)
        painter.strokePath(line, pen);
    else
        painter.fillPath(QPainterPathStroker(pen).createStroke(line), pen.brush());
}
}
