import QtQuick
import Crovask.UiToolkit

// A sign too plain for an emblem, drawn in two strokes: "left", "right", "up", "down", "close", "plus" or "minus".
Item {
    id: glyph

    property string sign
    property color color: Theme.gold
    // Each stroke is its centre's offset down, its angle and its length, in parts of the width.
    readonly property var strokes: ({
        close: [[0, 45, 1.1], [0, -45, 1.1]],
        plus: [[0, 0, 1], [0, 90, 1]],
        minus: [[0, 0, 1]]
    })[sign] ?? [[-0.21, 45, 0.72], [0.21, -45, 0.72]]

    implicitWidth: 20
    implicitHeight: width
    rotation: ({ down: 90, left: 180, up: 270 })[sign] ?? 0

    Repeater {
        model: glyph.strokes

        Rectangle {
            required property var modelData

            x: (glyph.width - width) / 2
            y: (glyph.height - height) / 2 + modelData[0] * glyph.width
            width: glyph.width * modelData[2]
            height: glyph.width * 0.14
            radius: height / 2
            rotation: modelData[1]
            antialiasing: true
            color: glyph.color
        }
    }
}
