import QtQuick
import Crovask.GameScreen

// The hour's colour and the dimming of a pick, mixed into one veil: each veil costs a pass over the whole window.
MapLightingController {
    id: light

    property color ambient: Theme.phaseLights[timePhase]
    readonly property real cover: 1 - (1 - ambient.a) * intensity
    readonly property real dimmingShare: Math.min(1, (1 - intensity) / Math.max(cover, 0.001))

    lightIntensityDuringSelection: 0.92

    Behavior on ambient { ColorAnimation { duration: 2 * Theme.slow } }

    Rectangle {
        anchors.fill: parent
        visible: light.cover > 0
        color: Qt.alpha(Qt.tint(Qt.alpha(light.ambient, 1), Qt.alpha(Theme.ink, light.dimmingShare)), light.cover)
    }
}
