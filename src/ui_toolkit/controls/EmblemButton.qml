import QtQuick
import Crovask.UiToolkit

// A round button with an emblem, or the `sign` of a Glyph, and an optional caption below it.
ZelvoButton {
    id: button

    property string emblem
    property string sign
    property alias text: caption.text
    property alias key: caption.key
    property real diameter: 60
    property color tint: Theme.raised
    // Gilded, as the choice in force.
    property bool checked: false
    property alias tooltip: tip.text
    readonly property bool lit: usable && (hovered || focusShown)

    implicitWidth: caption.text ? diameter + Theme.gap : diameter
    implicitHeight: diameter + (caption.text ? caption.height + Theme.gapTiny : 0)

    Medallion {
        id: disc
        anchors.horizontalCenter: parent.horizontalCenter
        width: button.diameter
        emblem: button.emblem
        tint: button.checked ? Theme.gold : button.lit ? Qt.lighter(button.tint, 1.5) : button.tint
        emblemColor: button.checked ? Theme.ink : Theme.paperLight
        rim: button.lit || button.checked ? Theme.goldBright : Theme.gold
        opacity: button.usable || button.checked ? 1 : Theme.disabledOpacity
        scale: button.pressed ? 0.94 : button.lit ? 1.05 : 1

        Behavior on tint { ColorAnimation { duration: Theme.quick } }
        Behavior on scale { NumberAnimation { duration: Theme.quick } }

        Glyph { anchors.centerIn: parent; width: parent.width * 0.4; visible: sign !== ""; sign: button.sign; color: disc.emblemColor }
    }

    FocusRing { anchors.fill: disc; radius: width / 2 }

    FittedLabel {
        id: caption
        anchors { top: disc.bottom; topMargin: Theme.gapTiny }
        width: parent.width
        size: Theme.fontSmall
        color: button.lit || button.checked ? Theme.goldBright : button.usable ? Theme.text : Theme.textDisabled
    }

    Tooltip { id: tip }
}
