import QtQuick
import Crovask.LocalPlayer

// One button of an action bar. `action` is its name in `bars`, and `shortcut` the number key that presses it.
EmblemButton {
    id: button

    required property ActionBarsBase bars
    required property string action
    property int shortcut

    objectName: action + "Button"
    width: 68
    diameter: 56
    tooltip: hint.text
    interactable: bars.usable.includes(action)
    checked: bars.chosen === action
    onClicked: bars.Press(action)

    Label { id: hint; visible: false; key: "action_hint_" + button.action }

    // Square like a key, so that nobody takes it for a count.
    Rectangle {
        x: (parent.width - button.diameter) / 2 - 2
        y: -3
        width: 16
        height: 17
        radius: 3
        visible: button.usable && button.shortcut > 0
        color: Theme.well
        border { color: Theme.goldDark; width: 1 }

        Label { anchors.centerIn: parent; text: button.shortcut; size: Theme.fontTiny - 2; color: Theme.textMuted }
    }
}
