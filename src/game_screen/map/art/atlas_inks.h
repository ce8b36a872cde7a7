#pragma once

#include <QColor>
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
}
