import QtQuick
import Crovask.UiToolkit

// An emblem on a gilt-rimmed disc. With a `seat` it is that character's seal.
Rectangle {
    id: medallion

    property int seat: -1
    property string emblem: Theme.seatEmblem(seat)
    property color tint: Theme.seatColor(seat)
    property color emblemColor: Theme.paperLight
    property color rim: Theme.gold

    implicitWidth: 64
    implicitHeight: width
    radius: width / 2
    border { color: rim; width: Math.max(Theme.stroke, medallion.width / 40) }
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(medallion.tint, 1.2) }
        GradientStop { position: 1; color: Qt.darker(medallion.tint, 1.4) }
    }

    Rectangle {
        anchors { fill: parent; margins: parent.width * 0.08 }
        radius: width / 2
        color: "transparent"
        border { color: Qt.alpha(medallion.emblemColor, 0.18); width: 1 }
    }

    Emblem { anchors { fill: parent; margins: parent.width * 0.2 } name: medallion.emblem; color: medallion.emblemColor }
}
