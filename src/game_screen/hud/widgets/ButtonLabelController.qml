import QtQuick
import Crovask.GameScreen

// A caption that slides out from behind the right side of a button while it is `shown`.
Item {
    id: caption

    property alias text: label.text
    property bool shown
    property real reach: shown && visible ? 1 : 0

    anchors { left: parent.horizontalCenter; verticalCenter: parent.verticalCenter }
    z: -1
    width: label.width + parent.width / 2 + 28
    height: 36
    clip: reach > 0 && reach < 1

    Behavior on reach { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

    Panel {
        x: (caption.reach - 1) * width
        width: parent.width
        height: parent.height
        visible: caption.reach > 0
        shadowed: false
        blocksPointer: false

        Label { id: label; anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter } size: Theme.fontSmall + 2 }
    }
}
