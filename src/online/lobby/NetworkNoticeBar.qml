import QtQuick
import Crovask.FrontEnd

// A notice from the server, in a band across the top of the screen.
NetworkNoticeBarBase {
    id: bar

    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.screenMargin }
    height: band.height
    visible: alpha > 0
    opacity: alpha
    z: 10

    Panel {
        id: band

        width: parent.width
        height: Math.max(64, text.implicitHeight + 2 * Theme.gap)
        color: Theme.bloodDark

        Label {
            id: text
            objectName: "networkNotice"
            anchors { left: parent.left; right: close.left; verticalCenter: parent.verticalCenter; margins: Theme.gapLarge }
            horizontalAlignment: Text.AlignHCenter
            text: bar.message
        }

        EmblemButton {
            id: close
            objectName: "closeNotice"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.gap }
            diameter: 44
            sign: "close"
            visible: bar.closable
            onClicked: bar.OnDismiss()
        }
    }
}
