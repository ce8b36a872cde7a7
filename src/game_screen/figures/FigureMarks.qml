import QtQuick
import Crovask.GameScreen

// The wounds and the bite on a round portrait. One gash after another opens as `damage` goes from 0 to 1.
Item {
    id: marks

    property real damage
    property bool bitten

    Repeater {
        model: [
            { from: 0.0, emblem: "quick-slash", x: 0.22, y: 0.68, size: 0.22 },
            { from: 0.3, emblem: "claw-slashes", x: 0.38, y: 0.42, size: 0.2 },
            { from: 0.55, emblem: "crossed-slashes", x: 0.46, y: 0.73, size: 0.2 },
            { from: 0.75, emblem: "quick-slash", x: 0.36, y: 0.24, size: 0.2 }
        ]

        Emblem {
            required property var modelData

            x: marks.width * modelData.x
            y: marks.height * modelData.y
            width: marks.width * modelData.size
            height: width
            name: modelData.emblem
            color: Theme.bloodBright
            opacity: marks.damage > modelData.from ? 0.9 : 0
            visible: opacity > 0

            Behavior on opacity { NumberAnimation { duration: Theme.brisk } }
        }
    }

    Repeater {
        model: marks.bitten ? 2 : 0

        Rectangle {
            required property int index

            x: marks.width * (0.435 + 0.05 * index)
            y: marks.height * (0.615 + 0.01 * index)
            width: marks.width * 0.03
            height: width
            radius: width / 2
            color: Theme.danger

            Rectangle { x: width; y: width; width: parent.width / 3; height: parent.width * (2.8 - parent.index); radius: width; color: Theme.bloodBright }
        }
    }
}
