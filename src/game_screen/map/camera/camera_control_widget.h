#pragma once

#include "engine/objects/component.h"
#include "game_screen/map/camera/map_camera_events.h"

namespace Crovask::Gameplay
{
/// The button that goes round the camera's distance modes. It shows a mode only once the camera has taken it.
class CameraControlWidget : public Engine::Component
{
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraControlWidgetBase)
    /// A `CameraDistanceMode`.
    CROVASK_PROPERTY(int, cameraDistanceMode)

public:
    Q_INVOKABLE void ToggleTargetDistanceMode()
    {
        constexpr int modeCount = static_cast<int>(CameraDistanceMode::Max) + 1;
        MapCameraEvents::RequestCameraDistanceModeChange(
            static_cast<CameraDistanceMode>((cameraDistanceMode() + 1) % modeCount));
    }

protected:
    void OnCreated() override
    {
        _whileAlive += MapCameraEvents::CameraDistanceModeChange.Subscribe(
            [this](CameraDistanceMode mode) { _cameraDistanceMode = static_cast<int>(mode); });
    }
};
}
