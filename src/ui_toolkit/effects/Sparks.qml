import QtQuick
import Crovask.UiToolkit

// Embers that fly out from its position, slow down, sink and die.
ParticleBurst {
    id: burst

    property color color: Theme.goldBright
    property real reach: 64
    readonly property real flown: 1 - Math.pow(1 - progress, 3)

    Repeater {
        model: 18

        Lozenge {
            required property int index
            // The golden angle spreads any number of them evenly.
            readonly property real heading: index * 2.4
            readonly property real distance: burst.reach * burst.flown * (0.35 + index * 3 % 4 * 0.22)

            x: Math.cos(heading) * distance - width / 2
            y: Math.sin(heading) * distance - height / 2 + 0.4 * burst.reach * burst.progress * burst.progress
            width: 4 + index % 3 * 2
            color: index % 3 ? burst.color : Theme.goldBright
            opacity: 1 - burst.progress * burst.progress
        }
    }
}
