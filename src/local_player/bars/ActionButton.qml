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

    Rectangle {
        x: (parent.width + button.diameter) / 2 - width + 3
        y: button.diameter - height + 1
        width: 18
        height: 18
        radius: 9
        visible: button.usable && button.shortcut > 0
        color: Theme.well
        border { color: Theme.goldDark; width: 1 }

        Label { anchors.centerIn: parent; text: button.shortcut; size: Theme.fontTiny - 2; color: Theme.gold; font.bold: true }
    }
}
