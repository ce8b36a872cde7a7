import QtQuick
import Crovask.UiToolkit

// A switch with its caption.
ToggleBase {
    id: toggle

    property alias text: row.text
    property alias key: row.key

    implicitWidth: text ? 560 : bed.width + 2 * Theme.gapSmall
    implicitHeight: Theme.controlHeight
    opacity: usable ? 1 : Theme.disabledOpacity

    ControlRow { id: row; reserved: bed.width }

    Well {
        id: bed
        anchors { right: parent.right; rightMargin: Theme.gapSmall; verticalCenter: parent.verticalCenter }
        width: 68
        height: 34
        radius: height / 2
        lit: toggle.isOn || toggle.hovered
        color: toggle.isOn ? Theme.blood : Theme.well

        Behavior on color { ColorAnimation { duration: Theme.quick } }

        Medallion {
            x: toggle.isOn ? parent.width - width - y : y
            y: 4
            width: 26
            emblem: toggle.isOn ? "check-mark" : ""
            emblemColor: Theme.ink
            tint: toggle.isOn ? Theme.gold : Theme.textDisabled
            rim: toggle.isOn ? Theme.goldBright : Theme.textMuted

            Behavior on x { NumberAnimation { duration: Theme.quick } }
        }
    }
}
