#pragma once

#include "game_screen/map/art/atlas_inks.h"
#include "state/map/map_data.h"

#include <QPainter>

#include <array>

namespace Crovask::Gameplay
{
/// The entries of the legend, in its order.
enum class LegendSign
{
    Road,
    RailWhite,
    RailYellow,
    Sea,
    Port,
    Hospital,
    /// The badge that opens on a city under the pointer: the number that the city bears, which counts nothing.
    Number,
};

/// Their captions' text keys.
inline constexpr std::array<const char*, 7> LegendKeys{
    "map_legend_road", "map_legend_rail_white", "map_legend_rail_yellow", "map_legend_sea",
    "map_legend_port", "map_legend_hospital",   "map_legend_number"};

/// What the painter's device holds, in the drawing's units, with a pixel to spare all round: of a picture painted in
/// bands, its own band. A drawing may leave out what lies wholly outside it, which paints nothing there; not what it
/// cuts, which may paint otherwise than whole.
QRectF OnDevice(const QPainter& painter);

/// Draws the atlas's conventional signs, in board units. The map and its legend use the same ones.
class Engraver
{
public:
    static constexpr double BadgeRadius = 16;
    /// A legend's sample of a line is this long.
    static constexpr double SampleLength = 52;
    /// The frame of the map's title and legend.
    static constexpr QSizeF CartoucheSize{520, 320};

    Engraver(QPainter& painter, const AtlasInks& inks) : _painter(painter), _inks(inks) {}

    void Route(Core::ConnectionType type, const QPolygonF& course) const;
    void Place(const Core::LocationData& location) const;
    void Port(QPointF centre) const;
    void Hospital(QPointF centre) const;
    /// A city's number as its badge shows it.
    void NumberBadge(QPointF centre, const QString& number) const;
    /// A legend's entry: a short stretch of the line, or the badge.
    void Sign(LegendSign sign, QPointF centre) const;
    void Peak(QPointF foot, double height) const;
    void CompassRose(QPointF centre, const QString& north) const;
    /// The map's title and its legend in a frame that fills `area`, drawn for `CartoucheSize`.
    void Cartouche(const QRectF& area, const QString& title, const QString& subtitle,
                   const std::array<QString, LegendKeys.size()>& captions) const;
    void Emblem(const QString& name, QPointF centre, double size, const QColor& colour) const;

    /// `anchor` is on the baseline, at the text's left end or its middle.
    void Text(const QString& text, QPointF anchor, int size, Qt::Alignment alignment, bool italic = false) const;

private:
    void Disc(QPointF centre, double radius, const QBrush& fill, const QPen& rim) const;

    QPainter& _painter;
    const AtlasInks& _inks;
};
}
