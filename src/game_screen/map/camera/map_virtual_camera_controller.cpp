/*
 * Turns the distance mode, the kind of thing being picked and what is on offer into a shot, which
 * is a subject and a zoom. Handlers only change flags and ask for a new aim through `_mustAim`;
 * the next `Update` works out `WantedShot` once and sends the camera there, however many events
 * came in between. `Init` has to supply the places first, and it alone makes the camera jump.
 */
#include "game_screen/map/camera/map_virtual_camera_controller.h"

#include "app/storage/player_prefs.h"
#include "game_screen/events/ui_events.h"
#include "game_screen/map/labels/map_node_labels.h"
#include "game_screen/map/picking/map_selectables.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
constexpr std::string_view RemembersZoom = "CameraSetting";
/// Room for the signs and pieces of the outermost places, in board units. A pin stands above its place.
constexpr QMarginsF FramingMargins(110, 122, 110, 36);
// Bounds the search in `Framing`, in case the names keep outgrowing each zoom that is found.
constexpr int FramingRounds = 8;

/// The places on offer, and the ends of the lines on offer.
std::vector<const LocationData*> OfferedPlaces(const MapUINavigationController& navigation)
{
    // A place where several offered lines meet is listed more than once, which does no harm, as
    // `Framing` only unites the areas of the names. Regions add nothing.
    std::vector<const LocationData*> places;
    for (const MapSelectable* selectable : navigation.Offered())
    {
        if (const auto* place = qobject_cast<const MapLocationSelectable*>(selectable))
            places.push_back(&place->Location());
        else if (const auto* line = qobject_cast<const MapConnectionSelectable*>(selectable))
            places.insert(places.end(), {line->Connection().LocationA, line->Connection().LocationB});
    }
    return places;
}
}

void MapVirtualCameraController::Init(const MapData& map, const MapNodeUIController& labels)
{
    // Only the address is kept, and the locations are held by pointer, so the labels and the map's
    // locations must outlive their use here.
    _labels = &labels;
    _locations = map.Locations;
    QPolygonF points;
    for (const LocationData* location : _locations)
        points << ToPoint(location->Position);
    _places = points.boundingRect();
    // A target at exactly (0, 0) counts as not yet placed. It is moved directly, without
    // `PreTargetChange`, since the aim is asked for just below.
    if (_target->position().isNull())
        _target->setPosition(_places.center());
    Reframe();
    const Shot shot = WantedShot();
    _camera->JumpTo(CameraCentre(shot), shot.Zoom);
}

bool MapVirtualCameraController::IsZoomedOut() const
{
    // `Max` is always far and `Min` never; the two flags count only in `Auto`.
    return _cameraDistanceMode == CameraDistanceMode::Max ||
           (_cameraDistanceMode == CameraDistanceMode::Auto && (_regionSelectionMode || _zoomedOutTokenMode));
}

void MapVirtualCameraController::OnCreated()
{
    connect(this, &MapVirtualCameraController::clearAreaChanged, this, &MapVirtualCameraController::Reframe);
    connect(camera(), &Engine::PanZoomCamera::movedByPlayer, this, [this] { _movedByPlayer = true; });
}

void MapVirtualCameraController::OnEnabled()
{
    // The player's own zoom is kept here: after a pan, the camera follows the new target at the
    // distance the player chose.
    _whileEnabled += _target->PreTargetChange.Subscribe([this] { _mustAim = true; });
    _whileEnabled += _navigation->OfferMade.Subscribe(this, &MapVirtualCameraController::Reframe);
    _whileEnabled +=
        MapCameraEvents::CameraDistanceModeChangeRequest.Subscribe(this, &MapVirtualCameraController::SetDistanceMode);
    _whileEnabled += MapLocationSelectable::OnHighlighted.Subscribe(
        [this](auto&&...) { SetAndUpdate(_regionSelectionMode, false); });
    _whileEnabled +=
        MapRegionSelectable::OnHighlighted.Subscribe([this](auto&&...) { SetAndUpdate(_regionSelectionMode, true); });

    // Placing a storm calls for the far view, and so does removing any token but a consecrated
    // one. Both share one flag, and an end event clears it only for a type that would have set it.
    _whileEnabled += UIEvents::StartTokenPlacement.Subscribe(
        [this](TokenType type) { SetAndUpdate(_zoomedOutTokenMode, type == TokenType::Storm); });
    _whileEnabled += UIEvents::EndTokenPlacement.Subscribe(
        [this](TokenType type) { SetAndUpdate(_zoomedOutTokenMode, _zoomedOutTokenMode && type != TokenType::Storm); });
    _whileEnabled += UIEvents::StartTokenRemoval.Subscribe(
        [this](TokenType type) { SetAndUpdate(_zoomedOutTokenMode, type != TokenType::Consecrated); });
    _whileEnabled += UIEvents::EndTokenRemoval.Subscribe([this](TokenType type) {
        SetAndUpdate(_zoomedOutTokenMode, _zoomedOutTokenMode && type == TokenType::Consecrated);
    });
}

