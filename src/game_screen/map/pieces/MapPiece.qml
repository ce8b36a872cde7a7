import QtQuick
import Crovask.GameScreen

// A round-headed pin. Pins that share a location lean apart.
MapPieceBase {
    id: piece

    property real headX: offset.x * 1.25
    property real headY: pieceScale < 1 ? -20 - offset.y * 1.05 : -31
    property real headScale: 0.6 + pieceScale * 0.4

    objectName: "piece" + seat
    visible: shown
    z: current ? 1 : 0

    Behavior on headX { NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutCubic } }
    Behavior on headY { NumberAnimation { duration: Theme.brisk; easing.type: Easing.OutCubic } }
    Behavior on headScale { NumberAnimation { duration: Theme.brisk } }

    Image {
        x: -width / 2
        y: -height
        width: 16
        height: Math.hypot(piece.headX, piece.headY)
        source: "needle.svg"
        sourceSize: Qt.size(32, 72)
        antialiasing: true
        transformOrigin: Item.Bottom
        rotation: Math.atan2(piece.headX, -piece.headY) * 180 / Math.PI
    }

    Item {
        objectName: "head"
        x: piece.headX - width / 2
        y: piece.headY - height / 2
        width: 36
        height: width
        scale: piece.headScale

        MapRoundel { anchors { fill: parent; margins: -4 } visible: piece.current; colour: Theme.highlight; rim: Theme.highlight }
        MapRoundel { anchors.fill: parent; colour: Theme.seatColor(piece.seat); rim: Theme.paperLight; emblem: piece.emblem }
        CharacterMapUI { x: parent.width - 12; y: -7; width: 20; seat: piece.seat }
    }
}
