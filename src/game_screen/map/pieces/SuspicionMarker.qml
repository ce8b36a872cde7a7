import QtQuick
import Crovask.GameScreen

// Each hunter's marker has its own spot beside a location, so all four can lie on one.
Item {
    id: marker

    required property int seat

    objectName: "marker" + seat
    visible: false
    z: -seat
    onXChanged: drop.restart()

    MapRoundel {
        x: -23 - marker.seat * 11 - width / 2
        y: -19 - marker.seat * 3 - height / 2
        width: 24
        height: width
        colour: Theme.paperLight
        rim: Qt.darker(Theme.seatColor(marker.seat), 1.15)
        emblem: "evil-bat"

        NumberAnimation on scale { id: drop; running: false; from: 2; to: 1; duration: Theme.slow; easing.type: Easing.OutBounce }
    }
}
