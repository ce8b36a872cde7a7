#pragma once

#include "game_screen/map/picking/location_selecting.h"

namespace Crovask::App
{
class AssetBundleService;
}

namespace Crovask::Gameplay
{
class Atlas;
class BoardSurveyor;
struct Geography;
class MapNodeUIController;

/// The board, with all that stands on it, its camera, its light and its sound. It is empty until it is mounted.
class MapView : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MapViewBase)
    CROVASK_REQUIRED(Crovask::Gameplay::LocationSelecting*, locationSelecting)
    CROVASK_REQUIRED(QVariantMap, inks)
    /// The paper, in board units.
    CROVASK_PROPERTY(QRectF, sheetArea)

    // What it makes for each record of the map and for each seat, and the layers that take them.
    CROVASK_REQUIRED(QQmlComponent*, regionPrefab)
    CROVASK_REQUIRED(QQmlComponent*, linePrefab)
    CROVASK_REQUIRED(QQmlComponent*, placePrefab)
    CROVASK_REQUIRED(QQmlComponent*, piecePrefab)
    CROVASK_REQUIRED(QQuickItem*, selectableLayer)
    CROVASK_REQUIRED(QQuickItem*, pieceLayer)

public:
    /// Builds the board from the game as it stands. A view shows one game in its life.
    void Mount(GameState& state, GameController& controller);

    LocationSelecting& Selecting() const { return *_locationSelecting; }
    MapUINavigationController& Navigation() const { return *_locationSelecting->mapUINavigation(); }
    MapHighlightablesController& Highlights() const { return *_locationSelecting->highlightController(); }
    /// The names of the locations.
    const MapNodeUIController& Labels() const;

    /// The cancel button was pressed during a pick, with no list of regions to go back to. The pick goes on unless a
    /// listener ends it.
    Event<> CancelPressed;
    Event<> MarkerButtonPressed;

    Q_INVOKABLE void PressCancel();
    Q_INVOKABLE double SymbolScaleAt(double zoom, double largest) const;
    Q_INVOKABLE void PressMarkerButton() { MarkerButtonPressed.Raise(); }

private:
    template <typename T>
    T& Part();
    template <typename Selectable, typename Record>
    Selectable& AddSelectable(QQmlComponent* prefab, const Record& record);

    std::shared_ptr<const Atlas> PrintAtlas(const MapData& map) const;
    void AddRegion(const RegionData& region, const Geography& geography, const std::vector<QRectF>& printed);
    void AddLine(const ConnectionData& connection);
    void AddPlace(const LocationData& location, const Geography& geography);

    Engine::Injected<App::AssetBundleService> _assets;
    /// Where there is none, the board is surveyed when it is mounted.
    Engine::Injected<BoardSurveyor> _surveyor;
    Engine::Injected<ILocalisationService> _localisation;
};
}
