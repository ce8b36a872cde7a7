import QtQuick
import Crovask.GameScreen

// A small round button whose caption stands on a plate, so that it reads over land and sea alike.
EmblemButton {
    property alias captionKey: caption.key
    property alias hintKey: hint.key

    diameter: 46
    implicitHeight: diameter + 14

    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: caption.width + 12
        height: 20
        radius: Theme.radiusSmall
        color: Theme.panel
        border { color: Theme.goldDark; width: 1 }

        Label { id: caption; anchors.centerIn: parent; size: Theme.fontTiny }
    }

    Tooltip { id: hint }
}
