import QtQuick
import Crovask.UiToolkit

// A gilt rule that fades at both ends, with a lozenge in the middle.
Item {
    implicitWidth: 420
    implicitHeight: 14

    Rectangle {
        width: parent.width
        height: 2
        anchors.centerIn: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.alpha(Theme.gold, 0) }
            GradientStop { position: 0.5; color: Theme.gold }
            GradientStop { position: 1; color: Qt.alpha(Theme.gold, 0) }
        }
    }

    Rectangle {
        width: 10
        height: 10
        anchors.centerIn: parent
        rotation: 45
        antialiasing: true
        color: Theme.gold
    }
}
