import QtQuick
import Crovask.UiToolkit

// Morvane's castle under the moon, right of the middle, so that the left is free for a title or a menu. It is still,
// and costs no repaints.
Rectangle {
    id: backdrop

    // The morning after his defeat: the moon stands in for the sun.
    property bool dawn: false
    // At 0 the moon is gone, and does not glare between the panels of a full screen.
    property real moonlight: 1

    // The same stars on every night.
    function scatter(seed) {
        const noise = Math.sin(seed * 127.1) * 43758.5453
        return noise - Math.floor(noise)
    }

    gradient: Gradient {
        GradientStop { position: 0; color: backdrop.dawn ? "#1d2b45" : Theme.night }
        GradientStop { position: 0.4; color: backdrop.dawn ? "#6b5a72" : "#22121f" }
        GradientStop { position: 0.78; color: backdrop.dawn ? "#f0a860" : "#6e2027" }
    }

    Repeater {
        model: backdrop.dawn ? 0 : 90

        Rectangle {
            required property int index
            readonly property real depth: backdrop.scatter(index + 0.3)

            x: backdrop.scatter(index + 0.1) * backdrop.width
            y: depth * backdrop.height * 0.55
            width: 1.5 + 1.5 * backdrop.scatter(index + 0.7)
            height: width
            radius: width / 2
            color: Theme.paper
            opacity: 0.65 * (1 - depth)
        }
    }

    Item {
        width: Math.max(2100, backdrop.width)
        height: width * 760 / 2100
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }

        VectorImage {
            x: parent.width * 0.684 - width / 2
            y: parent.height * 0.29 - height / 2
            width: 1000
            height: 1000
            opacity: backdrop.moonlight
            source: "moon.svg"
        }

        VectorImage { anchors.fill: parent; source: "skyline.svg" }

        Repeater {
            model: [[0.615, 0.13, 46, -18], [0.745, 0.12, 32, 14], [0.765, 0.24, 22, 24]]

            Emblem {
                required property var modelData

                x: parent.width * modelData[0]
                y: parent.height * modelData[1]
                width: modelData[2]
                height: width
                rotation: modelData[3]
                visible: !backdrop.dawn
                opacity: backdrop.moonlight
                name: "bat"
                color: Theme.night
            }
        }
    }
}
