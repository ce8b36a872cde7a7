import QtQuick
import Crovask.UiToolkit

// A soft shadow or glow behind its parent, built of rings because there are no shaders.
Item {
    id: halo

    property color color: Theme.shadow
    property real radius: Theme.radius
    property real spread: 10
    property real drop: 0

    anchors.fill: parent
    z: -1

    // Most halos wait hidden for a hover, a focus or a dialog, so their rings are made only while they are seen.
    Loader {
        anchors.fill: parent
        active: halo.visible
        sourceComponent: Item {
            Ring { step: 0 }
            Ring { step: 1 }
            Ring { step: 2 }
            Ring { step: 3 }
        }
    }

    component Ring: Rectangle {
        required property int step
        readonly property real reach: halo.spread * (step + 1) / 4

        x: -reach
        y: halo.drop - reach
        width: halo.width + 2 * reach
        height: halo.height + 2 * reach
        radius: halo.radius + reach
        color: halo.color
        opacity: 1 - step / 4.5
    }
}
