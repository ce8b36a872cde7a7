import QtQuick
import Crovask.FrontEnd

// A notice from the server, in a band across the top of the screen. One that waits to be read holds every other
// control until it is closed.
NetworkNoticeBarBase {
    id: bar

    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.screenMargin }
    height: band.height
    z: 10

    // The bar itself stays active, so that it can fade a notice in.
    ModalScope {
        anchors.fill: parent
        modal: bar.closable && bar.alpha > 0
        defaultSelected: close

        Panel {
            id: band

            visible: bar.alpha > 0
            opacity: bar.alpha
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

        DialogShortcut { action: "UICancel"; onTriggered: if (bar.closable) close.Click() }
    }
}
