import QtQuick
import Crovask.GameScreen

// Blood creeps in from the sides as Morvane's influence grows. Two strips cost far less to draw than a whole veil.
Item {
    id: vignette

    // From 0 to 1.
    property real weight

    opacity: weight * weight
    visible: weight > 0.2

    Repeater {
        model: 2

        Rectangle {
            required property int index

            x: index * (vignette.width - width)
            width: 200
            height: vignette.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: index; color: Qt.alpha(Theme.bloodDark, 0.7) }
                GradientStop { position: 1 - index; color: Qt.alpha(Theme.blood, 0) }
            }
        }
    }
}
