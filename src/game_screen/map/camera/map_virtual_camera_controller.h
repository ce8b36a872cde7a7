#pragma once

#include "engine/view/pan_zoom_camera.h"
#include "game_screen/map/camera/map_camera_events.h"
#include "game_screen/map/camera/map_camera_target.h"
#include "game_screen/map/picking/map_navigation.h"

namespace Crovask::App
{
class IPlayerPrefs;
}

namespace Crovask::Gameplay
{
class MapNodeUIController;

/// Chooses between two views and lets the camera glide there. The far view shows the whole map. The near view follows
/// the target, but in `Auto` draws back as far as it takes to show everything that is on offer.
///
/// A player who pans or zooms keeps that distance until the view changes or something new is offered.
class MapVirtualCameraController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Engine::PanZoomCamera*, camera)
    CROVASK_REQUIRED(Crovask::Gameplay::MapCameraTarget*, target)
    CROVASK_REQUIRED(Crovask::Gameplay::MapUINavigationController*, navigation)
    /// The part of the camera's view that the HUD leaves free.
    CROVASK_REQUIRED(QRectF, clearArea)
    /// How much more a prompt takes from the bottom of it during a pick.
    CROVASK_PROPERTY(double, promptHeight)
    CROVASK_PROPERTY(double, nearZoom, 1)
    /// The zoom at which the whole map fits the clear area.
    CROVASK_PROPERTY(double, farZoom, 1)

public:
    static constexpr std::string_view CAMERA_ZOOM_SAVE = "camerazoom";

    /// The camera frames the map's locations with their names, which `labels` letters, and goes to its view at once.
    void Init(const Core::MapData& map, const MapNodeUIController& labels);

    bool IsZoomedOut() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void Start() override;

private:
    struct Shot
    {
        QPointF Subject;
        double Zoom;
    };

    void Update(double deltaTime) override;
    void SetDistanceMode(CameraDistanceMode mode);
    void SetAndUpdate(bool& flag, bool value);
    void Reframe();
    Shot Framing(const QRectF& area, const std::vector<const Core::LocationData*>& named,
                 double coveredHeight = 0) const;
    Shot WantedShot() const;
    QPointF CameraCentre(const Shot& shot) const;

    Engine::Injected<App::IPlayerPrefs> _playerPrefs;
    const MapNodeUIController* _labels = nullptr;
    QRectF _places;
    std::vector<const Core::LocationData*> _locations;
    CameraDistanceMode _cameraDistanceMode = CameraDistanceMode::Auto;
    bool _regionSelectionMode = true;
    bool _zoomedOutTokenMode = false;
    bool _movedByPlayer = false;
    bool _mustAim = false;
};
}
