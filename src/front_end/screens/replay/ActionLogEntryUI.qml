import QtQuick
import Crovask.FrontEnd

ZelvoButton {
    id: entry

    property alias text: label.text
    property color colour
    // It will be dropped.
    property bool cut

    height: 34

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: Qt.tint(Theme.panel, Qt.alpha(entry.colour, entry.hovered ? 0.34 : 0.2))
        opacity: entry.cut ? 0.35 : 1

        Rectangle { width: 6; height: parent.height; color: entry.colour }
        FittedLabel { id: label; anchors { fill: parent; leftMargin: 14; rightMargin: 6 } size: Theme.fontSmall; horizontalAlignment: Text.AlignLeft }
    }

    FocusRing { anchors.margins: 6 }
}
