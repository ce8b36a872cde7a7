import QtQuick
import Crovask.UiToolkit
import Crovask.FrontEnd

// A strip of telegraph paper across the top of the screen, for what the network has to say.
NotificationBarBase {
    id: bar
    anchors.fill: parent

    Panel {
        id: strip
        anchors { top: parent.top; horizontalCenter: parent.horizontalCenter; topMargin: Theme.gap }
        width: Math.min(parent.width - 4 * Theme.gap, 760)
        height: words.implicitHeight + 2 * Theme.gap
        paper: true
        blocksPointer: bar.catchesClicks
        opacity: bar.alpha
        visible: opacity > 0

        Label {
            id: words
            anchors { left: parent.left; right: close.left; verticalCenter: parent.verticalCenter; margins: Theme.gap }
            text: bar.message
            color: Theme.ink
            wrapMode: Text.Wrap
        }

        EmblemButton {
            id: close
            objectName: "closeNotice"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.gap }
            visible: bar.closeVisible
            diameter: 40
            sign: "close"
            tooltip: "Close"
            onClicked: bar.dismiss()
        }
    }
}
