#pragma once

#include "engine/view/pan_zoom_camera.h"
#include "game_screen/map/camera/map_camera_events.h"
#include "game_screen/map/camera/map_camera_target.h"

namespace Crovask::Gameplay
{
/// Stands in for `MapVirtualCameraController` in a scene that wants the camera tied to its target, with a motion of its
/// own and no say for the player. The camera looks straight down, so its distance is only the inverse of its zoom.
class MapCameraController : public Engine::Component
{
    Q_OBJECT
    QML_ELEMENT
    CROVASK_REQUIRED(Crovask::Engine::PanZoomCamera*, camera)
    CROVASK_REQUIRED(Crovask::Gameplay::MapCameraTarget*, target)
    CROVASK_PROPERTY(double, nodeSelectionDistanceFromTarget, 50)
    CROVASK_PROPERTY(double, regionSelectionDistanceFromTarget, 100)
    /// The distance from which the board is seen at its own size.
    CROVASK_PROPERTY(double, fullSizeDistance, 38)

    /// Continuous motion covers these shares of the remaining way in each 60th of a second.
    CROVASK_PROPERTY(bool, useContinuousInterpMethod, true)
    CROVASK_PROPERTY(double, panInterpRate, 0.1)
    CROVASK_PROPERTY(double, zoomInterpRate, 0.1)
    CROVASK_PROPERTY(double, playerMovementInterpRate, 0.1)
    /// The other kind takes these times.
    CROVASK_PROPERTY(double, panInterpolationTimeInSeconds, 1)
    CROVASK_PROPERTY(double, zoomInterpolationTimeInSeconds, 1)

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    struct Pose
    {
        QPointF Focus;
        double Distance = 100;
    };

    void Update(double deltaTime) override;
    double DetermineDistanceToTarget() const;
    Pose Towards(const Pose& from, double panShare, double zoomShare) const;
    void CacheCurrentTargetPositionIfRequired();

    CameraDistanceMode _cameraDistanceMode = CameraDistanceMode::Auto;
    bool _regionSelectionMode = true;
    bool _playerMovementInterpOverride = false;
    Pose _pose;
    /// Where the fixed-time motion began, and how long ago.
    Pose _start;
    double _elapsed = std::numeric_limits<double>::infinity();
};
}
