#pragma once

#include "runtime/event.h"

namespace Crovask::Gameplay
{
/// The distance mode lives in the camera's controller. Everybody else asks for a change, and hears of it, here.
struct MapCameraEvents
{
    enum class CameraDistanceMode
    {
        /// Near or far, by what is being picked.
        Auto,
        Min,
        Max,
    };

    static inline Event<CameraDistanceMode> CameraDistanceModeChangeRequest;
    static inline Event<CameraDistanceMode> CameraDistanceModeChange;

    static void RequestCameraDistanceModeChange(CameraDistanceMode mode)
    {
        CameraDistanceModeChangeRequest.Raise(mode);
    }
    static void OnCameraDistanceModeChange(CameraDistanceMode mode) { CameraDistanceModeChange.Raise(mode); }
};

using CameraDistanceMode = MapCameraEvents::CameraDistanceMode;
}
