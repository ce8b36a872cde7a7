#include "game_screen/map/camera/map_virtual_camera_controller.h"

#include "app/storage/player_prefs.h"
#include "game_screen/events/ui_events.h"

#include <algorithm>

namespace Crovask::Gameplay
{
namespace
{
constexpr std::string_view RemembersZoom = "CameraSetting";
/// Room for the names and pieces of the outermost places, in board units. A pin stands above its place.
constexpr QMarginsF FramingMargins(110, 122, 110, 36);
}

void MapVirtualCameraController::Init(const QRectF& places)
{
    _places = places;
    if (_target->position().isNull())
        _target->setPosition(places.center());
    Reframe();
    const Shot shot = WantedShot();
    _camera->JumpTo(CameraCentre(shot), shot.Zoom);
}

bool MapVirtualCameraController::IsZoomedOut() const
{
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
    _whileEnabled += _target->PreTargetChange.Subscribe([this] { _mustAim = true; });
    _whileEnabled += _navigation->OfferMade.Subscribe(this, &MapVirtualCameraController::Reframe);
    _whileEnabled +=
        MapCameraEvents::CameraDistanceModeChangeRequest.Subscribe(this, &MapVirtualCameraController::SetDistanceMode);
    _whileEnabled += MapLocationSelectable::OnHighlighted.Subscribe(
        [this](auto&&...) { SetAndUpdate(_regionSelectionMode, false); });
    _whileEnabled +=
        MapRegionSelectable::OnHighlighted.Subscribe([this](auto&&...) { SetAndUpdate(_regionSelectionMode, true); });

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
    const int saved = _playerPrefs->GetInt(CAMERA_ZOOM_SAVE);
    if (saved >= 0 && saved <= static_cast<int>(CameraDistanceMode::Max))
        SetDistanceMode(static_cast<CameraDistanceMode>(saved));
}

void MapVirtualCameraController::Update(double)
{
    if (_places.isEmpty() || !std::exchange(_mustAim, false))
        return;
    const Shot shot = WantedShot();
    _camera->LookAt(CameraCentre(shot));
    _camera->ZoomTo(shot.Zoom);
}

void MapVirtualCameraController::SetDistanceMode(CameraDistanceMode mode)
{
    _cameraDistanceMode = mode;
    Reframe();
    MapCameraEvents::OnCameraDistanceModeChange(mode);
    _playerPrefs->SetInt(CAMERA_ZOOM_SAVE, static_cast<int>(mode));
}

void MapVirtualCameraController::SetAndUpdate(bool& flag, bool value)
{
    const bool wasZoomedOut = IsZoomedOut();
    flag = value;
    if (IsZoomedOut() != wasZoomedOut)
        Reframe();
}

void MapVirtualCameraController::Reframe()
{
    if (!_places.isEmpty())
        _farZoom = Framing(_places).Zoom;
    _movedByPlayer = false;
    _mustAim = true;
}

MapVirtualCameraController::Shot MapVirtualCameraController::Framing(const QRectF& area, double coveredHeight) const
{
    const QRectF framed = area + FramingMargins;
    const double zoom = std::min(
        {_clearArea->width() / framed.width(), (_clearArea->height() - coveredHeight) / framed.height(), nearZoom()});
    return {framed.center() + QPointF(0, coveredHeight / 2 / zoom), zoom};
}

MapVirtualCameraController::Shot MapVirtualCameraController::WantedShot() const
{
    if (_movedByPlayer)
        return {_target->position(), _camera->zoom()};

    // A whole region is too large for the prompt to hide.
    const QRectF offered = _navigation->OfferedArea();
    const bool offersPlaces = !offered.isEmpty() && !_navigation->OffersRegions();
    if (IsZoomedOut() && !offersPlaces)
        return Framing(_places);
    if (offersPlaces && _cameraDistanceMode != CameraDistanceMode::Min)
        return Framing(IsZoomedOut() ? _places : offered, promptHeight());
    return {_target->position(), nearZoom()};
}

/// Puts the subject in the middle of the clear area, which is not the middle of the view.
QPointF MapVirtualCameraController::CameraCentre(const Shot& shot) const
{
    const QPointF onSheet = _target->parentItem()->mapToItem(_camera->board(), shot.Subject);
    return onSheet + (_camera->boundingRect().center() - _clearArea->center()) / shot.Zoom;
}
}
