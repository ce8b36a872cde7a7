import QtQuick
import Crovask.GameScreen

// The row of buttons along the foot of a dialog.
Row {
    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
    spacing: Theme.gapLarge
}
