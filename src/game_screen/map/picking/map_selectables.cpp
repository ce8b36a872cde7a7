/*
 * Gives the map's places, lines and regions their pointer shapes and turns selection, hover and
 * clicks into static events. Each item is a small square set about a centre, while `contains`
 * tests the real shape, which may reach far beyond that square. `Init` has to run before an item
 * is used, because the events and shapes read the record stored there. Whether an item is
 * interactable affects its hit test: lines and regions vanish from the pointer when not on offer,
 * while places only shrink.
 */
#include "game_screen/map/picking/map_selectables.h"

#include "engine/selection/selection.h"
#include "game_screen/map/labels/label_layout.h"

#include <QLineF>

#include <algorithm>
#include <limits>

namespace Crovask::Gameplay
{
namespace
{
// In board units. What is on offer takes a finger's width even in the far view.
constexpr double Side = 40;
// For a place that is not on offer, which can still be hovered. A point 50 units from its centre
// hits it only while it can be picked.
constexpr double HoverReach = 44;
constexpr double PickReach = 62;
constexpr double LineReach = 40;

// Measures to the nearest segment. For the segment (0, 0) to (10, 0), the point (3, 4) has a share
// of 0.3 and a distance of 4; the point (13, 4) has 1.3, clamped to 1, and a distance of 5 from
// the end. A line with fewer than two points gives the largest double, so nothing is within reach
// of it.
double DistanceToLine(QPointF point, const QPolygonF& line)
{
    double nearest = std::numeric_limits<double>::max();
    for (qsizetype end = 1; end < line.size(); ++end)
    {
        const QPointF along = line[end] - line[end - 1];
        // The floor on the divisor keeps two coincident points from dividing by zero.
        const double share =
            QPointF::dotProduct(point - line[end - 1], along) / std::max(QPointF::dotProduct(along, along), 1e-9);
        nearest = std::min(nearest, QLineF(point, line[end - 1] + along * std::clamp(share, 0.0, 1.0)).length());
    }
    return nearest;
}
}

MapSelectable::MapSelectable(QQuickItem* parent) : Selectable(parent)
{
    // The size must be set before any `SetCentre`, which subtracts half of it: a centre of (100,
    // 100) puts the item at (80, 80).
    setSize({Side, Side});
    SetInteractable(false);
    setProperty("selectOnHover", true);
}

bool MapSelectable::IsPointerSelecting()
{
    const Engine::Selection& selection = Engine::Selection::Current();
    const Selectable* selected = selection.Selected();
    return !selection.IsNavigating() && selected && (selected->hovered() || selected->pressed());
}

void MapLocationSelectable::Init(const Core::LocationData& location)
{
    _location = &location;
    setObjectName(Engine::ToQString(location.Name));
    SetCentre(ToPoint(location.Position));
}

bool MapLocationSelectable::contains(const QPointF& point) const
{
    return QLineF(point, boundingRect().center()).length() <= (interactable() ? PickReach : HoverReach);
}

void MapLocationSelectable::mousePressEvent(QMouseEvent* event)
{
    // A place that is only hovered leaves the press to the region or the line beneath it.
    event->setAccepted(interactable());
    MapSelectable::mousePressEvent(event);
}

void MapLocationSelectable::OnSelect(std::optional<Engine::Direction>)
{
    OnHighlighted.Raise(Location(), *this);
    // Under the pointer, `OnPointerEnter` raises this instead.
    if (Engine::Selection::Current().IsNavigating())
        OnHovered.Raise(Location());
}

void MapLocationSelectable::OnDeselect()
{
    OnUnhighlighted.Raise(Location(), *this);
    // While the pointer still rests here the place stays hovered, and `OnPointerExit` reports the
    // end.
    if (!hovered())
        OnUnhovered.Raise(Location());
}

void MapLocationSelectable::OnClick()
{
    Run([this] { return OnPress(); });
}

Task<> MapLocationSelectable::OnPress()
{
    co_await NextFrame();
    // Asked after the wait, as the offer may have been withdrawn during that frame.
    if (IsAvailable())
        OnSelected.Raise(Location());
}

void MapConnectionSelectable::Init(const Core::ConnectionData& connection)
{
    _connection = &connection;
    _course = CourseOf(connection);
    SetCentre(ToPoint(Core::VertexPath::Along(connection).GetMidpoint()));
}

bool MapConnectionSelectable::contains(const QPointF& point) const
{
    if (!interactable())
        return false;
    // The point comes in item coordinates, but the course is in board units.
    const QPointF onBoard = position() + point;
    const double distance = DistanceToLine(onBoard, _course);
    // Of two offered lines at distances 10 and 25, only the nearer claims the point. The
    // comparison is strict, so at equal distances neither rules the other out. Rivals are sought
    // among siblings, so lines must share a parent.
    return distance <= LineReach && std::ranges::none_of(parentItem()->childItems(), [&](QQuickItem* sibling) {
               const auto* rival = qobject_cast<MapConnectionSelectable*>(sibling);
               return rival && rival->interactable() && DistanceToLine(onBoard, rival->_course) < distance;
           });
}

void MapRegionSelectable::Init(const Core::RegionData& region, QString title, QPainterPath territory,
                               const std::vector<QRectF>& printed)
{
    _region = &region;
    _title = std::move(title);
    _territory = std::move(territory);
    setObjectName(Engine::ToQString(region.Name));
    // Reads `titleSize`, which therefore has to be set before `Init`.
    SetCentre(FindRoom(titleSize(), GetRegionCentre(region), _territory, printed));
}

bool MapRegionSelectable::contains(const QPointF& point) const
{
    // The plate is centred on the item and tested in item coordinates, whereas the territory is in
    // board units. The title stays pickable even where it sticks out of the territory.
    QRectF titlePlate({}, titleSize());
    titlePlate.moveCenter(boundingRect().center());
    return interactable() && (titlePlate.contains(point) || _territory.contains(position() + point));
}
}
