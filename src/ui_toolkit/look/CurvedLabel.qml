import QtQuick
import Crovask.UiToolkit

// One centred line whose letters stand on a curve. `curve` takes the share of the width, from 0 to 1, and gives a
// height, which `curveScale` turns into design units.
Item {
    id: label

    property string text
    property color color: Theme.text
    property alias font: metrics.font
    property var curve: share => 4 * share * (1 - share)
    property real curveScale: 20

    function rise(x: real): real { return width > 0 ? curveScale * curve(Math.max(0, Math.min(1, x / width))) : 0 }
    // A binding that calls this follows the font as well.
    function advance(words: string): real { return metrics.font, metrics.advanceWidth(words) }

    implicitWidth: advance(text)
    implicitHeight: metrics.height + Math.abs(curveScale)

    FontMetrics { id: metrics; font { family: Theme.serif; pixelSize: Theme.fontBody } }

    Repeater {
        id: letters
        model: label.text.match(/[\ud800-\udbff]?./g) ?? []

        Text {
            id: letter

            required property int index
            required property string modelData
            readonly property real middle: x + width / 2

            x: (label.width - label.implicitWidth) / 2 + label.advance(letters.model.slice(0, index).join(""))
            y: Math.max(0, label.curveScale) - label.rise(middle)
            text: modelData
            textFormat: Text.PlainText
            color: label.color
            font: label.font
            transform: Rotation {
                origin { x: letter.width / 2; y: letter.baselineOffset }
                angle: Math.atan(label.rise(letter.middle - 0.5) - label.rise(letter.middle + 0.5)) * 180 / Math.PI
            }
        }
    }
}
