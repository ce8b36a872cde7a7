import QtQuick
import Crovask.GameScreen

// A marker lies at the shoulder of its location. Those that share one are set out in a row.
Item {
    id: marker

    required property int seat
    readonly property int slot: Array.from(parent?.children ?? []).slice(0, seat)
        .filter(other => other.visible && other.x === x && other.y === y).length

    objectName: "marker" + seat
    visible: false
    z: -seat
    onXChanged: drop.restart()

    MapRoundel {
        x: -19 - marker.slot * 11 - width / 2
        y: -16 - marker.slot * 3 - height / 2
        width: 24
        height: width
        colour: Theme.paperLight
        rim: Qt.darker(Theme.seatColor(marker.seat), 1.15)
        emblem: "evil-bat"

        NumberAnimation on scale { id: drop; running: false; from: 2; to: 1; duration: Theme.slow; easing.type: Easing.OutBounce }
    }
}
