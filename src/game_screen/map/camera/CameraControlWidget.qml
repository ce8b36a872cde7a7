import QtQuick
import Crovask.GameScreen

CameraControlWidgetBase {
    id: widget

    width: button.width
    height: button.height

    MapButton {
        id: button
        objectName: "cameraButton"
        emblem: ["compass", "magnifying-glass", "treasure-map"][widget.cameraDistanceMode]
        captionKey: ["map_camera_auto", "map_camera_near", "map_camera_far"][widget.cameraDistanceMode]
        hintKey: captionKey + "_hint"
        onClicked: widget.ToggleTargetDistanceMode()
    }
}
