import QtQuick
import Crovask.UiToolkit

// A labelled button. `primary` marks the one that a screen expects to be pressed.
ZelvoButton {
    id: button

    property alias text: label.text
    property alias key: label.key
    property alias size: label.size
    property string emblem
    property bool primary: false
    property alias tooltip: tip.text
    readonly property bool lit: usable && (hovered || focusShown)
    readonly property real emblemSpace: emblem ? icon.width + Theme.gapSmall : 0

    implicitWidth: Math.max(160, Math.ceil(natural.advanceWidth) + emblemSpace + 64)
    implicitHeight: Theme.controlHeight

    TextMetrics { id: natural; font: label.font; text: label.text }

    Rectangle {
        id: face

        readonly property color base: button.primary && button.usable ? Theme.blood : Theme.raised
        property color tint: button.pressed ? Qt.darker(base, 1.25) : button.lit ? Qt.lighter(base, 1.28) : base

        anchors.fill: parent
        radius: Theme.radiusSmall
        opacity: button.usable ? 1 : Theme.disabledOpacity
        scale: button.pressed ? 0.97 : 1
        border { color: button.lit ? Theme.goldBright : Theme.gold; width: Theme.stroke }
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(face.tint, 1.12) }
            GradientStop { position: 1; color: Qt.darker(face.tint, 1.6) }
        }

        Behavior on tint { ColorAnimation { duration: Theme.quick } }
        Behavior on scale { NumberAnimation { duration: Theme.quick / 2 } }

        Rectangle {
            anchors { fill: parent; margins: 4 }
            radius: 3
            color: "transparent"
            border { color: Theme.line; width: 1 }
        }

        Lozenge { x: -width / 2; anchors.verticalCenter: parent.verticalCenter; color: face.border.color }
        Lozenge { x: parent.width - width / 2; anchors.verticalCenter: parent.verticalCenter; color: face.border.color }

        Row {
            anchors.centerIn: parent
            spacing: Theme.gapSmall

            Emblem {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                width: button.height * 0.54
                height: width
                visible: button.emblem !== ""
                name: button.emblem
                color: face.border.color
            }

            FittedLabel {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(Math.ceil(natural.advanceWidth) + 4, button.width - button.emblemSpace - 24)
                size: Theme.fontLarge - 2
                color: button.lit ? Theme.paperLight : Theme.text
            }
        }
    }

    FocusRing {}
    Tooltip { id: tip }
}
