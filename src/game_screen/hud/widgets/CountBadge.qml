import QtQuick
import Crovask.GameScreen

Rectangle {
    property alias text: label.text

    width: Math.max(height, label.width + 10)
    height: 22
    radius: height / 2
    color: Theme.blood
    border { color: Theme.gold; width: 1 }

    Label { id: label; anchors.centerIn: parent; size: Theme.fontTiny; color: Theme.paperLight; font.bold: true }
}
