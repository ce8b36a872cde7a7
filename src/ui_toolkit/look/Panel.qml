import QtQuick
import Crovask.UiToolkit

// A lacquered plate with a gilt edge, or a sheet of paper. The pointer does not reach what lies under it.
Item {
    id: panel

    property bool paper: false
    property color color: paper ? Theme.paper : Theme.panel
    property color edge: paper ? Theme.leather : Qt.alpha(Theme.gold, 0.85)
    property real radius: Theme.radius
    property bool shadowed: true
    property bool blocksPointer: true

    Halo { visible: panel.shadowed; radius: panel.radius; spread: 8; drop: 3 }

    MouseArea { anchors.fill: parent; z: -1; visible: panel.blocksPointer; hoverEnabled: true; acceptedButtons: Qt.AllButtons }

    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        border { color: panel.edge; width: Theme.stroke }
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(panel.color, panel.paper ? 1.06 : 1.45) }
            GradientStop { position: 0.45; color: panel.color }
            GradientStop { position: 1; color: Qt.darker(panel.color, panel.paper ? 1.07 : 1.2) }
        }
    }
}