void MapVirtualCameraController::Start()
{
    if (!_playerPrefs->GetBool(RemembersZoom, false) || !_playerPrefs->HasKey(CAMERA_ZOOM_SAVE))
        return;
    // The number is checked before the cast, as a stored value need not match a mode. Going
    // through `SetDistanceMode` also tells the listeners, such as the button, which mode was
    // restored.
    const int saved = _playerPrefs->GetInt(CAMERA_ZOOM_SAVE);
    if (saved >= 0 && saved <= static_cast<int>(CameraDistanceMode::Max))
        SetDistanceMode(static_cast<CameraDistanceMode>(saved));
}

void MapVirtualCameraController::Update(double)
{
    // The places are checked first, so that a request made before `Init` stays pending and is not
    // used up.
    if (_places.isEmpty() || !std::exchange(_mustAim, false))
        return;
    const Shot shot = WantedShot();
    _camera->LookAt(CameraCentre(shot));
    _camera->ZoomTo(shot.Zoom);
}

void MapVirtualCameraController::SetDistanceMode(CameraDistanceMode mode)
{
    _cameraDistanceMode = mode;
    // Happens even if the mode is the same as before, so asking for it again gives up the player's
    // own zoom.
    Reframe();
    MapCameraEvents::OnCameraDistanceModeChange(mode);
    _playerPrefs->SetInt(CAMERA_ZOOM_SAVE, static_cast<int>(mode));
}

void MapVirtualCameraController::SetAndUpdate(bool& flag, bool value)
{
    // Compares the resulting view and not the flag. Under `Min` or `Max` a flag is noted for
    // later, but the player's zoom is left alone.
    const bool wasZoomedOut = IsZoomedOut();
    flag = value;
    if (IsZoomedOut() != wasZoomedOut)
        Reframe();
}

void MapVirtualCameraController::Reframe()
{
    if (!_places.isEmpty())
        _farZoom = Framing(_places, _locations).Zoom;
    _movedByPlayer = false;
    _mustAim = true;
}

/// Frames `area`, in the target's units, with room for the signs and pieces at its edge, and the names of the `named`
/// places as they are lettered at the zoom that it comes to: the whole of a place must be seen, not only its point.
MapVirtualCameraController::Shot MapVirtualCameraController::Framing(const QRectF& area,
                                                                     const std::vector<const LocationData*>& named,
                                                                     double coveredHeight) const
{
    // The tighter direction decides, and never closer than the near zoom. A clear area of 1000 by
    // 800 with 100 covered, and a frame of 1250 by 500, give 0.8 and 1.4, hence 0.8.
    const auto fit = [&](const QRectF& framed) {
        return std::min({_clearArea->width() / framed.width(), (_clearArea->height() - coveredHeight) / framed.height(),
                         nearZoom()});
    };
    const auto withNames = [&](double zoom) {
        QRectF framed = area + FramingMargins;
        for (const LocationData* place : named)
            if (const QRectF name = _labels ? _labels->NameArea(*place, zoom) : QRectF(); !name.isEmpty())
                framed |= _labels->mapRectToItem(_target->parentItem(), name);
        return framed;
    };
    // A name grows as the board recedes, so the framing is sought again at the zoom found until the names fit.
    double zoom = nearZoom();
    // Starts with the names at their smallest on the board, so that each round can only draw
    // further back.
    QRectF framed = withNames(zoom);
    for (int round = 0; round < FramingRounds && fit(framed) < zoom && fit(framed) > 0; ++round)
    {
        zoom = fit(framed);
        framed = withNames(zoom);
    }
    // This may be a little closer than the last round's zoom. The names still fit, since they take
    // up less of the board there.
    zoom = fit(framed);
    // The subject lies below the middle of the frame, which lifts the frame clear of the prompt.
    // With 100 covered and a zoom of 0.5, that is 100 board units.
    return {framed.center() + QPointF(0, coveredHeight / 2 / zoom), zoom};
}

MapVirtualCameraController::Shot MapVirtualCameraController::WantedShot() const
{
    // Comes before any framing, so what is on offer cannot override the player's zoom until
    // `Reframe` clears the flag.
    if (_movedByPlayer)
        return {_target->position(), _camera->zoom()};

    // A whole region is too large for the prompt to hide.
    const QRectF offered = _navigation->OfferedArea();
    const bool offersPlaces = !offered.isEmpty() && !_navigation->OffersRegions();
    if (IsZoomedOut() && !offersPlaces)
        return Framing(_places, _locations);
    // `Min` ignores the offer and stays near the target. Otherwise the prompt's height is left
    // free, in the far view as well.
    if (offersPlaces && _cameraDistanceMode != CameraDistanceMode::Min)
        return IsZoomedOut() ? Framing(_places, _locations, promptHeight())
                             : Framing(offered, OfferedPlaces(*_navigation), promptHeight());
    return {_target->position(), nearZoom()};
}

/// Puts the subject in the middle of the clear area, which is not the middle of the view.
QPointF MapVirtualCameraController::CameraCentre(const Shot& shot) const
{
    const QPointF onSheet = _target->parentItem()->mapToItem(_camera->board(), shot.Subject);
    // If the view is 1000 wide and the clear area is its left 800, the centres are 100 apart. At a
    // zoom of 0.5 the camera looks 200 board units right of the subject, which then appears in the
    // middle of the clear area.
    return onSheet + (_camera->boundingRect().center() - _clearArea->center()) / shot.Zoom;
}
}
