import QtQuick
import Crovask.UiToolkit

// A value on a track, with its caption and its share of the range in per cent.
SliderBase {
    id: slider

    property alias text: row.text
    property alias key: row.key
    property alias figureText: figure.text
    property real fieldWidth: text ? 300 : width - 2 * Theme.gapSmall
    readonly property real share: (value - minValue) / (maxValue - minValue)

    implicitWidth: 560
    implicitHeight: Theme.controlHeight
    opacity: usable ? 1 : Theme.disabledOpacity
    track: bed

    ControlRow { id: row; reserved: slider.fieldWidth }

    Well {
        id: bed
        anchors { right: figure.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: slider.fieldWidth - figure.width - 2 * Theme.gap
        height: 10
        radius: height / 2

        Rectangle { width: parent.width * slider.share; height: parent.height; radius: height / 2; color: Theme.gold }

        Medallion {
            x: parent.width * slider.share - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            emblem: ""
            tint: slider.hovered || slider.pressed ? Theme.bloodBright : Theme.blood
            rim: Theme.goldBright

            Lozenge { anchors.centerIn: parent; color: Theme.goldBright }
        }
    }

    FittedLabel {
        id: figure
        anchors { right: parent.right; rightMargin: Theme.gapSmall; verticalCenter: parent.verticalCenter }
        width: 52
        horizontalAlignment: Text.AlignRight
        text: Math.round(100 * slider.share) + "%"
        color: Theme.gold
    }
}
