/*
 * Makes a label for each location of the map and settles on which side of its sign the name lies.
 * The controller asks the elements for their names' boxes at the largest magnification, has
 * LayOutLabels choose the sides, and hands each side back. From then on the sides stay as they
 * are: zooming changes a box's size and offset, while hovering and changed settings open or shut
 * the labels.
 */
#include "game_screen/map/labels/map_node_labels.h"

#include "app/storage/player_prefs.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/map/picking/map_selectables.h"

#include <algorithm>
#include <cmath>

namespace Crovask::Gameplay
{
// At zoom 0.78 the factor is 1.5; at 1.56 it is 1.5 * 0.5^0.68, about 0.94. Doubling the zoom thus
// makes lettering about 1.25 times as large on screen, unless `largest` caps it.
double SymbolScaleAt(double zoom, double largest)
{
    return std::min(largest, 1.5 * std::pow(0.78 / zoom, 0.68));
}

void MapNodeUIElement::OnCreated()
{
    connect(this, &QQuickItem::scaleChanged, this, &MapNodeUIElement::PlaceName);
}

void MapNodeUIElement::SetLocation(const LocationData& location)
{
    _data = &location;
    _prominent = !location.IsSmallCity();
    setPosition(ToPoint(location.Position));
    Init();
}

void MapNodeUIElement::Init()
{
    // Outdates a hover delay still running, which could otherwise overwrite the values read here.
    ++_changes;
    _locationName = _data->GetLocalisedName(*_localisation);
    _number = QString::number(_data->DisplayID);
    _nameOpen = NameSetting() == ALWAYS_ON;
    _nameWanted = nameOpen() || NameSetting() == ON_WHEN_HIGHLIGHTED;
    _numberOpen = NumberSetting() == ALWAYS_ON;
}

void MapNodeUIElement::SetHovered(bool hovered)
{
    Run([&] { return SwitchAfterDelay(hovered, ++_changes); });
}

// Each change of hover takes a new number, and a delay that wakes to find a newer one does
// nothing. If the pointer enters and leaves 0.1 s later, the opening wakes at 0.2 s with the old
// number and is dropped.
Task<> MapNodeUIElement::SwitchAfterDelay(bool open, int change)
{
    co_await Delay(open ? OPEN_DELAY : CLOSE_DELAY);
    if (change != _changes)
        co_return;
    if (NameSetting() == ON_WHEN_HIGHLIGHTED)
        _nameOpen = open;
    if (NumberSetting() == ON_WHEN_HIGHLIGHTED)
        _numberOpen = open;
}

LabelRequest MapNodeUIElement::NameRequest(double symbolScale) const
{
    return {position(), SymbolRadius(*_data) + 2, _nameplate->size() * symbolScale};
}

QRectF MapNodeUIElement::NameArea(double symbolScale) const
{
    return nameWanted() ? NameRequest(symbolScale).On(_side) : QRectF();
}

void MapNodeUIElement::SetSide(QPoint side)
{
    _side = side;
    PlaceName();
}

void MapNodeUIElement::PlaceName()
{
    // The box is in board units, but the centre is wanted in the item's own, which its scale
    // magnifies: 30 units to the right at scale 1.5 become 20. That is why a change of scale calls
    // this again.
    if (_data)
        _nameCentre = (NameRequest(scale()).On(_side).center() - position()) / scale();
}

int MapCityNodeUIElement::NameSetting() const
{
    return _playerPrefs->GetInt("CityNames", ON_WHEN_HIGHLIGHTED);
}

int MapCityNodeUIElement::NumberSetting() const
{
    return _playerPrefs->GetInt("CityNumbers", ON_WHEN_HIGHLIGHTED);
}

int MapSeaNodeUIElement::NameSetting() const
{
    return _playerPrefs->GetInt("SeaNames", ALWAYS_ON);
}

std::vector<QRectF> MapNodeUIController::Init(const MapData& map, std::vector<QRectF> signs)
{
    std::vector<LabelRequest> names;
    for (const LocationData* location : map.Locations)
    {
        auto& element = Engine::Instantiate<MapNodeUIElement>(location->IsOcean() ? seaLabel() : cityLabel(), this);
        element.SetLocation(*location);
        _nodeUI.push_back(&element);
        names.push_back(element.NameRequest(largestSymbolScale()));
    }

    std::vector<QPolygonF> lines;
    for (const ConnectionData& connection : map.Connections)
    {
        if (connection.Type != ConnectionType::Sea)
            lines.push_back(CourseOf(connection));
    }
    // A name keeps clear of the place where a piece stands at any location, not only its own.
    std::vector<QRectF> kept = signs;
    for (const LocationData* location : map.Locations)
        kept.push_back(PieceHeadArea(*location, largestSymbolScale()));
    // The sides come in the order of the names, which is also that of `_nodeUI` provided the list
    // was empty on entry.
    const std::vector<QPoint> sides = LayOutLabels(names, kept, lines);
    for (std::size_t index = 0; index < sides.size(); ++index)
    {
        _nodeUI[index]->SetSide(sides[index]);
        // Added at the largest size, and also for names that the settings hide.
        signs.push_back(names[index].On(sides[index]));
    }
    return signs;
}

QRectF MapNodeUIController::NameArea(const LocationData& location, double zoom) const
{
    const MapNodeUIElement* label = LabelOf(location);
    return label ? label->NameArea(SymbolScaleAt(zoom, largestSymbolScale())) : QRectF();
}

// Goes by address, so a copy of a location finds no label and gives null.
const MapNodeUIElement* MapNodeUIController::LabelOf(const LocationData& location) const
{
    const auto label = std::ranges::find_if(
        _nodeUI, [&](const MapNodeUIElement* element) { return &element->Location() == &location; });
    return label == _nodeUI.end() ? nullptr : *label;
}

void MapNodeUIController::OnEnabled()
{
    _whileEnabled += UIEvents::NodeUISettingsUpdated.Subscribe(this, &MapNodeUIController::SetupNodes);
    _whileEnabled += MapLocationSelectable::OnHovered.Subscribe(
        [this](const LocationData& location) { SetHovered(location, true); });
    _whileEnabled += MapLocationSelectable::OnUnhovered.Subscribe(
        [this](const LocationData& location) { SetHovered(location, false); });
    SetupNodes();
}

void MapNodeUIController::SetupNodes()
{
    for (MapNodeUIElement* element : _nodeUI)
        element->Init();
}

void MapNodeUIController::SetHovered(const LocationData& location, bool hovered)
{
    for (MapNodeUIElement* element : _nodeUI)
    {
        if (&element->Location() == &location)
            element->SetHovered(hovered);
    }
}
}
