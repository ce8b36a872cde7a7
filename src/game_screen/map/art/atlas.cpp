/*
 * Draws the unchanging page of the board in layers: sea, land with its tinted regions, grid, peaks
 * and ornaments, cartouche, border, a veil of age, and last the routes and places. The constructor
 * does the random and preparatory work once, tinting the shallows, staining the veil, fetching the
 * texts and scattering the peaks; drawing then only reads the results. Parts of the sheet painted
 * separately must match, so the random numbers come from fixed seeds, and what lies out of view is
 * merely left out.
 */
#include "game_screen/map/art/atlas.h"

#include "engine/text.h"
#include "game_screen/map/art/engraver.h"
#include "game_screen/map/board_geometry.h"
#include "runtime/archive.h"

#include <QRandomGenerator>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <span>

namespace Crovask::Gameplay
{
using namespace Core;

namespace
{
constexpr double BorderWidth = 46;

/// Answers as a path made of the rings would, by the path's own rule: a point is inside when a ray from it to the left
/// crosses the edges an odd number of times, a level edge crossing none. The edges are filed by bands of height, so
/// that each point looks only at those that reach its own.
class LandTest
{
public:
    // Works in two passes, since a band is a share of the total height: no edge can be filed until
    // the bounds have taken in the last ring.
    explicit LandTest(const Rings& rings)
    {
        for (const QPolygonF& ring : rings)
        {
            _bounds |= ring.boundingRect();
            for (qsizetype corner = 0; corner < ring.size(); ++corner)
            {
                QPointF from = ring[corner];
                QPointF to = ring[(corner + 1) % ring.size()];
                // A level edge would divide by zero in the crossing test.
                if (qFuzzyCompare(from.y(), to.y()))
                    continue;
                if (to.y() < from.y())
                    std::swap(from, to);
                _edges.push_back({from, to});
            }
        }
        for (std::size_t edge = 0; edge < _edges.size(); ++edge)
        {
            // An edge is filed in each band it touches, so a point need look in one band alone.
            for (int band = BandOf(_edges[edge].first.y()); band <= BandOf(_edges[edge].second.y()); ++band)
                _bands[static_cast<std::size_t>(band)].push_back(edge);
        }
    }

    bool Contains(QPointF point) const
    {
        if (!_bounds.contains(point))
            return false;
        bool inside = false;
        for (const std::size_t edge : _bands[static_cast<std::size_t>(BandOf(point.y()))])
        {
            const auto& [from, to] = _edges[edge];
            // The lower end is excluded, so a corner where one edge ends and the next begins
            // counts once, not twice. For an edge from (0, 0) to (10, 10), the point (8, 5) meets
            // it at x = 5, which is to its left, and so flips the answer.
            if (point.y() >= from.y() && point.y() < to.y() &&
                from.x() + ((to.x() - from.x()) / (to.y() - from.y())) * (point.y() - from.y()) <= point.x())
                inside = !inside;
        }
        return inside;
    }

private:
    static constexpr int BandCount = 256;

    int BandOf(double y) const
    {
        const double share = (y - _bounds.top()) / _bounds.height();
        // A point on the very bottom has a share of 1 and would fall in band 256; the clamp puts
        // it in 255.
        return std::clamp(static_cast<int>(share * BandCount), 0, BandCount - 1);
    }

