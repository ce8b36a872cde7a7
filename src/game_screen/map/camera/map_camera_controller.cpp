/*
 * Keeps its own pose, a focus and a distance in the units of the target's parent, and draws it
 * towards the target in each `Update` before passing it to the camera. The event handlers only set
 * the flags that choose the pan rate and the distance, or restart the timed motion.
 */
#include "game_screen/map/camera/map_camera_controller.h"

#include "game_screen/map/picking/map_selectables.h"
#include "state/events/player_events.h"

#include <algorithm>

namespace Crovask::Gameplay
{
void MapCameraController::OnCreated()
{
    // Only the focus is given, so the distance starts from the default of 100 in `Pose`.
    _start = _pose = {_target->position()};
}

void MapCameraController::OnEnabled()
{
    using Core::PlayerEvents;
    _whileEnabled +=
        MapLocationSelectable::OnHighlighted.Subscribe([this](auto&&...) { _regionSelectionMode = false; });
    _whileEnabled += MapRegionSelectable::OnHighlighted.Subscribe([this](auto&&...) { _regionSelectionMode = true; });
    _whileEnabled +=
        PlayerEvents::PlayerMovementBegan.Subscribe([this](auto&&...) { _playerMovementInterpOverride = true; });
    _whileEnabled +=
        PlayerEvents::PlayerMovementEnded.Subscribe([this](auto&&...) { _playerMovementInterpOverride = false; });
    _whileEnabled +=
        _target->PreTargetChange.Subscribe(this, &MapCameraController::CacheCurrentTargetPositionIfRequired);
    _whileEnabled += MapCameraEvents::CameraDistanceModeChangeRequest.Subscribe([this](CameraDistanceMode mode) {
        CacheCurrentTargetPositionIfRequired();
        _cameraDistanceMode = mode;
        MapCameraEvents::OnCameraDistanceModeChange(mode);
    });
}

void MapCameraController::Update(double deltaTime)
{
    if (useContinuousInterpMethod())
    {
        // This is 1 at 60 frames a second and 2 at 30, where a rate of 0.1 covers a fifth of the
        // way. `Towards` caps the share at 1, so a long frame cannot overshoot.
        const double sixtieths = deltaTime * 60;
        const double panRate = _playerMovementInterpOverride ? playerMovementInterpRate() : panInterpRate();
        _pose = Towards(_pose, panRate * sixtieths, zoomInterpRate() * sixtieths);
    }
    else
    {
        // Infinite until a change is first cached, which the cap turns into a share of 1: the
        // camera sits on its target.
        _elapsed += deltaTime;
        _pose =
            Towards(_start, _elapsed / panInterpolationTimeInSeconds(), _elapsed / zoomInterpolationTimeInSeconds());
    }
    // With the default distances the zoom is 38 / 50 = 0.76 near and 38 / 100 = 0.38 far.
    _camera->JumpTo(_target->parentItem()->mapToItem(_camera->board(), _pose.Focus),
                    fullSizeDistance() / _pose.Distance);
}

double MapCameraController::DetermineDistanceToTarget() const
{
    const bool near = _cameraDistanceMode == CameraDistanceMode::Min ||
                      (_cameraDistanceMode == CameraDistanceMode::Auto && !_regionSelectionMode);
    return near ? nodeSelectionDistanceFromTarget() : regionSelectionDistanceFromTarget();
}

MapCameraController::Pose MapCameraController::Towards(const Pose& from, double panShare, double zoomShare) const
{
    return {from.Focus + (_target->position() - from.Focus) * std::clamp(panShare, 0.0, 1.0),
            std::lerp(from.Distance, DetermineDistanceToTarget(), std::clamp(zoomShare, 0.0, 1.0))};
}

void MapCameraController::CacheCurrentTargetPositionIfRequired()
{
    // Setting out from the pose reached so far keeps a change in mid-flight from making the camera
    // jump.
    _start = _pose;
    _elapsed = 0;
}
}
