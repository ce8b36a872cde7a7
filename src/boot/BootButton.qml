import QtQuick
import Crovask.Boot

// A button that needs no service, since it is shown when they have failed.
Selectable {
    id: button

    property alias text: label.text

    implicitWidth: 240
    implicitHeight: 60
    selectOnHover: true

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: button.pressed ? Qt.darker(Theme.blood) : button.hovered || button.focusShown ? Theme.blood : Theme.night
        border { color: button.focusShown ? Theme.paper : Theme.gold; width: button.focusShown ? 4 : 2 }
    }

    Text {
        id: label
        anchors.centerIn: parent
        color: Theme.paper
        font { family: Theme.serif; pixelSize: 28 }
    }
}
