import QtQuick
import Crovask.Engine

PanZoomCameraBase {
    id: camera

    PinchHandler {
        property real appliedScale: 1

        target: null
        onActiveChanged: appliedScale = 1
        onActiveScaleChanged: {
            if (active)
                camera.ZoomAbout(centroid.position, activeScale / appliedScale)
            appliedScale = activeScale
        }
    }
}
