import QtQuick
import Crovask.GameScreen

// A crypt that is lit through its arches by the moon or the day. It is still, and costs no repaints.
Rectangle {
    id: crypt

    property bool night: true
    readonly property color light: night ? Qt.darker(Theme.moonlight, 2.6) : Theme.goldDark
    readonly property real floorTop: height / 2 + 180

    color: Theme.well

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        y: crypt.floorTop - 560
        spacing: 72

        Repeater {
            model: 7

            Item {
                required property int index

                width: 244
                height: 560
                clip: true
                opacity: 0.9 - 0.24 * Math.abs(index - 3)

                Rectangle {
                    width: parent.width
                    height: parent.height + radius
                    radius: width / 2
                    border { color: Theme.panelLight; width: 12 }
                    gradient: Gradient {
                        GradientStop { position: 0; color: crypt.light }
                        GradientStop { position: 0.85; color: Theme.well }
                    }
                }

                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; y: 10; width: 6; height: parent.height; color: Theme.panel }
                Rectangle { x: 12; y: 150; width: parent.width - 24; height: 6; color: Theme.panel }
                Rectangle { x: 12; y: 330; width: parent.width - 24; height: 6; color: Theme.panel }
            }
        }
    }

    Rectangle {
        y: crypt.floorTop
        width: parent.width
        height: parent.height - y
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.tint(Theme.panel, Qt.alpha(Theme.blood, 0.25)) }
            GradientStop { position: 1; color: Theme.night }
        }

        Rectangle { width: parent.width; height: 2; color: Qt.alpha(Theme.gold, 0.12) }
    }
}
