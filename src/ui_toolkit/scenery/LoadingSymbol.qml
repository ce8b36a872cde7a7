import QtQuick
import Crovask.UiToolkit

// A medallion with an emblem, circled by a spark for as long as it can be seen.
Rectangle {
    id: symbol

    property string emblem: "bat"

    implicitWidth: 168
    implicitHeight: 168
    radius: width / 2
    color: Theme.blood
    border { color: Theme.gold; width: 3 }

    Emblem { anchors { fill: parent; margins: parent.width * 0.18 } name: symbol.emblem; color: Theme.paper }

    Rectangle {
        anchors { fill: parent; margins: -14 }
        radius: width / 2
        color: "transparent"
        border { color: Qt.alpha(Theme.gold, 0.35); width: 1.5 }

        Item {
            anchors.fill: parent

            Rectangle {
                x: (parent.width - width) / 2
                y: -height / 2
                width: 10
                height: 10
                rotation: 45
                antialiasing: true
                color: Theme.gold
            }

            NumberAnimation on rotation { from: 0; to: 360; duration: 2400; loops: Animation.Infinite; running: symbol.visible }
        }
    }
}