    QRectF _bounds;
    /// Each from its upper end to its lower.
    std::vector<std::pair<QPointF, QPointF>> _edges;
    std::array<std::vector<std::size_t>, BandCount> _bands;
};

QPointF Badge(const LocationData& location, QPointF direction)
{
    // The direction is cut to length 1, so only its bearing counts, and it must not be zero: the
    // hospital's (-1, -0.75) has length 1.25 and becomes (-0.8, -0.6). The badge's centre then
    // lies three units nearer than it would if the two circles just touched.
    return ToPoint(location.Position) +
           direction / QLineF({}, direction).length() * (SymbolRadius(location) + Engraver::BadgeRadius - 3);
}

std::optional<QPointF> HospitalBadge(const LocationData& location)
{
    return location.HasHospital ? std::optional(Badge(location, {-1, -0.75})) : std::nullopt;
}

QRectF Around(QPointF centre, double radius)
{
    return {centre - QPointF(radius, radius), centre + QPointF(radius, radius)};
}

/// What the painter reaches, in its own units.
QRectF InView(const QPainter& painter)
{
    return painter.deviceTransform().inverted().mapRect(QRectF(painter.viewport()));
}

/// Draws fine lines a short stretch at a time, and only those that reach the device. One long outline takes many times
/// as long, and each band of a picture painted in bands would otherwise stroke the whole of every line.
void Trace(QPainter& painter, const Rings& rings, const QColor& colour, double width)
{
    constexpr qsizetype stretchLength = 24;
    const QRectF view = OnDevice(painter);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    for (QPolygonF ring : rings)
    {
        ring << ring.constFirst();
        for (qsizetype start = 0; start < ring.size() - 1; start += stretchLength)
        {
            // One point more than the step, so that neighbouring stretches share a corner and
            // leave no gap. A ring of 50 corners, closed to 51 points, gives stretches of 25, 25
            // and 3 points.
            const QPolygonF stretch = ring.mid(start, stretchLength + 1);
            // The margin lets in lines whose thickness alone reaches the view. It also gives a
            // level or upright stretch a box with some area, without which it would intersect
            // nothing.
            if (stretch.boundingRect().adjusted(-width, -width, width, width).intersects(view))
                painter.drawPolyline(stretch);
        }
    }
}

QImage Tinted(QImage veil, const QColor& colour)
{
    QPainter painter(&veil);
    // Keeps the veil's own opacity, multiplied by that of the colour, and replaces its colour
    // altogether.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(veil.rect(), colour);
    painter.end();
    return veil;
}

QImage AgeVeil(const QRectF& sheet, const AtlasInks& inks)
{
    // A sixth of the sheet each way; it is stretched over the whole sheet when drawn.
    QImage veil((sheet.size() / 6).toSize(), QImage::Format_ARGB32_Premultiplied);
    veil.fill(Qt::transparent);
    QPainter painter(&veil);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // The fixed seed gives the same stains every time, so a sheet painted again matches one
    // painted earlier.
    QRandomGenerator chance(2);
    // Each layer is made smaller by its grain and stretched back smoothly: a grain of 40 gives
    // broad, stronger blotches, a grain of 1 faint specks.
    for (const auto [grain, strength] : {std::pair(40, 17), {12, 11}, {3, 8}, {1, 8}})
    {
        QImage stains(veil.size() / grain, QImage::Format_ARGB32_Premultiplied);
        // The numbers drawn at once are those drawn one by one, many times quicker; each is scaled down as `bounded`
        // scales it.
        const std::span pixels(reinterpret_cast<QRgb*>(stains.bits()), stains.sizeInBytes() / sizeof(QRgb));
        chance.fillRange(pixels.data(), std::ssize(pixels));
        std::ranges::transform(pixels, pixels.begin(), [most = quint64(strength)](QRgb drawn) {
            // Opacity runs from 0 to one below the strength: with 17, a number halfway up the
            // 32-bit range gives 8, and the highest gives 16.
            return qRgba(0, 0, 0, static_cast<int>(drawn * most >> 32));
        });
        painter.drawImage(veil.rect(), Tinted(std::move(stains), inks.Road));
    }

    QRadialGradient lamp({0.5, 0.46}, 0.72);
    // Centre, radius and stops are shares of the veil's size, not pixels. The light is clear out
    // to 0.42 of the 0.72 radius, about 0.3 of the size, and darkens from there to the corners.
    lamp.setCoordinateMode(QGradient::ObjectMode);
    lamp.setStops({{0.42, Thinned(inks.Ink, 0)}, {0.68, Thinned(inks.Ink, 0.17)}, {1, Thinned(inks.Ink, 0.62)}});
    painter.fillRect(veil.rect(), lamp);
    painter.end();
    return veil;
}
}

void Scenery::Ornament::Describe(Archive& archive)
{
    archive.Required("Emblem", Emblem);
    archive.Required("Position", Position);
}

void Scenery::Describe(Archive& archive)
{
    archive.Required("Compass", Compass);
    archive.Required("Cartouche", Cartouche);
    archive.Member("Straits", Straits);
    archive.Member("Ornaments", Ornaments);
    archive.Member("Mountains", Mountains);
}

Atlas::Atlas(const MapData& map, std::shared_ptr<const Geography> geography, Scenery scenery, AtlasInks inks,
             const ILocalisationService& texts, QByteArray boardFiles)
    : _map(map),
      _geography(std::move(geography)),
      _scenery(std::move(scenery)),
      _inks(std::move(inks)),
      _boardFiles(std::move(boardFiles)),
      _shallows(Tinted(_geography->Shallows, Thinned(_inks.PaperLight, 0.42))),
      _age(AgeVeil(_geography->Sheet, _inks))
{
    // The texts are copied here so that drawing never has to ask the localisation service.
    for (const char* key : {"map_title", "map_subtitle", "map_north"})
        _texts[key] = Engine::ToQString(texts.GetText(key));
    for (const char* key : LegendKeys)
        _texts[key] = Engine::ToQString(texts.GetText(key));
    RaiseMountains();
}

QByteArray Atlas::Edition() const
{
    if (_boardFiles.isEmpty())
        return {};
    QByteArray edition = _boardFiles;
    for (const QColor& ink : {_inks.Ink, _inks.Paper, _inks.PaperLight, _inks.Sea, _inks.SeaDeep, _inks.Road,
                              _inks.RailYellow, _inks.Blood})
        edition += '\n' + ink.name(QColor::HexArgb).toUtf8();
    edition += '\n' + _inks.RegionTints.join(',').toUtf8() + '\n' + _inks.Typeface.toUtf8();
    // The fonts' own header tables, which say when each was made, stand for the files that the system finds.
    for (const bool italic : {false, true})
    {
        QFont face(_inks.Typeface);
        face.setItalic(italic);
        edition += '\n' + QRawFont::fromFont(face).fontTable("head").toHex();
    }
    // The map is ordered by key, so the same texts give the same edition.
    for (const auto& [key, text] : _texts)
        edition += '\n' + QByteArray::fromStdString(key) + '=' + text.toUtf8();
    return edition;
}

// Walks each spine in steps of 15 units and tries one peak at each, shifted at random by up to 15
// to either side, 20 up or 30 down. A foot that is not clear is dropped, not moved.
void Atlas::RaiseMountains()
{
    const LandTest land(_geography->Land);
    const auto isClear = [&](QPointF foot) {
        // Probes the land to the right of the foot and up to its left, so that a peak does not
        // hang over the coast. The distance to a town is measured from 20 units below its centre.
        return land.Contains(foot + QPointF(18, 0)) && land.Contains(foot - QPointF(16, 16)) &&
               std::ranges::none_of(_map.Locations, [&](const LocationData* location) {
                   return QLineF(foot, ToPoint(location->Position) + QPointF(0, 20)).length() < 58;
               });
    };

    QRandomGenerator chance(3);
    for (const std::vector<BoardPoint>& spine : _scenery.Mountains)
    {
        const VertexPath range(spine);
        for (float along = 0; along < range.Length(); along += 15)
        {
            // Braces fix the order of the two draws, the sideways one first; in parentheses the
            // order would be unspecified and the same seed could give other mountains.
            const QPointF foot = ToPoint(range.GetPointAtDistance(along)) +
                                 QPointF{chance.bounded(30.0) - 15, chance.bounded(50.0) - 20};
            if (isClear(foot))
                _peaks.push_back({foot, 14 + chance.bounded(11.0)});
        }
    }
    // From the top of the sheet down, so that nearer peaks are drawn over those behind them.
    std::ranges::sort(_peaks, {}, [](const Peak& peak) { return peak.Foot.y(); });
}

/// It lies where the city's first sea lane leaves it.
std::optional<QPointF> Atlas::PortBadge(const LocationData& location) const
{
    for (const ConnectionData& lane : _map.Connections)
    {
        if (!location.HasPort || lane.Type != ConnectionType::Sea ||
            (lane.LocationA != &location && lane.LocationB != &location))
            continue;
        const VertexPath path = VertexPath::Along(lane);
        // A lane may be recorded from either end. On one 400 units long, the point is at 30 if the
        // city is its first end and at 370 if it is the second.
        const BoardPoint offshore = path.GetPointAtDistance(lane.LocationA == &location ? 30 : path.Length() - 30);
        return Badge(location, ToPoint(offshore - location.Position));
    }
    return std::nullopt;
}

QRectF Atlas::CartoucheArea() const
{
    QRectF area({}, Engraver::CartoucheSize);
    area.moveCenter(ToPoint(_scenery.Cartouche));
    return area;
}

std::vector<QRectF> Atlas::Signs() const
{
    std::vector<QRectF> signs{CartoucheArea()};
    for (const LocationData* location : _map.Locations)
    {
        signs.push_back(Around(ToPoint(location->Position), SymbolRadius(*location)));
        for (const std::optional<QPointF>& badge : {PortBadge(*location), HospitalBadge(*location)})
        {
            if (badge)
                signs.push_back(Around(*badge, Engraver::BadgeRadius - 3));
        }
    }
    return signs;
}

void Atlas::Draw(QPainter& painter) const
{
    DrawWater(painter);
    DrawLand(painter);
    DrawGraticule(painter);
    DrawScenery(painter);
    DrawCartouche(painter);
    DrawBorder(painter);
    // Laid over the border but under the network, so that routes and places keep their full
    // colours.
    painter.drawImage(_geography->Sheet, _age);
    DrawNetwork(painter);
}

void Atlas::DrawWater(QPainter& painter) const
{
    painter.fillRect(_geography->Sheet, _inks.Sea);
    painter.drawImage(_geography->ShallowsArea, _shallows);
    double strength = 0.5;
    for (const Rings& line : _geography->WaterLines)
    {
        Trace(painter, line, Thinned(_inks.SeaDeep, strength), 1.2);
        // Each further line is fainter: 0.5, 0.34, 0.23 and so on.
        strength *= 0.68;
    }
    for (const auto& [sea, waters] : _geography->Seas)
        Trace(painter, waters, Thinned(_inks.PaperLight, 0.24), 3.5);
}

void Atlas::DrawLand(QPainter& painter) const
{
    const QPainterPath land = ToPath(_geography->Land);
    // A shadow, of which the paper painted next leaves only a sliver showing to the right and
    // below.
    painter.fillPath(land.translated(2.5, 4), Thinned(_inks.SeaDeep, 0.55));
    painter.fillPath(land, _inks.Paper);

    painter.save();
    painter.setClipPath(land);
    for (qsizetype index = 0; index < std::ssize(_map.Regions); ++index)
    {
        // Tints repeat when there are fewer than regions: with three, the fifth region takes the
        // second. The lower limit of 1 avoids a remainder by zero when there are none.
        const QColor tint(_inks.RegionTints.value(index % std::max<qsizetype>(_inks.RegionTints.size(), 1)));
        DrawRegion(painter, _geography->Regions.at(_map.Regions[index]), tint);
    }
    // The coast is stroked after the clip is lifted, or the seaward half of its line would be cut
    // away.
    painter.restore();

    Trace(painter, _geography->Land, Thinned(_inks.Ink, 0.8), 1.7);
}

/// As a colourist would: a pale wash, and a stronger band inside the frontier.
void Atlas::DrawRegion(QPainter& painter, const Rings& territory, const QColor& tint) const
{
    const QPainterPath outline = ToPath(territory);
    // It paints only within its frontier, and each band of the sheet need paint only the regions that reach it.
    constexpr double widestPen = 46;
    if (!outline.boundingRect().adjusted(-widestPen, -widestPen, widestPen, widestPen).intersects(OnDevice(painter)))
        return;
    painter.save();
    // Intersecting keeps the caller's clip to the land in force as well.
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.fillRect(outline.boundingRect(), Thinned(tint, 0.2));
    // The pens are centred on the frontier and their outer halves are clipped, so the bands reach
    // 23, 14 and 6.5 units inwards. Where they overlap, the tint deepens towards the frontier.
    for (const double width : {46, 28, 13})
        painter.strokePath(outline, QPen(Thinned(tint, 0.17), width));
    painter.restore();
    Trace(painter, territory, Thinned(_inks.Ink, 0.2), 1.4);
}

void Atlas::DrawGraticule(QPainter& painter) const
{
    const QRectF& sheet = _geography->Sheet;
    // Meridians fan out from a point far above the sheet, and the parallels are circles around it.
    // An angle of 270 points straight down, and the fan opens 33.6 degrees to each side.
    const QPointF pole(sheet.center().x(), sheet.top() - sheet.height() * 1.7);
    const QPen pen(Thinned(_inks.Ink, 0.11), 1.2);
    painter.setPen(pen);
    const QRectF view = InView(painter).adjusted(-pen.widthF(), -pen.widthF(), pen.widthF(), pen.widthF());
    for (int meridian = -8; meridian <= 8; ++meridian)
    {
        const QLineF meridianLine = QLineF::fromPolar(sheet.height() * 3, 270 + meridian * 4.2).translated(pole);
        if (const std::optional<QLineF> shown = ClippedTo(meridianLine, view))
            painter.drawLine(*shown);
    }
    // Arc angles are in sixteenths of a degree: from 230 through 80 degrees, which is 40 to each
    // side of straight down and so wider than the fan.
    for (double radius = sheet.height() * 1.72; radius < sheet.height() * 2.9; radius += 440)
        painter.drawArc(Around(pole, radius), 230 * 16, 80 * 16);
}

void Atlas::DrawScenery(QPainter& painter) const
{
    const Engraver engraver(painter, _inks);
    for (const Peak& peak : _peaks)
        engraver.Peak(peak.Foot, peak.Height);
    for (const Scenery::Ornament& ornament : _scenery.Ornaments)
        engraver.Emblem(Engine::ToQString(ornament.Emblem), ToPoint(ornament.Position), 110,
                        Thinned(_inks.SeaDeep, 0.55));
    engraver.CompassRose(ToPoint(_scenery.Compass), _texts.at("map_north"));
}

void Atlas::DrawCartouche(QPainter& painter) const
{
    std::array<QString, LegendKeys.size()> captions;
    for (size_t entry = 0; entry < LegendKeys.size(); ++entry)
        captions.at(entry) = _texts.at(LegendKeys.at(entry));
    Engraver(painter, _inks).Cartouche(CartoucheArea(), _texts.at("map_title"), _texts.at("map_subtitle"), captions);
}

void Atlas::DrawNetwork(QPainter& painter) const
{
    const Engraver engraver(painter, _inks);
    // Going type by type, not in the map's order, puts roads over sea lanes and railways over both
    // wherever they cross.
    for (const ConnectionType type :
         {ConnectionType::Sea, ConnectionType::Road, ConnectionType::RailYellow, ConnectionType::RailWhite})
    {
        for (const ConnectionData& connection : _map.Connections)
        {
            if (connection.Type == type)
                engraver.Route(type, CourseOf(connection));
        }
    }
    for (const LocationData* location : _map.Locations)
    {
        // Places come after all the routes, so that their signs cover the lines' ends.
        engraver.Place(*location);
        if (const std::optional<QPointF> badge = PortBadge(*location))
            engraver.Port(*badge);
        if (const std::optional<QPointF> badge = HospitalBadge(*location))
            engraver.Hospital(*badge);
    }
}

void Atlas::DrawBorder(QPainter& painter) const
{
    const auto rule = [&](double inset, QPen pen) {
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::FlatCap);
        QPainterPath frame;
        frame.addRect(_geography->Sheet.adjusted(inset, inset, -inset, -inset));
        StrokeEvenly(painter, frame, pen);
    };
    QPen degrees(_inks.Ink, 8);
    // Dashes are measured in pen widths, so each dash and each gap is 72 units long.
    degrees.setDashPattern({9, 9});
    // The pen is centred on the sheet's edge, so twice the width is needed to cover the border
    // inside it. The paper must go first, as the rules are drawn on it.
    rule(0, QPen(_inks.Paper, BorderWidth * 2));
    rule(BorderWidth - 22, QPen(_inks.Ink, 5));
    rule(BorderWidth - 8, QPen(_inks.Ink, 1.5));
    // Eight units wide and centred 42 in, the dashes exactly fill the space between the fine rules
    // at 38 and 46.
    rule(BorderWidth - 4, degrees);
    rule(BorderWidth, QPen(_inks.Ink, 1.5));
}
}
