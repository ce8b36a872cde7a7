import QtQuick
import Crovask.UiToolkit
import Crovask.FrontEnd

// A notice from the network, in a band across the top of the screen. One that waits to be read holds every other
// control until it is closed.
NotificationBarBase {
    id: bar

    // Close to the top edge, so that it stays clear of the tallest dialog beneath it, the pause.
    anchors {
        left: parent.left; right: parent.right; top: parent.top
        leftMargin: Theme.screenMargin; rightMargin: Theme.screenMargin; topMargin: Theme.gapSmall
    }
    height: band.height
    z: 10

    // The bar itself stays active, so that it can fade a notice in.
    ModalScope {
        anchors.fill: parent
        modal: bar.closeVisible && bar.alpha > 0
        // Drawn over every dialog, the chat and the pause among them, so it takes the presses and the keys before them,
        // and one that opens while a notice waits to be read comes behind it.
        rank: 3
        defaultSelected: leave.visible ? leave : close

        // What lies beneath can be neither pressed nor lit while the notice waits: it is dimmed, as behind a dialog.
        Scrim {
            anchors.fill: undefined
            x: -bar.x; y: -bar.y
            width: bar.parent.width; height: bar.parent.height
            visible: bar.closeVisible && bar.alpha > 0
            opacity: bar.alpha

            MouseArea { anchors.fill: parent; hoverEnabled: true; acceptedButtons: Qt.AllButtons }
        }

        Panel {
            id: band

            visible: bar.alpha > 0
            opacity: bar.alpha
            width: parent.width
            height: Math.max(64, words.implicitHeight + 2 * Theme.gapSmall)
            color: Theme.bloodDark
            blocksPointer: bar.catchesClicks

            Label {
                id: words
                objectName: "networkNotice"
                anchors {
                    left: parent.left; right: leave.visible ? leave.left : close.left; verticalCenter: parent.verticalCenter
                    margins: Theme.gapLarge
                }
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: bar.message
            }

            EmblemButton {
                id: close
                objectName: leave.visible ? "" : "closeNotice"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.gap }
                diameter: 44
                sign: "close"
                tooltip: "Close"
                visible: bar.closeVisible && !leave.visible
                onClicked: bar.dismiss()
            }

            // Closing the notice that the room is gone also leaves the game: the button says where to.
            Button {
                id: leave
                objectName: visible ? "closeNotice" : ""
                anchors { right: parent.right; verticalCenter: parent.verticalCenter; rightMargin: Theme.gap }
                visible: bar.closeVisible && bar.leaveLabel !== ""
                primary: true
                text: bar.leaveLabel
                onClicked: bar.dismiss()
            }
        }

        DialogShortcut { action: "UICancel"; onTriggered: if (bar.closeVisible) (leave.visible ? leave : close).Click() }
    }

    // For as long as the game waits for a player on another machine: under the band, clear of the turn's panel and the
    // seats on the left and of the passing notices on the right, over the map alone.
    Panel {
        objectName: "lineAwaited"
        x: 190 - bar.x
        y: 132 - bar.y
        z: -1
        width: Math.min(420, bar.parent.width - 176 - 330 - 2 * Theme.gap - 190)
        height: awaitedWords.implicitHeight + 2 * Theme.gapSmall
        color: Theme.bloodDark
        blocksPointer: false
        visible: bar.awaited !== ""

        Label {
            id: awaitedWords
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.gap }
            wrapMode: Text.Wrap
            size: Theme.fontSmall
            text: bar.awaited
        }
    }
}
