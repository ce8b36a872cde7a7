import QtQuick
import Crovask.GameScreen

// Lets the pointer, a finger, keys or a pad rest on a panel that has a note to show, but nothing to press.
Selectable {
    readonly property bool lookedAt: hovered || pressed || focusShown

    anchors.fill: parent

    FocusRing { radius: Theme.radius }
}
