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

    Repeater {
        model: 4

        Rectangle {
            required property int index
            readonly property real reach: halo.spread * (index + 1) / 4

            x: -reach
            y: halo.drop - reach
            width: halo.width + 2 * reach
            height: halo.height + 2 * reach
            radius: halo.radius + reach
            color: halo.color
            opacity: 1 - index / 4.5
        }
    }
}
