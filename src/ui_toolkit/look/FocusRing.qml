import QtQuick
import Crovask.UiToolkit

// Shows that keys or a pad rest on a control. Put one in everything pressable; `radius` is that of what it surrounds.
Item {
    id: ring

    property Selectable control: parent as Selectable
    property real radius: Theme.radiusSmall

    anchors.fill: parent
    visible: control !== null && control.focusShown

    // Only one control at a time holds the focus, so the ring is made only while it is seen.
    Loader {
        anchors.fill: parent
        active: ring.visible
        sourceComponent: Item {
            Rectangle {
                anchors { fill: parent; margins: -8 }
                radius: ring.radius + 8
                color: "transparent"
                border { color: Qt.alpha(Theme.night, 0.55); width: 7 }
            }

            Rectangle {
                anchors { fill: parent; margins: -6 }
                radius: ring.radius + 6
                color: "transparent"
                border { color: Theme.focus; width: 3 }
            }
        }
    }
}
