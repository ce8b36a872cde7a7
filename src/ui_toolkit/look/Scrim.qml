import QtQuick
import Crovask.UiToolkit

// Dims all that lies behind a dialog.
Rectangle {
    anchors.fill: parent
    color: Theme.scrim
}
