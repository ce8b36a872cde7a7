import QtQuick
import Crovask.GameScreen

CharacterContainer {
    id: slot

    // Where the slot stands on the wheel, whose hub lies below the panel. It is in view at a whole turn.
    property real angle
    readonly property real presence: Math.max(0, Math.cos(angle * Math.PI / 180))

    anchors.fill: parent
    visible: seat >= 0
    figure: portrait

    Item {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 120
        height: width
        opacity: slot.presence
        transform: Rotation { origin { x: 60; y: 220 } angle: slot.angle }

        CharacterFigure { id: portrait; width: parent.width; seat: slot.seat }
    }

    Column {
        x: 142
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - 12
        spacing: 7
        opacity: Math.pow(slot.presence, 6)

        Panel {
            width: parent.width
            height: 38
            radius: 3
            paper: true
            color: slot.maximumBites > 0 ? Theme.paper : Theme.blood
            shadowed: false
            blocksPointer: false

            FittedLabel {
                anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                text: slot.characterName
                size: 24
                color: slot.maximumBites > 0 ? Theme.ink : Theme.paperLight
            }
        }

        Gauge { objectName: "health"; emblem: "hearts"; tint: Theme.bloodBright; value: slot.health; maximum: slot.startingHealth }
        Gauge { objectName: "bites"; emblem: "fangs"; tint: Theme.gold; value: slot.bites; maximum: slot.maximumBites }
    }

    component Gauge: Item {
        id: gauge

        property alias emblem: sign.name
        property color tint
        property int value
        property int maximum

        width: parent.width
        height: 30
        visible: maximum > 0

        Emblem { id: sign; width: 28; height: width; anchors.verticalCenter: parent.verticalCenter; color: gauge.tint }

        Label { anchors { right: parent.right; verticalCenter: parent.verticalCenter } text: `${gauge.value} / ${gauge.maximum}`; size: 21 }

        Rectangle {
            x: 35
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x - 68
            height: 10
            color: Theme.raised

            Rectangle {
                width: parent.width * gauge.value / Math.max(1, gauge.maximum)
                height: parent.height
                color: gauge.tint
            }
        }
    }
}
