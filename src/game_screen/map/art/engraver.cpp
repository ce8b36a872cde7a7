/*
 * Draws the board's signs, from routes and places to the framed title with its legend, through a
 * painter that already works in board units. Larger signs are put together from Disc, Emblem and
 * Text, and Sign sends a legend entry to the methods that draw the full signs, so a change to one
 * shows in the legend too. The pen and brush are left as the last shape set them, so a new method
 * must set its own before it draws.
 */
#include "game_screen/map/art/engraver.h"

#include "engine/view/emblem.h"
#include "game_screen/map/board_geometry.h"

#include <QPainterPath>

#include <cmath>

namespace Crovask::Gameplay
{
using namespace Core;

QRectF OnDevice(const QPainter& painter)
{
    // The device is measured in pixels, and the inverse transform brings that back to drawing
    // units. Under a rotation mapRect gives the box round the turned area, which errs on the large
    // side, so nothing visible is left out.
    const QPaintDevice& device = *painter.device();
    return painter.deviceTransform().inverted().mapRect(QRectF(-1, -1, device.width() + 2, device.height() + 2));
}

void Engraver::Route(ConnectionType type, const QPolygonF& course) const
{
    // No pen of a route is wider than this; each band of the sheet need stroke only the routes that reach it.
    constexpr double widestPen = 10;
    // The margin also gives a level course an area. A legend sample's own box has no height, and
    // QRectF::intersects is false for such a box; grown by 10 on each side it is 72 by 20.
    if (!course.boundingRect().adjusted(-widestPen, -widestPen, widestPen, widestPen).intersects(OnDevice(_painter)))
        return;
    const auto stroke = [&](QPen pen, const QList<qreal>& dashes = {}) {
        if (!dashes.empty())
        {
            // Dashes count in pen widths: 3.4 and 1.7 with a pen of 5.4 make strokes of about 18.4
            // units and gaps of 9.2. Round or square caps would lengthen each stroke by a pen's
            // width and leave gaps of about 3.8.
            pen.setDashPattern(dashes);
            pen.setCapStyle(Qt::FlatCap);
        }
        QPainterPath line;
        line.addPolygon(course);
        StrokeEvenly(_painter, line, pen);
    };

    switch (type)
    {
    case ConnectionType::Road:
        stroke(Nib(Thinned(_inks.PaperLight, 0.55), 10));
        stroke(Nib(_inks.Road, 4.6));
        break;
    case ConnectionType::RailWhite:
    case ConnectionType::RailYellow:
        stroke(Nib(_inks.Ink, 9));
        stroke(Nib(type == ConnectionType::RailWhite ? Qt::white : _inks.RailYellow, 5.4), {3.4, 1.7});
        break;
    case ConnectionType::Sea: stroke(Nib(Thinned(_inks.SeaDeep.darker(130), 0.85), 3.2), {3.4, 2.8}); break;
    }
}

void Engraver::Place(const LocationData& location) const
{
    const QPointF centre = ToPoint(location.Position);
    const double radius = SymbolRadius(location);
    Disc(centre + QPointF(1.5, 3), radius + 2.5, Thinned(_inks.Ink, 0.22), Qt::NoPen);

    switch (location.LocationType)
    {
    case LocationData::eLocationType::SmallCity:
        Disc(centre, radius, _inks.PaperLight, Nib(_inks.Ink, 3.2));
        Disc(centre, radius * 0.36, _inks.Ink, Qt::NoPen);
        break;
    case LocationData::eLocationType::LargeCity:
        Disc(centre, radius, _inks.PaperLight, Nib(_inks.Ink, 3.6));
        Emblem("church", centre - QPointF(0, 2), radius * 1.4, _inks.Ink);
        break;
    case LocationData::eLocationType::Ocean:
        Disc(centre, radius, _inks.SeaDeep, Nib(Thinned(_inks.PaperLight, 0.9), 2.6));
        Emblem("sailboat", centre - QPointF(0, 1), radius * 1.35, _inks.PaperLight);
        break;
    case LocationData::eLocationType::CastleMorvane:
        Disc(centre, radius, _inks.Blood, Nib(_inks.Ink, 4));
        // A rim straddles its circle, so the outer one, 4 wide, covers 2 units inside it. This
        // ring lies 4.5 in and is 1.4 wide, which leaves 1.8 units of the fill between the two.
        Disc(centre, radius - 4.5, Qt::NoBrush, Nib(_inks.RailYellow, 1.4));
        Emblem("castle", centre - QPointF(0, 1), radius * 1.2, _inks.PaperLight);
        break;
    }
}

void Engraver::Port(QPointF centre) const
{
    // The disc's radius of 15 and the outer half of its 1.8 rim end at 15.9, just within
    // BadgeRadius.
    Disc(centre, BadgeRadius - 1, _inks.PaperLight, Nib(_inks.SeaDeep, 1.8));
    Emblem("anchor", centre, BadgeRadius * 1.45, _inks.SeaDeep.darker(140));
}

void Engraver::Hospital(QPointF centre) const
{
    Disc(centre, BadgeRadius - 1, Qt::white, Nib(_inks.Blood, 1.8));
    const QColor red = _inks.Blood.lighter(135);
    _painter.fillRect(QRectF(-10, -3.4, 20, 6.8).translated(centre), red);
    _painter.fillRect(QRectF(-3.4, -10, 6.8, 20).translated(centre), red);
}

void Engraver::NumberBadge(QPointF centre, const QString& number) const
{
    Disc(centre, BadgeRadius - 1, _inks.Ink, Nib(_inks.RailYellow, 1.8));
    QFont font(_inks.Typeface);
    font.setPixelSize(17);
    font.setBold(true);
    QPainterPath digits;
    digits.addText({}, font, number);
    digits.setFillRule(Qt::WindingFill);
    // Centred by the box round the digits' outlines, not by the font's line height or advance, so
    // that narrow and wide numbers alike sit in the middle.
    _painter.fillPath(digits.translated(centre - digits.boundingRect().center()), _inks.RailYellow);
}

void Engraver::Sign(LegendSign sign, QPointF centre) const
{
    const QPolygonF sample{centre - QPointF(SampleLength / 2, 0), centre + QPointF(SampleLength / 2, 0)};
    switch (sign)
    {
    case LegendSign::Road: return Route(ConnectionType::Road, sample);
    case LegendSign::RailWhite: return Route(ConnectionType::RailWhite, sample);
    case LegendSign::RailYellow: return Route(ConnectionType::RailYellow, sample);
    case LegendSign::Sea: return Route(ConnectionType::Sea, sample);
    case LegendSign::Port: return Port(centre);
    case LegendSign::Hospital: return Hospital(centre);
    case LegendSign::Number: return NumberBadge(centre, QStringLiteral("12"));
    }
}

void Engraver::Peak(QPointF foot, double height) const
{
    // `foot` is the point under the summit, not a corner: a height of 40 reaches 34 units west and
    // 38 east. The outline comes last and stays open, so the base has no edge.
    const QPointF summit = foot - QPointF(0, height);
    const QPointF west = foot - QPointF(height * 0.85, 0);
    const QPointF east = foot + QPointF(height * 0.95, 0);
    _painter.setPen(Qt::NoPen);
    _painter.setBrush(Thinned(_inks.Paper, 0.7));
    _painter.drawPolygon(QPolygonF{west, summit, east});
    _painter.setBrush(Thinned(_inks.Road, 0.26));
    _painter.drawPolygon(QPolygonF{summit, east, foot + QPointF(height * 0.2, 0), foot - QPointF(2, height * 0.5)});
    _painter.setPen(Nib(Thinned(_inks.Road, 0.5), 1.5));
    _painter.drawPolyline(QPolygonF{west, summit, east});
}

void Engraver::CompassRose(QPointF centre, const QString& north) const
{
    constexpr double radius = 135;
    const QColor line = Thinned(_inks.Ink, 0.7);
    Disc(centre, radius * 0.76, Thinned(_inks.Paper, 0.3), Nib(line, 2));
    Disc(centre, radius * 0.68, Qt::NoBrush, Nib(line, 1.2));

    _painter.save();
    _painter.translate(centre);
    _painter.setPen(Nib(line, 1.2));
    for (int tick = 0; tick < 72; ++tick, _painter.rotate(5))
        _painter.drawLine(QPointF(0, radius * 0.68), QPointF(0, radius * 0.76));

    // The lesser points lie under the greater.
    for (const auto [firstAngle, points, length] : {std::tuple(22.5, 8, 0.52), {45.0, 4, 0.72}, {0.0, 4, 1.0}})
    {
        // Each pass turns to its first point, goes once round and turns back: 22.5 with 8 points
        // gives 22.5, 67.5 and so on to 337.5. Without the turn back, the next pass would start
        // askew.
        _painter.rotate(firstAngle);
        const QPointF tip(0, -radius * length);
        const double shoulder = radius * length * 0.14;
        for (int point = 0; point < points; ++point, _painter.rotate(360.0 / points))
        {
            _painter.setBrush(_inks.Paper);
            _painter.drawPolygon(QPolygonF{{}, tip, {-shoulder, -shoulder}});
            _painter.setBrush(length < 1 ? _inks.SeaDeep : _inks.Blood);
            _painter.drawPolygon(QPolygonF{{}, tip, {shoulder, -shoulder}});
        }
        _painter.rotate(-firstAngle);
    }
    _painter.restore();
    Disc(centre, 7, _inks.RailYellow, Nib(line, 1.5));
    Text(north, centre - QPointF(0, radius + 8), 44, Qt::AlignHCenter);
}

void Engraver::Cartouche(const QRectF& area, const QString& title, const QString& subtitle,
                         const std::array<QString, LegendKeys.size()>& captions) const
{
    _painter.setBrush(_inks.PaperLight);
    _painter.setPen(QPen(_inks.Ink, 3.5));
    _painter.drawRoundedRect(area, 14, 14);
    _painter.setBrush(Qt::NoBrush);
    _painter.setPen(QPen(_inks.Ink, 1.2));
    _painter.drawRoundedRect(area.adjusted(8, 8, -8, -8), 8, 8);
    _painter.drawLine(area.topLeft() + QPointF(60, 126), area.topRight() + QPointF(-60, 126));

    const QPointF top(area.center().x(), area.top());
    Text(title.toUpper(), top + QPointF(0, 74), 64, Qt::AlignHCenter);
    Text(subtitle, top + QPointF(0, 110), 28, Qt::AlignHCenter, true);

    // The legend, the lines in one column and the signs in the other, each sign with its caption beside it.
    for (size_t entry = 0; entry < LegendKeys.size(); ++entry)
    {
        // Four entries fill a column, so entry 5 stands in column 1, row 1, at (278, 200) from the
        // corner. The same index picks the sign and its caption, so LegendSign, LegendKeys and the
        // captions must keep one order.
        const QPointF sign = area.topLeft() + QPointF(56 + static_cast<double>(entry / 4) * 222,
                                                      160 + static_cast<double>(entry % 4) * 40);
        Sign(static_cast<LegendSign>(entry), sign);
        Text(captions.at(entry), sign + QPointF(40, 9), 29, Qt::AlignLeft);
    }
}

void Engraver::Emblem(const QString& name, QPointF centre, double size, const QColor& colour) const
{
    // Rounds the size in pixels up to a power of two, so that small changes of scale mostly ask
    // for the same picture: 24 units at scale 1 give 25, then 32. The added 1 keeps the logarithm
    // from going below zero. m11 is the scale only while the painter is not rotated.
    const int pixels = static_cast<int>(std::exp2(std::ceil(std::log2(size * _painter.deviceTransform().m11() + 1))));
    _painter.drawImage(QRectF(centre - QPointF(size, size) / 2, QSizeF(size, size)),
                       Engine::DrawEmblem(name, pixels, colour));
}

void Engraver::Text(const QString& text, QPointF anchor, int size, Qt::Alignment alignment, bool italic) const
{
    QFont font(_inks.Typeface);
    font.setPixelSize(size);
    font.setItalic(italic);
    QPainterPath letters;
    letters.addText({}, font, text);
    // Only x moves, so the baseline stays put whether or not the letters have descenders. An
    // alignment other than exactly AlignHCenter starts the text at the anchor.
    if (alignment == Qt::AlignHCenter)
        anchor.rx() -= letters.boundingRect().center().x();
    letters.setFillRule(Qt::WindingFill);
    _painter.fillPath(letters.translated(anchor), _inks.Ink);
}

void Engraver::Disc(QPointF centre, double radius, const QBrush& fill, const QPen& rim) const
{
    _painter.setBrush(fill);
    _painter.setPen(rim);
    _painter.drawEllipse(centre, radius, radius);
}
}
