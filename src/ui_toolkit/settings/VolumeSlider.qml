import QtQuick
import Crovask.UiToolkit

// A slider that drives a cog.
Slider {
    id: slider

    readonly property real degreesPerSweep: 400

    Emblem {
        objectName: "cog"
        anchors { right: slider.track.left; rightMargin: Theme.gapLarge; verticalCenter: parent.verticalCenter }
        width: 26
        height: width
        name: "cog"
        color: Theme.goldDark
        rotation: slider.degreesPerSweep * slider.share
    }
}
