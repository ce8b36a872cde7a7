#pragma once

#include "engine/objects/component.h"
#include "game_screen/map/labels/label_layout.h"
#include "state/localisation.h"
#include "state/map/map_data.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
/// How much the lettering and the pieces are magnified when the board is drawn at `zoom`: they shrink less than the
/// board does as it recedes, and never grow past `largest`.
double SymbolScaleAt(double zoom, double largest);

/// The labels of one location. The player's settings say, for each, whether it is never open, open while the location
/// is hovered, or always open. The item stands on the location, and its units are those of the lettering.
class MapNodeUIElement : public Engine::Component
{
    Q_OBJECT
    QML_ANONYMOUS
    /// The item that takes up the room of its name.
    CROVASK_REQUIRED(QQuickItem*, nameplate)
    CROVASK_PROPERTY(QString, locationName)
    CROVASK_PROPERTY(QString, number)
    /// The setting lets the name be seen at all.
    CROVASK_PROPERTY(bool, nameWanted)
    CROVASK_PROPERTY(bool, nameOpen)
    CROVASK_PROPERTY(bool, numberOpen)
    CROVASK_PROPERTY(bool, prominent)
    /// The middle of the name, in the units of the lettering and from the location.
    CROVASK_PROPERTY(QPointF, nameCentre)

public:
    static constexpr int ALWAYS_OFF = 0;
    static constexpr int ON_WHEN_HIGHLIGHTED = 1;
    static constexpr int ALWAYS_ON = 2;
    static constexpr Seconds OPEN_DELAY{0.2};
    static constexpr Seconds CLOSE_DELAY{0.8};

    void SetLocation(const Core::LocationData& location);
    const Core::LocationData& Location() const { return *_data; }

    /// Reads the texts and the settings afresh.
    void Init();
    void SetHovered(bool hovered);

    /// The name in board units, when the lettering is magnified by `symbolScale`.
    LabelRequest NameRequest(double symbolScale) const;
    void SetSide(QPoint side);
    /// Where the name lies, in board units, at that magnification; empty when the settings never show it.
    QRectF NameArea(double symbolScale) const;

protected:
    virtual int NameSetting() const = 0;
    virtual int NumberSetting() const { return ALWAYS_OFF; }

    void OnCreated() override;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;

private:
    Task<> SwitchAfterDelay(bool open, int change);
    void PlaceName();

    Engine::Injected<ILocalisationService> _localisation;
    const Core::LocationData* _data = nullptr;
    QPoint _side{0, 1};
    /// Lets a delay notice that the pointer has come or gone since it began.
    int _changes = 0;
};

/// A city's name is printed on the board unless it is switched off; what opens is a plate over it.
class MapCityNodeUIElement : public MapNodeUIElement
{
    Q_OBJECT
    QML_ELEMENT

protected:
    int NameSetting() const override;
    int NumberSetting() const override;
};

class MapSeaNodeUIElement : public MapNodeUIElement
{
    Q_OBJECT
    QML_ELEMENT

protected:
    int NameSetting() const override;
};

/// Makes the labels of every location, keeps them from covering each other, and tells them of the pointer.
class MapNodeUIController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(QQmlComponent*, cityLabel)
    CROVASK_REQUIRED(QQmlComponent*, seaLabel)
    /// The most that the lettering is ever magnified on the board. Labels that are clear of each other then always are.
    CROVASK_REQUIRED(double, largestSymbolScale)

public:
    /// `signs` are the parts of the board that a name should leave free. They come back with the names' places added.
    std::vector<QRectF> Init(const Core::MapData& map, std::vector<QRectF> signs);

    /// Where the location's name lies, in this item's units, when the board is drawn at `zoom`.
    QRectF NameArea(const Core::LocationData& location, double zoom) const;
    const MapNodeUIElement* LabelOf(const Core::LocationData& location) const;

protected:
    void OnEnabled() override;

private:
    void SetupNodes();
    void SetHovered(const Core::LocationData& location, bool hovered);

    std::vector<MapNodeUIElement*> _nodeUI;
};
}
