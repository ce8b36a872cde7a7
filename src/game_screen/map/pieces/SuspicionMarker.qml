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
        x: -20 - marker.seat * 9 - width / 2
        y: -10 - marker.seat * 3 - height / 2
        width: 24
        height: width
        colour: Theme.panel
        rim: Qt.lighter(Theme.seatColor(marker.seat), 1.45)
        emblem: "fangs"

        NumberAnimation on scale { id: drop; running: false; from: 2; to: 1; duration: Theme.slow; easing.type: Easing.OutBounce }
    }
}
